// ViewGeometry: extent, scrolling, conversions and ruler steps of the drawing view.
#include "viewgeometry.h"

#include "pagecontent/drawing/drawingunits.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace drawing {

namespace {
// Turns a drawing's size, zoom and scroll position into the transforms, ruler ticks and scroll-bar
// values of its view. update() has to come first: it stores the settings that give the zoom and
// derives the extent, paper origin and view size against which scrolling is clamped. A page point
// gains the paper origin to reach extent space, then loses the scroll, is scaled and moves past
// the rulers to reach client pixels. Lengths and positions are kept in document units, and a zoom
// that is not positive turns conversions into 0.
constexpr int kMajorTickThreshold = 49;
constexpr int kMinorTicksPerStep = 4;

double along(QSizeF size, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

double along(QPointF point, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? point.x() : point.y();
}
} // namespace

void ViewGeometry::update(const Settings &settings, QSizeF paper, QSize client)
{
    m_settings = settings;
    m_paper = paper;
    if (settings.viewKind == vkPage) {
        // One paper size of workspace lies on each side of the paper: a paper 8.5 wide gives an
        // extent of 25.5, with the paper from 8.5 to 17.
        m_extent = QSizeF(3 * paper.width(), 3 * paper.height());
        m_paperOrigin = QPointF(paper.width(), paper.height());
    } else {
        m_extent = paper;
        m_paperOrigin = QPointF(0, 0);
    }
    const int rulers = rulerPixels();
    m_view = QSizeF(
        pixelsToUnits(std::max(0, client.width() - rulers)), pixelsToUnits(std::max(0, client.height() - rulers)));
    // A view larger than the drawing widens the extent, so the scroll range cannot turn negative.
    // The scroll is clamped last because the clamp reads both sizes.
    m_extent = m_extent.expandedTo(m_view);
    m_scroll = QPointF(clampScroll(Qt::Horizontal, m_scroll.x()), clampScroll(Qt::Vertical, m_scroll.y()));
}

void ViewGeometry::resetScroll()
{
    // setScroll() still clamps this: with an extent of 25.5 and a view of 20, a paper corner at
    // 8.5 ends as a scroll of 5.5.
    setScroll(m_settings.viewKind == vkPage ? m_paperOrigin : QPointF(0, 0));
}

void ViewGeometry::setScroll(QPointF scroll)
{
    m_scroll = QPointF(clampScroll(Qt::Horizontal, scroll.x()), clampScroll(Qt::Vertical, scroll.y()));
}

double ViewGeometry::pixelsPerUnit() const
{
    // Written as a negation so that a NaN scale gives 0 as well.
    if (!(m_settings.scale > 0))
        return 0;
    return DrawingUnits::pixelsPerUnit(m_settings.unit) * m_settings.scale;
}

double ViewGeometry::pixelsToUnits(double pixels) const
{
    const double perUnit = pixelsPerUnit();
    return perUnit > 0 ? pixels / perUnit : 0;
}

int ViewGeometry::unitsToPixels(double length) const
{
    return qRound(length * pixelsPerUnit());
}

QTransform ViewGeometry::extentToScreen() const
{
    const double perUnit = pixelsPerUnit();
    const int rulers = rulerPixels();
    // With 96 pixels per unit, rulers of 18 and a scroll of 2, x = 3 lands on 18 + (3 - 2) * 96 =
    // 114.
    return QTransform(perUnit, 0, 0, perUnit, rulers - m_scroll.x() * perUnit, rulers - m_scroll.y() * perUnit);
}

QTransform ViewGeometry::pageToScreen() const
{
    // Qt applies the left factor first, so the paper origin is added in units before the scaling.
    return QTransform::fromTranslate(m_paperOrigin.x(), m_paperOrigin.y()) * extentToScreen();
}

QPoint ViewGeometry::documentToScreen(QPointF page) const
{
    if (pixelsPerUnit() <= 0)
        return QPoint(0, 0);
    return pageToScreen().map(page).toPoint();
}

QPointF ViewGeometry::screenToDocument(QPointF screen) const
{
    // A zero scale cannot be inverted; Qt would return the identity and pixels would pass for
    // units.
    if (pixelsPerUnit() <= 0)
        return QPointF(0, 0);
    return pageToScreen().inverted().map(screen);
}

double ViewGeometry::rulerStep() const
{
    const double perUnit = pixelsPerUnit();
    double step = 1;
    if (perUnit > 0) {
        // Start near the answer, so a tiny zoom does not count up one unit at a time.
        step = std::max(1.0, std::floor(kMajorTickThreshold / perUnit) - 1);
        while (unitsToPixels(step) <= kMajorTickThreshold)
            step += 1;
    }
    // At 2 pixels per unit the search starts at 23 and stops at 25 (50 pixels), which is cut to 20
    // here.
    if (step > 10)
        step = std::trunc(step / 10) * 10;
    // Together with the cut to tens this makes each centimetre step a multiple of 10 millimetres,
    // so the labels, divided by 10, are whole.
    if (m_settings.unit == Centimeter && step < 10)
        step = 10;
    return step;
}

std::vector<ViewGeometry::RulerTick> ViewGeometry::rulerTicks(Qt::Orientation orientation, int length) const
{
    std::vector<RulerTick> ticks;
    if (pixelsPerUnit() <= 0)
        return ticks;
    const double step = rulerStep();
    const double paperStart = along(m_paperOrigin, orientation);
    const double end = along(m_extent, orientation);
    const auto pixelOf = [&](double v) {
        const QPoint screen = documentToScreen(orientation == Qt::Horizontal ? QPointF(v, 0) : QPointF(0, v));
        return orientation == Qt::Horizontal ? screen.x() : screen.y();
    };
    // Only the ticks on the strip: a view far into a big extent would otherwise label thousands.
    const double firstVisible = along(screenToDocument(QPointF(0, 0)), orientation) - step;
    const double lastVisible = along(screenToDocument(QPointF(length, length)), orientation);
    // Starts at the later of the first whole step inside the extent and the first near the strip.
    // A paper start of 8.5 with step 1 allows k = -8 at the earliest, so ticks before the paper
    // have negative values.
    double k = std::max(-std::trunc(paperStart / step), std::floor(firstVisible / step));
    for (double v = k * step; v < end - paperStart && v <= lastVisible; v = (++k) * step) {
        const double label = m_settings.unit == Centimeter ? qRound(v / 10) : std::trunc(v);
        ticks.push_back({ pixelOf(v), true, QString::number(label, 'f', 0) });
        for (int minor = 1; minor < kMinorTicksPerStep; ++minor)
            ticks.push_back({ pixelOf(v + step * minor / kMinorTicksPerStep), false, QString() });
    }
    return ticks;
}

double ViewGeometry::maxScroll(Qt::Orientation orientation) const
{
    return std::max(0.0, along(m_extent, orientation) - along(m_view, orientation));
}

double ViewGeometry::clampScroll(Qt::Orientation orientation, double value) const
{
    // std::clamp needs its lower bound not above the upper one; maxScroll() ensures that by never
    // going below 0.
    return std::clamp(value, 0.0, maxScroll(orientation));
}

bool ViewGeometry::scrollBy(Qt::Orientation orientation, double distance)
{
    if (distance == 0)
        return false;
    const double current = along(m_scroll, orientation);
    double wanted = current + distance;
    // The special distances are matched by exact value before the clamp, so a plain distance of
    // 65535 units also means a page.
    if (distance == kScrollPage)
        wanted = current + along(m_view, orientation);
    else if (distance == -kScrollPage)
        wanted = current - along(m_view, orientation);
    else if (distance == kScrollEnd)
        wanted = maxScroll(orientation);
    else if (distance == -kScrollEnd)
        wanted = 0;
    const double clamped = clampScroll(orientation, wanted);
    if (orientation == Qt::Horizontal)
        m_scroll.setX(clamped);
    else
        m_scroll.setY(clamped);
    // Compares after clamping, so a push against an end reports no change.
    return clamped != current;
}

bool ViewGeometry::scrollTo(Qt::Orientation orientation, int barValue)
{
    const double current = along(m_scroll, orientation);
    const double clamped = clampScroll(orientation, barValue / kScrollBarFactor);
    if (orientation == Qt::Horizontal)
        m_scroll.setX(clamped);
    else
        m_scroll.setY(clamped);
    return clamped != current;
}

ViewGeometry::ScrollBarValues ViewGeometry::scrollBar(Qt::Orientation orientation) const
{
    ScrollBarValues values;
    const double extent = along(m_extent, orientation);
    const double view = along(m_view, orientation);
    values.visible = extent > view;
    if (values.visible) {
        // The maximum covers the whole extent, not the extent less a page: extent 25.5 and view 10
        // give maximum 2550 and page 1000, while the position reaches 1550 at most.
        values.maximum = qRound(extent * kScrollBarFactor);
        values.page = qRound(view * kScrollBarFactor);
        values.position = qRound(along(m_scroll, orientation) * kScrollBarFactor);
    }
    return values;
}

} // namespace drawing
