// RichItemSource: object pictures, links and paragraph ends, the same for every source of items.
#include "richitemsource.h"

#include "platform/richtext/pageobject.h"
#include "platform/richtext/richimagelists.h"

#include <QBuffer>
#include <QPainter>

namespace {

// Gives the writers of a document shared answers about its items: an object's image, PNG bytes,
// where a paragraph ends and what counts as a link. Images come from the picture itself, the
// program-wide image lists or a control painting itself, depending on the object's kind. Link
// tests read the jump flag from the sheet that the concrete source supplies.
constexpr int DefaultControlSize = 100;

} // namespace

QImage RichItemSource::objectImage(const RichObject &object) const
{
    switch (object.kind) {
    case RichItemKind::Picture:
    case RichItemKind::HotPicture:
        return object.decodedPicture();
    case RichItemKind::Bullet:
    case RichItemKind::Hotspot:
        return imageListPicture(object.image.listName, object.image.imageIndex);
    case RichItemKind::Control: {
        const RichControl &control = object.control;
        if (!control.object || !control.object->paintsItself())
            return QImage();
        // Each side falls back by itself: a control 40 wide with height 0 is painted at 40 by 100.
        const QSize size(control.width > 0 ? control.width : DefaultControlSize,
            control.height > 0 ? control.height : DefaultControlSize);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        control.object->paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        return image;
    }
    default:
        return QImage();
    }
}

QImage RichItemSource::imageListPicture(const QString &listName, int index)
{
    return RichImageLists::picture(listName, index);
}

QByteArray RichItemSource::pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Expects begin to be a valid index, as the result is at least begin + 1. With paragraph starts at
// 0 and 3, begin 0 gives 3.
size_t RichItemSource::paragraphEnd(const RichContentItems &items, size_t begin)
{
    if (begin < items.size() && items[begin].kind == RichItemKind::Table)
        return begin + 1;
    size_t end = begin + 1;
    // A table ends the paragraph even where its item carries no paragraph start.
    while (end < items.size() && !items[end].paraStart && items[end].kind != RichItemKind::Table)
        ++end;
    return end;
}

bool RichItemSource::isLink(const RichContentItem &item) const
{
    switch (item.kind) {
    case RichItemKind::Text: {
        // An address found in the text is a jump-style item without a tag: it links to its own text.
        const RVStyle &styles = sheet();
        // Blank text without a tag is no link, since it has neither a target nor text to serve as
        // one.
        return (!item.tag.isEmpty() || !item.text.trimmed().isEmpty())
            && styles.TextStyles[styles.validTextStyle(item.styleNo)].Jump;
    }
    case RichItemKind::HotPicture:
    case RichItemKind::Hotspot:
        return !item.tag.isEmpty();
    default:
        return false;
    }
}
