// Small pixel-exact drawing routines shared by the range bars, the themed controls and the toolbar theme.
#include "ui/drawroutines.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {

// Draws lines, frames, fills and glyphs to exact pixels. Straight lines are filled rectangles one
// pixel thick, measured with right and bottom edges that lie one past the last pixel, unlike
// QRect::right() and QRect::bottom(). Slanted shapes go through drawOutline as polygons, whose
// points name the pixels themselves, hence the r - 1 and b - 1 there. Routines that change the
// painter's pen, brush or brush origin save and restore its state.
int right(const QRect &r)
{
    return r.x() + r.width();
}
int bottom(const QRect &r)
{
    return r.y() + r.height();
}

// Covers left up to rightEnd - 1 and draws nothing when the ends meet or cross, so callers may
// pass spans that have shrunk to nothing.
void horizontalLine(QPainter &painter, int left, int rightEnd, int y, const QColor &color)
{
    if (rightEnd > left)
        painter.fillRect(QRect(left, y, rightEnd - left, 1), color);
}

void verticalLine(QPainter &painter, int x, int top, int bottomEnd, const QColor &color)
{
    if (bottomEnd > top)
        painter.fillRect(QRect(x, top, 1, bottomEnd - top), color);
}

// The weights add up to 255 but the shift divides by 256, so results can come out one lower: 255
// mixed with 255 at weight 192 gives 65025 >> 8 = 254.
int mixChannel(int first, int second, int weight)
{
    return (first * weight + second * (255 - weight)) >> 8;
}

int interpolate(int first, int second, int step, int steps)
{
    // Multiplying before dividing keeps the fraction until the end, and step == steps gives
    // exactly second. The test on steps avoids a division by zero.
    return steps <= 0 ? first : first + (second - first) * step / steps;
}

void drawOutline(QPainter &painter, const QPolygon &polygon, const QColor &color, bool filled)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width 0 is cosmetic in Qt: it stays one pixel wide under any painter scale.
    painter.setPen(QPen(color, 0));
    painter.setBrush(filled ? QBrush(color) : Qt::NoBrush);
    painter.drawPolygon(polygon);
    painter.restore();
}

} // namespace

void FillSolid(QPainter &painter, const QRect &rect, const QColor &color)
{
    if (!rect.isEmpty())
        painter.fillRect(rect, color);
}

void Frame3DLines(QPainter &painter, const QRect &rect, const QColor &upperLeft, const QColor &lowerRight)
{
    if (rect.isEmpty())
        return;
    const int l = rect.x(), t = rect.y(), r = right(rect), b = bottom(rect);
    // The upper left colour stops one pixel short at both ends, so the top right and both bottom
    // corners belong to lowerRight.
    verticalLine(painter, l, t, b - 1, upperLeft);
    horizontalLine(painter, l, r - 1, t, upperLeft);
    verticalLine(painter, r - 1, t, b - 1, lowerRight);
    horizontalLine(painter, l, r, b - 1, lowerRight);
}

void DrawBevel(QPainter &painter, QRect &rect, const QColor &top, const QColor &bottom, bool shrink)
{
    Frame3DLines(painter, rect, top, bottom);
    // The caller's rectangle is moved in past the frame, so repeated calls draw nested bevels.
    if (shrink)
        rect.adjust(1, 1, -1, -1);
}

void DrawRectSides(QPainter &painter, QRect &rect, int sides, const QColor &color)
{
    // Each side drawn is cut off rect before the next, so the top and bottom lines own the
    // corners. With all four sides of a 10 by 10 rectangle at the origin, the left line runs from
    // y = 1 to 8 and rect ends as 8 by 8.
    if (sides & SideTop) {
        horizontalLine(painter, rect.x(), right(rect), rect.y(), color);
        rect.setTop(rect.top() + 1);
    }
    if (sides & SideBottom) {
        // Shrinking first makes bottom(rect) the row just given up, which is where the line
        // belongs. The right side works the same way.
        rect.setBottom(rect.bottom() - 1);
        horizontalLine(painter, rect.x(), right(rect), bottom(rect), color);
    }
    if (sides & SideLeft) {
        verticalLine(painter, rect.x(), rect.y(), bottom(rect), color);
        rect.setLeft(rect.left() + 1);
    }
    if (sides & SideRight) {
        rect.setRight(rect.right() - 1);
        verticalLine(painter, right(rect), rect.y(), bottom(rect), color);
    }
}

void FillCheckered(QPainter &painter, const QRect &rect, const QColor &first, const QColor &second)
{
    if (rect.isEmpty())
        return;
    if (first == second) {
        painter.fillRect(rect, first);
        return;
    }
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixelColor(0, 0, first);
    tile.setPixelColor(1, 1, first);
    tile.setPixelColor(1, 0, second);
    tile.setPixelColor(0, 1, second);
    painter.save();
    // Ties the pattern to the painter's origin instead of to rect, so checkered areas that touch
    // continue without a seam.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(rect, QBrush(tile));
    painter.restore();
}

void FillGradient(
    QPainter &painter, const QRect &rect, const QColor &first, const QColor &second, GradientDirection direction)
{
    if (rect.isEmpty())
        return;
    const bool vertical = direction == GradientDirection::Vertical;
    // One less than the number of lines, so the last line gets exactly second. A height of 5 from
    // 0 to 100 gives 0, 25, 50, 75, 100; a single line gets first.
    const int steps = (vertical ? rect.height() : rect.width()) - 1;
    for (int i = 0; i <= steps; ++i) {
        const QColor color(interpolate(first.red(), second.red(), i, steps),
            interpolate(first.green(), second.green(), i, steps), interpolate(first.blue(), second.blue(), i, steps));
        if (vertical)
            horizontalLine(painter, rect.x(), right(rect), rect.y() + i, color);
        else
            verticalLine(painter, rect.x() + i, rect.y(), bottom(rect), color);
    }
}

void DrawChamfer(QPainter &painter, const QRect &rect, int leftCut, int rightCut, const QColor &color)
{
    if (rect.isEmpty())
        return;
    const int l = rect.x(), t = rect.y(), r = right(rect), b = bottom(rect);
    // leftCut applies to both left corners and rightCut to both right ones. A 16 by 16 square with
    // cuts of 1 starts (1, 0), (14, 0), (15, 1), (15, 14).
    const QPolygon outline({ QPoint(l + leftCut, t), QPoint(r - 1 - rightCut, t), QPoint(r - 1, t + rightCut),
        QPoint(r - 1, b - 1 - rightCut), QPoint(r - 1 - rightCut, b - 1), QPoint(l + leftCut, b - 1),
        QPoint(l, b - 1 - leftCut), QPoint(l, t + leftCut) });
    drawOutline(painter, outline, color, false);
}

// The tip points left for 0, up for 1, right for 2 and down for 3; other values draw nothing.
void DrawArrowGlyph(QPainter &painter, const QRect &rect, int direction, const QColor &color)
{
    if (direction < 0 || direction > 3)
        return;
    const int cx = (rect.x() + right(rect) - 1) / 2;
    const int cy = (rect.y() + bottom(rect) - 1) / 2;
    // s is the distance from base to tip and half the base's length. A 16 by 16 rectangle at the
    // origin has its centre at 7, so s = 7 * 3 / 4 - 1 = 4. A side of 4 pixels gives -1 and no
    // glyph.
    int s = std::min(cx - rect.x(), cy - rect.y()) * 3 / 4 - 1;
    if (s == 0)
        s = 1;
    if (s < 0)
        return; // too small for a glyph
    // Moves the base about a third of s away from the tip, so the triangle looks centred. For s =
    // 4 and direction 0 the points are (8, 11), (4, 7) and (8, 3).
    const int o = direction <= 1 ? (s + 1) / 3 : s / 3;
    QPolygon triangle;
    switch (direction) {
    case 0:
        triangle << QPoint(cx + o, cy + s) << QPoint(cx + o - s, cy) << QPoint(cx + o, cy - s);
        break;
    case 1:
        triangle << QPoint(cx + s, cy + o) << QPoint(cx, cy + o - s) << QPoint(cx - s, cy + o);
        break;
    case 2:
        triangle << QPoint(cx - o, cy + s) << QPoint(cx - o + s, cy) << QPoint(cx - o, cy - s);
        break;
    default:
        triangle << QPoint(cx + s, cy - o) << QPoint(cx, cy - o + s) << QPoint(cx - s, cy - o);
        break;
    }
    drawOutline(painter, triangle, color, true);
}

// weight runs from 0 to 255 and is the share of first, so 192 takes about three quarters of it.
// Alpha is not mixed; the result is opaque.
QColor BlendColors(const QColor &first, const QColor &second, int weight)
{
    return QColor(mixChannel(first.red(), second.red(), weight), mixChannel(first.green(), second.green(), weight),
        mixChannel(first.blue(), second.blue(), weight));
}

QColor shiftChannels(const QColor &color, int amount)
{
    // Clamping keeps the channels in the range QColor accepts: 250 shifted by 20 stays at 255. A
    // channel that hits the limit moves less than the others, which can change the hue.
    return QColor(std::clamp(color.red() + amount, 0, 255), std::clamp(color.green() + amount, 0, 255),
        std::clamp(color.blue() + amount, 0, 255));
}
