// The page-object classes of the reader.
#include "readerpageclasses.h"

#include "pagecontent/pageobjects/pagecontentclasses.h"
#include "platform/richtext/pageobjectfactory.h"

void registerReaderPageClasses(PageObjectFactory &factory)
{
    registerPageContentClasses(factory);
    factory.setShowUnknown(false);
}
