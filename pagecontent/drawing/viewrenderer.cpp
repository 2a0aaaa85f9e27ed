// ViewRenderer: the background, the grid and the blocks of the drawing view.
#include "viewrenderer.h"

#include "pagecontent/drawing/blockdocument.h"

#include <QPainter>
#include <cmath>

namespace drawing {

namespace {
// Paints one picture of the drawing view into an image, from the background up to the blocks.
// render() sets the transform from extent units to pixels, and the background painters then work
// in extent space, using the scroll and view size to fill just the visible part. For the blocks
// the origin moves to the paper's corner, so the document paints in page coordinates on top. The
// class keeps no state: geometry and options come in with each call.
const QColor kWorkspace = QColor::fromRgba(0xFF707070);
const QColor kShadow = QColor::fromRgba(0xFF202020);
const QColor kMajorGridLine = QColor::fromRgba(0xFFDDDDDD);
const QColor kMinorGridLine = QColor::fromRgba(0xFFEEEEEE);
const QColor kGridDot = QColor::fromRgba(0xFFBBBBBB);
constexpr int kShadowPixels = 3;
constexpr int kGridLinesPerStep = 4;
constexpr int kLeastDotPixels = 3;

QPen pixelPen(const QColor &color)
{
    // The painter scales by the zoom, so a normal pen width would grow with it; a cosmetic pen
    // stays one pixel wide.
    QPen pen(color, 0);
    pen.setCosmetic(true);
    return pen;
}

// The first multiple of step at or after from, counting from 0, and never before 0.
double firstMultipleFrom(double from, double step)
{
    // From 0.6 with step 0.25, ceil(2.4) = 3 gives 0.75. A negative start gives 0, which keeps the
    // grid from beginning left of or above the paper.
    return std::max(0.0, std::ceil(from / step)) * step;
}
} // namespace

void ViewRenderer::render(
    QImage &target, const ViewGeometry &geometry, BlockDocument &document, const Options &options, const QRegion *clip)
{
    if (geometry.pixelsPerUnit() <= 0)
        return;
    QPainter painter(&target);
    // Set before the transform, since a clip region is read in the painter's current coordinates
    // and this one is in client pixels.
    if (clip)
        painter.setClipRegion(*clip);
    painter.setTransform(geometry.extentToScreen());
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (geometry.settings().viewKind == vkPage)
        paintPage(painter, geometry, options);
    else
        paintBlank(painter, geometry, options);

    painter.save();
    // The translation acts before the extent transform already set, so page (0, 0) falls on the
    // paper's corner.
    painter.translate(geometry.paperOrigin());
    painter.setRenderHint(QPainter::Antialiasing, options.smooth);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, options.smooth);
    document.paint(painter);
    painter.restore();
}

void ViewRenderer::paintPage(QPainter &painter, const ViewGeometry &geometry, const Options &options)
{
    const QRectF visible(geometry.scroll(), geometry.viewSize());
    painter.fillRect(visible, kWorkspace);
    const QRectF paper(geometry.paperOrigin(), geometry.paperSize());
    const double pixel = geometry.pixelsToUnits(1);
    // Converted to units so that the shadow stays 3 pixels wide at any zoom.
    const double shadow = kShadowPixels * pixel;
    painter.fillRect(QRectF(paper.right(), paper.top() + shadow, shadow, paper.height()), kShadow);
    painter.fillRect(QRectF(paper.left() + shadow, paper.bottom(), paper.width(), shadow), kShadow);
    painter.fillRect(paper, Qt::white);
    // The intersection keeps lines off the workspace and skips hidden ones; it is empty once the
    // paper is scrolled out of view. The outline follows the grid so that no grid line covers it.
    paintGrid(painter, geometry, options, paper.intersected(visible));
    painter.setPen(pixelPen(Qt::black));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(paper);
}

void ViewRenderer::paintBlank(QPainter &painter, const ViewGeometry &geometry, const Options &options)
{
    const QRectF visible(geometry.scroll(), geometry.viewSize());
    painter.fillRect(visible, Qt::white);
    paintGrid(painter, geometry, options, visible);
}

void ViewRenderer::paintGrid(
    QPainter &painter, const ViewGeometry &geometry, const Options &options, const QRectF &area)
{
    if (!options.showGrid || area.isEmpty())
        return;
    if (options.gridKind == gkAuto)
        paintAutoGrid(painter, geometry, area);
    else
        paintFixedGrid(painter, geometry, options, area);
}

// Four lines per ruler step from the paper's corner; the first of every four a little darker.
void ViewRenderer::paintAutoGrid(QPainter &painter, const ViewGeometry &geometry, const QRectF &area)
{
    // A quarter of the ruler step, so the lines meet the ruler's major and minor ticks.
    const double spacing = geometry.rulerStep() / kGridLinesPerStep;
    const QPointF origin = geometry.paperOrigin();
    const QPen major = pixelPen(kMajorGridLine);
    const QPen minor = pixelPen(kMinorGridLine);
    const auto penFor
        = [&](double offset) { return std::llround(offset / spacing) % kGridLinesPerStep == 0 ? major : minor; };
    for (double x = firstMultipleFrom(area.left() - origin.x(), spacing); origin.x() + x < area.right(); x += spacing) {
        painter.setPen(penFor(x));
        painter.drawLine(QPointF(origin.x() + x, area.top()), QPointF(origin.x() + x, area.bottom()));
    }
    for (double y = firstMultipleFrom(area.top() - origin.y(), spacing); origin.y() + y < area.bottom(); y += spacing) {
        painter.setPen(penFor(y));
        painter.drawLine(QPointF(area.left(), origin.y() + y), QPointF(area.right(), origin.y() + y));
    }
}

// Dots at every grid crossing inside the area, the first a whole grid step from the paper's corner; none when
// they would stand 3 pixels apart or closer.
void ViewRenderer::paintFixedGrid(
    QPainter &painter, const ViewGeometry &geometry, const Options &options, const QRectF &area)
{
    const double h = options.gridHSize;
    const double v = options.gridVSize;
    // At 96 pixels per unit a size of 0.05 rounds to 5 pixels and is drawn; at 48 it rounds to 2
    // and is not. This also stops a zero or negative size, with which the loops below would never
    // end.
    if (geometry.unitsToPixels(h) <= kLeastDotPixels || geometry.unitsToPixels(v) <= kLeastDotPixels)
        return;
    const QPointF origin = geometry.paperOrigin();
    painter.setPen(pixelPen(kGridDot));
    QVector<QPointF> dots;
    // The lower bound of one step leaves out row 0, which would lie on the paper's edge.
    for (double y = std::max(v, firstMultipleFrom(area.top() - origin.y(), v)); origin.y() + y < area.bottom();
         y += v) {
        for (double x = std::max(h, firstMultipleFrom(area.left() - origin.x(), h)); origin.x() + x < area.right();
             x += h)
            dots.append(origin + QPointF(x, y));
    }
    painter.drawPoints(dots.constData(), int(dots.size()));
}

} // namespace drawing
