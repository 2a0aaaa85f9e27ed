// Colour palettes for pictures with 1, 4 or 8 bits per pixel: building one for a picture, and mapping colours.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QRgb>

namespace Palette {

// At most maxColors opaque colours for the picture. A picture of no more distinct colours gets exactly its
// colours (in ascending order of value); a richer one gets a median-cut palette. Alpha is not considered.
QList<QRgb> medianCut(const QImage &image, int maxColors);

} // namespace Palette

// Finds the palette entry nearest to a colour (least squared distance of red, green and blue; the first of
// equally near entries), remembering the answers because pictures repeat their colours.
class NearestColorMap
{
public:
    explicit NearestColorMap(QList<QRgb> palette);

    int indexOf(QRgb color);
    const QList<QRgb> &palette() const { return m_palette; }

private:
    int search(QRgb color) const;

    QList<QRgb> m_palette;
    QHash<QRgb, int> m_known;
};
