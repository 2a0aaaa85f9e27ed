// Object look-up for the Qt formats of rich text.
#include "richformat.h"

RichObjectPtr richObjectOf(const QTextFormat &format)
{
    if (format.objectType() != RichObjectType)
        return nullptr;
    return format.property(RichProperty::Object).value<RichObjectPtr>();
}
