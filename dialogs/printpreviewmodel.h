// PrintPreviewModel: the print preview's zoom steps, status texts and the layout of its page thumbnails.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

namespace PrintPreviewModel {

constexpr int MaxZoom = 500;
constexpr int MinZoom = 10;

// Zoom in adds 5 while the zoom is below 500; zoom out takes 5 while it is above 10.
int ZoomIn(int zoom);
int ZoomOut(int zoom);
QString ZoomText(int zoom);
QString PageText(int page, int pageCount);

// Thumbnails about 76 pixels wide: the integer scale in percent, the thumbnail width and the step from one
// thumbnail's top to the next (its height and 2). All 0 for a page without width or height.
struct ThumbnailScale
{
    int percent = 0;
    int width = 0;
    int step = 0;
};
ThumbnailScale ThumbnailScaleOf(int pageWidth, int pageHeight);

struct Thumbnail
{
    int page = 0;
    QRect rect;
};
// The thumbnails drawn in a strip of the height, scrolled down by offset: pages wholly above are skipped, a page
// partly above is drawn clipped, and the last one drawn is the first that reaches the strip's bottom.
std::vector<Thumbnail> VisibleThumbnails(const ThumbnailScale &scale, int pageCount, int offset, int stripHeight);
// The page whose thumbnail holds the point, or -1.
int ThumbnailAt(const std::vector<Thumbnail> &thumbnails, QPoint point);

} // namespace PrintPreviewModel
