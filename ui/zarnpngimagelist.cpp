// TZarnPngImageList: the image list behind every toolbar, menu, tab and tree icon, kept as PNG bytes.
#include "ui/zarnpngimagelist.h"

#include <QIODevice>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace {
// An entry of fewer bytes than this counts as empty.
constexpr int MinimumPngBytes = 2;
// Full opacity, and the divisor that turns an alpha into the painter's 0 to 1 scale: 96 becomes 96
// / 255, about 0.38.
constexpr int OpaqueAlpha = 255;
} // namespace

QImage PngToBitmap32(const QByteArray &png)
{
    QImage image;
    if (!image.loadFromData(png, "PNG"))
        return QImage();
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TZarnPngImageList::TZarnPngImageList(QSize cellSize, QObject *parent)
    : QObject(parent)
    , m_cellSize(cellSize)
{
}

int TZarnPngImageList::AddPngStream(QIODevice &source)
{
    return addPng(source.readAll());
}

// The bytes are not checked here: empty or broken ones still take an index, so the indices of
// later entries do not shift.
int TZarnPngImageList::addPng(const QByteArray &png)
{
    m_entries.push_back({ png, {}, -1 });
    return Count() - 1;
}

int TZarnPngImageList::addPngSource(std::function<QByteArray()> source)
{
    m_entries.push_back({ {}, std::move(source), -1 });
    return Count() - 1;
}

// The pointer leads into m_cache and holds only until another entry is decoded, because push_back
// may move the images. The callers here use it at once or copy the image.
const QImage *TZarnPngImageList::decoded(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    PngEntry &entry = m_entries[size_t(index)];
    // The exchange empties entry.source before the function runs, so it is called once even if it
    // yields no bytes. It must not append to this list, since entry refers into m_entries.
    if (entry.source)
        entry.data = std::exchange(entry.source, nullptr)();
    if (entry.data.size() < MinimumPngBytes)
        return nullptr;
    if (entry.cachedImage < 0) {
        QImage image = PngToBitmap32(entry.data);
        if (image.isNull())
            return nullptr;
        // Positions follow the order of decoding, not of entries: the third image decoded gets 2
        // whatever its index.
        entry.cachedImage = int(m_cache.size());
        m_cache.push_back(std::move(image));
    }
    return &m_cache[size_t(entry.cachedImage)];
}

void TZarnPngImageList::draw(QPainter &painter, int index, QPoint point, bool enabled)
{
    drawWithAlpha(painter, index, point, enabled ? OpaqueAlpha : DisabledAlpha);
}

void TZarnPngImageList::drawWithAlpha(QPainter &painter, int index, QPoint point, int alpha)
{
    const QImage *image = decoded(index);
    if (!image)
        return;
    painter.save();
    // Multiplies into the opacity already set: a painter at 0.5 draws alpha 96 at about 0.19.
    painter.setOpacity(painter.opacity() * alpha / double(OpaqueAlpha));
    painter.drawImage(point, *image);
    painter.restore();
}

void TZarnPngImageList::DrawAt(QPainter &painter, int x, int y, int index)
{
    drawWithAlpha(painter, index, QPoint(x, y), OpaqueAlpha);
}

std::optional<QSize> TZarnPngImageList::GetImageSize(int index)
{
    const QImage *image = decoded(index);
    return image ? std::optional<QSize>(image->size()) : std::nullopt;
}

QImage TZarnPngImageList::image(int index)
{
    const QImage *image = decoded(index);
    return image ? *image : QImage();
}

QIcon TZarnPngImageList::icon(int index)
{
    const QImage *image = decoded(index);
    return image ? QIcon(QPixmap::fromImage(*image)) : QIcon();
}
