// RichExportSource: the document's content with the texts and pictures that only the document can give.
#include "richexportsource.h"

#include "platform/richtext/pageobject.h"
#include "platform/richtext/richdocument.h"

#include <QBuffer>
#include <QPainter>

namespace {

constexpr int DefaultControlSize = 100;
// Top-level items taken from the document at a time (rounded up to the end of a paragraph).
constexpr int PieceItems = 1024;

} // namespace

RichExportSource::RichExportSource(const RichDocument &document)
    : m_document(document)
{
    document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &where) {
        const RichItem &item = where.list->item(where.index);
        if (item.kind == RichItemKind::ListMarker && item.object)
            m_markers.insert(item.object.get(), document.listMarkerText(item.position));
        return true;
    });
}

const RichContent &RichExportSource::content() const
{
    if (!m_content)
        m_content = m_document.content();
    return *m_content;
}

const RVStyle &RichExportSource::sheet() const
{
    return m_document.style();
}

void RichExportSource::forEachPiece(const std::function<void(const RichContentItems &items)> &write) const
{
    const RichItemList &list = m_document.topLevel();
    const int count = list.count();
    int from = 0;
    while (from < count) {
        int to = std::min(count, from + PieceItems);
        while (to < count && !list.isParaStart(to) && list.kind(to) != RichItemKind::Table)
            ++to;
        write(m_document.topLevelItems(from, to));
        from = to;
    }
}

QImage RichExportSource::objectImage(const RichObject &object) const
{
    switch (object.kind) {
    case RichItemKind::Picture:
    case RichItemKind::HotPicture:
        return object.decodedPicture();
    case RichItemKind::Bullet:
    case RichItemKind::Hotspot:
        return m_document.imageListPicture(object.image.listName, object.image.imageIndex);
    case RichItemKind::Control: {
        const RichControl &control = object.control;
        if (!control.object || !control.object->paintsItself())
            return QImage();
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

QByteArray RichExportSource::pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

size_t RichExportSource::paragraphEnd(const RichContentItems &items, size_t begin)
{
    if (begin < items.size() && items[begin].kind == RichItemKind::Table)
        return begin + 1;
    size_t end = begin + 1;
    while (end < items.size() && !items[end].paraStart && items[end].kind != RichItemKind::Table)
        ++end;
    return end;
}

bool RichExportSource::isLink(const RichContentItem &item) const
{
    if (item.tag.isEmpty())
        return false;
    switch (item.kind) {
    case RichItemKind::Text: {
        const RVStyle &sheet = m_document.style();
        return sheet.TextStyles[sheet.validTextStyle(item.styleNo)].Jump;
    }
    case RichItemKind::HotPicture:
    case RichItemKind::Hotspot:
        return true;
    default:
        return false;
    }
}
