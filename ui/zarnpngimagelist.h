// TZarnPngImageList: the image list behind every toolbar, menu, tab and tree icon, kept as PNG bytes.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;
class QPainter;

// Each entry keeps the bytes of a PNG file, alpha channel included, and is decoded once, at its first
// drawing, into a cache of 32-bit images. Drawing blends the image onto what the painter already holds,
// so icons sit correctly on gradients and themed faces; a disabled image is drawn faded. Entries are only
// ever appended.
class TZarnPngImageList : public QObject
{
    Q_OBJECT

public:
    // Opacity of a disabled image out of 255.
    static constexpr int DisabledAlpha = 96;

    explicit TZarnPngImageList(QSize cellSize, QObject *parent = nullptr);

    QSize cellSize() const { return m_cellSize; }
    int Count() const { return int(m_entries.size()); }
    // Decoded images so far (one per entry that has been drawn).
    int cachedImageCount() const { return int(m_cache.size()); }

    // Appends an entry with the bytes from the source's current position to its end; returns its index.
    int AddPngStream(QIODevice &source);
    int addPng(const QByteArray &png);
    // Appends an entry whose bytes are made by source at its first use, so that a list of hundreds of pictures
    // costs nothing until they are drawn; returns its index.
    int addPngSource(std::function<QByteArray()> source);

    // Draws entry index with its top-left at point, fully opaque when enabled and faded when not. An index
    // outside the list, or an entry of fewer than 2 bytes, draws nothing.
    void draw(QPainter &painter, int index, QPoint point, bool enabled);
    // The same with any opacity out of 255 (the toolbar theme fades disabled icons further).
    void drawWithAlpha(QPainter &painter, int index, QPoint point, int alpha);
    // Draws entry index fully opaque with its top-left at (x, y).
    void DrawAt(QPainter &painter, int x, int y, int index);

    // The entry's natural size, decoding and caching it when it has not been drawn yet; nothing for an index
    // outside the list or an entry that is no picture.
    std::optional<QSize> GetImageSize(int index);
    // The decoded image of an entry, or a null image.
    QImage image(int index);
    // An icon of the entry for actions, menus and buttons.
    QIcon icon(int index);

private:
    struct PngEntry
    {
        QByteArray data;
        // Makes data at the first use; empty once it has.
        std::function<QByteArray()> source;
        int cachedImage = -1; // position in m_cache, -1 until first decoded
    };

    const QImage *decoded(int index);

    QSize m_cellSize;
    std::vector<PngEntry> m_entries;
    std::vector<QImage> m_cache;
};

// A PNG's bytes as a 32-bit image with per-pixel alpha (a PNG without alpha is fully opaque); a null image
// when the bytes are not a PNG.
QImage PngToBitmap32(const QByteArray &png);
