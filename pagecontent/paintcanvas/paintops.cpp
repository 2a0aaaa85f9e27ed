// The pixel operations of the paint canvas.
#include "paintops.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace PaintOps {

namespace {

// Paints into a 32-bit picture in place: pixels are replaced directly, except in blend, which
// mixes through QPainter. The pixel helper does no bounds check, so its callers first keep the
// coordinates in range, through inside, a test of their own or loop limits. makeNib builds a new
// image instead of changing one.
bool inside(const QImage &picture, int x, int y)
{
    return x >= 0 && y >= 0 && x < picture.width() && y < picture.height();
}

TColor32 &pixel(QImage &picture, int x, int y)
{
    // scanLine detaches shared image data, so other QImage objects sharing it keep their old
    // pixels.
    return reinterpret_cast<TColor32 *>(picture.scanLine(y))[x];
}

void setPixelInside(QImage &picture, int x, int y, TColor32 color)
{
    if (inside(picture, x, y))
        pixel(picture, x, y) = color;
}

// The nib's alpha at (x, y): 1 - d^2 / r^2 of the colour's alpha, clamped to 0 .. 255.
int nibAlpha(int x, int y, int cx, int cy, int radius, int colorAlpha)
{
    if (radius == 0)
        return colorAlpha; // a one-pixel nib has no rim to fall off to
    const double distance2 = double(x - cx) * (x - cx) + double(y - cy) * (y - cy);
    // With radius 5 and colour alpha 255, a pixel 3 from the centre gets (1 - 9/25) * 255 = 163.
    // Corners lie beyond the radius and come out negative, hence the clamp.
    const long alpha = std::lround((1.0 - distance2 / (double(radius) * radius)) * colorAlpha);
    return int(std::clamp(alpha, 0L, 255L));
}

} // namespace

QImage makeNib(int size, TColor32 color)
{
    size = std::max(size, 1);
    QImage nib(size, size, QImage::Format_ARGB32);
    const int cx = size / 2;
    const int cy = size / 2;
    const int radius = std::min(cx, cy);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixel(nib, x, y) = withAlpha(color, nibAlpha(x, y, cx, cy, radius, alphaComponent(color)));
    return nib;
}

void eraseSquare(QImage &picture, int col, int row, int side, TColor32 color)
{
    const int half = side / 2;
    // A QRect built from two points includes both, hence the - 1: side 10 at col 20 covers 15 to
    // 24. An odd side loses one pixel, so 5 covers 4.
    const QRect square = half > 0 ? QRect(QPoint(col - half, row - half), QPoint(col + half - 1, row + half - 1))
                                  : QRect(col, row, 1, 1);
    // When nothing overlaps, the cut is an empty rectangle whose bottom is less than its top, and
    // the loop does not run.
    const QRect cut = square.intersected(picture.rect());
    for (int y = cut.top(); y <= cut.bottom(); ++y)
        std::fill_n(reinterpret_cast<TColor32 *>(picture.scanLine(y)) + cut.left(), cut.width(), color);
}

void spray(QImage &picture, int col, int row, int n, TColor32 color, const RandomSource &random)
{
    if (n <= 0)
        return;
    const int span = 2 * n;
    for (int i = 0; i < span; ++i) {
        for (int j = 0; j < span; ++j) {
            // The loop offset and the random part together reach from col - span to col + span -
            // 1. For n = 10 that is 400 points within col - 20 to col + 19, and several may hit
            // the same pixel.
            const int x = col - span + j + random(span + 1);
            const int y = row - span + i + random(span + 1);
            if (x > 0 && x < picture.width() && y > 0 && y < picture.height())
                pixel(picture, x, y) = color;
        }
    }
}

void blend(QImage &picture, const QImage &source, int left, int top, int opacity)
{
    if (source.isNull() || opacity <= 0)
        return;
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(std::min(opacity, 255) / 255.0);
    painter.drawImage(QPoint(left, top), source);
}

void penLine(QImage &picture, QPoint from, QPoint to, TColor32 color)
{
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int stepX = x < to.x() ? 1 : -1;
    const int stepY = y < to.y() ? 1 : -1;
    // dy is kept negative, so one error term serves both axes. From (0,0) to (3,1) it starts at 2
    // and the line visits (0,0), (1,0), (2,1), (3,1).
    int error = dx + dy;
    for (;;) {
        // Points outside are skipped but the walk goes on, so a line may leave the picture and
        // come back.
        setPixelInside(picture, x, y, color);
        if (x == to.x() && y == to.y())
            return;
        // Taken once before both tests, so one pass can step on both axes and move diagonally.
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void floodFill(QImage &picture, int col, int row, TColor32 color)
{
    if (!inside(picture, col, row))
        return;
    const TColor32 target = pixel(picture, col, row);
    // Without this, filled pixels would still match the target and neighbours would be pushed
    // forever.
    if (target == color)
        return;
    const int width = picture.width();
    const int height = picture.height();
    std::vector<QPoint> stack { QPoint(col, row) };
    while (!stack.empty()) {
        const QPoint seed = stack.back();
        stack.pop_back();
        int x = seed.x();
        const int y = seed.y();
        while (x > 0 && pixel(picture, x - 1, y) == target)
            --x;
        // A seed can be pushed more than once; if its run is already filled, the pixel no longer
        // matches and nothing happens.
        while (x < width && pixel(picture, x, y) == target) {
            if (y > 0 && pixel(picture, x, y - 1) == target)
                stack.emplace_back(x, y - 1);
            if (y + 1 < height && pixel(picture, x, y + 1) == target)
                stack.emplace_back(x, y + 1);
            pixel(picture, x, y) = color;
            ++x;
        }
    }
}

TColor32 pixelAt(const QImage &picture, int col, int row)
{
    if (!inside(picture, col, row))
        return clTransparent32;
    return reinterpret_cast<const TColor32 *>(picture.constScanLine(row))[col];
}

} // namespace PaintOps
