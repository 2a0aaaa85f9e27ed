// The program-wide image-list look-up.
#include "platform/richtext/richimagelists.h"

namespace RichImageLists {

namespace {

// Keeps one look-up function in a function-local static, which setLookup replaces and picture
// calls, giving a null image while it is empty.
Lookup &installed()
{
    static Lookup lookup;
    return lookup;
}

} // namespace

void setLookup(Lookup lookup)
{
    installed() = std::move(lookup);
}

QImage picture(const QString &listName, int index)
{
    const Lookup &lookup = installed();
    return lookup ? lookup(listName, index) : QImage();
}

} // namespace RichImageLists
