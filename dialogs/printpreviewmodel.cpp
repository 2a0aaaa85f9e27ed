// Print preview: zoom, status texts, thumbnail layout.
#include "dialogs/printpreviewmodel.h"

#include "platform/delphi/rounding.h"

namespace PrintPreviewModel {

// Pure arithmetic behind the preview: zoom steps, texts and thumbnail geometry, with no state
// kept. ThumbnailScaleOf gives the scale, VisibleThumbnails places pages with it, and ThumbnailAt
// searches that placement.
int ZoomIn(int zoom)
{
    return zoom < MaxZoom ? zoom + 5 : zoom;
}

int ZoomOut(int zoom)
{
    return zoom > MinZoom ? zoom - 5 : zoom;
}

QString ZoomText(int zoom)
{
    return QStringLiteral("Zoom: %1% ").arg(zoom);
}

QString PageText(int page, int pageCount)
{
    return QStringLiteral("Page %1 of %2").arg(page).arg(pageCount);
}

ThumbnailScale ThumbnailScaleOf(int pageWidth, int pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return {};
    const int percent = Delphi::MulDiv(76, 100, pageWidth);
    if (percent <= 0)
        return {};
    // A page of 816 by 1056 gets 9 percent, so a width of 73 and a step of 95 + 2 = 97.
    return { percent, Delphi::MulDiv(pageWidth, percent, 100), Delphi::MulDiv(pageHeight, percent, 100) + 2 };
}

std::vector<Thumbnail> VisibleThumbnails(const ThumbnailScale &scale, int pageCount, int offset, int stripHeight)
{
    std::vector<Thumbnail> thumbnails;
    if (scale.step <= 0)
        return thumbnails;
    for (int page = 1; page <= pageCount; ++page) {
        const int top = scale.step * (page - 1);
        // With step 97 and offset 250, page 1 (top 0) is skipped and page 2 (top 97) is kept, at y
        // -153.
        if (top < offset - scale.step)
            continue;
        const int y = top - offset;
        thumbnails.push_back({ page, QRect(0, y, scale.width, scale.step) });
        if (y >= stripHeight)
            break;
    }
    return thumbnails;
}

int ThumbnailAt(const std::vector<Thumbnail> &thumbnails, QPoint point)
{
    for (const Thumbnail &thumbnail : thumbnails)
        if (thumbnail.rect.contains(point))
            return thumbnail.page;
    return -1;
}

} // namespace PrintPreviewModel
