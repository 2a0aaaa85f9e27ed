// AnnotationImages: the annotation pictures drawn at the two sizes.
#include "annotationimages.h"

#include "ui/namedicons.h"
#include "ui/zarnpngimagelist.h"

namespace AnnotationImages {

// Appends in number order, so a picture's index in a list that was empty is its number: i = 7 adds
// "ANNOT_0007" at index 7.
void fill(TZarnPngImageList &list)
{
    for (int i = 0; i < PictureCount; ++i)
        addNamedIcon(list, QStringLiteral("ANNOT_%1").arg(i, 4, 10, QLatin1Char('0')));
}

namespace {
TZarnPngImageList &filled(int side)
{
    // Never deleted, so the references handed out stay valid until the program ends. The cell size
    // must be set before fill, which draws at that size.
    auto *list = new TZarnPngImageList(QSize(side, side));
    fill(*list);
    return *list;
}
} // namespace

TZarnPngImageList &icons()
{
    static TZarnPngImageList &list = filled(IconHeight);
    return list;
}

TZarnPngImageList &smallIcons()
{
    static TZarnPngImageList &list = filled(SmallIconHeight);
    return list;
}

} // namespace AnnotationImages
