// Block geometry: the one place position, size and angle change, point drags, refits, flips and groups.
#include "block.h"

#include "pagecontent/drawing/drawingglobals.h"
#include "pagecontent/drawing/drawingunits.h"
#include "pagecontent/drawing/root.h"

#include <QLineF>
#include <QtMath>
#include <cmath>

namespace drawing {

namespace {
// Start value for the minimum and maximum searches. Coordinates have to stay within plus or minus
// this number, or the search would return the bound instead of a real point.
constexpr double kFarCoordinate = 16777215;
constexpr double kPaintMarginPixels = 7;

// This test and the two after it are range checks on PointKind, so they depend on the order of its
// enumerators. A kind inserted inside a range joins that group and its way of dragging.
bool isRotateCorner(PointKind kind)
{
    return kind >= pkRotateLeftTop && kind <= pkRotate;
}

bool isTurningEnd(PointKind kind)
{
    return kind >= pkLeftRotate && kind <= pkBottomRotate;
}

bool isResizeGrip(PointKind kind)
{
    return kind >= pkLeft && kind <= pkRightBottom;
}

bool isSnapKind(PointKind kind)
{
    return kind == pkSnapPoint || kind == pkBlockSnapPoint;
}

// Starts from an inside-out box that the first point turns into a real one. An empty list would
// return the inside-out box.
QRectF boxOfPoints(std::initializer_list<QPointF> points)
{
    double x1 = kFarCoordinate, y1 = kFarCoordinate, x2 = -kFarCoordinate, y2 = -kFarCoordinate;
    for (const QPointF &point : points) {
        x1 = std::min(x1, point.x());
        y1 = std::min(y1, point.y());
        x2 = std::max(x2, point.x());
        y2 = std::max(y2, point.y());
    }
    return QRectF(QPointF(x1, y1), QPointF(x2, y2));
}

// Unlike QRectF::united, this also counts a box whose width and height are both zero, so a block
// shrunk to a point still extends the result.
QRectF joined(const QRectF &a, const QRectF &b)
{
    return QRectF(QPointF(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
        QPointF(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

// What a point does on each axis when the block is resized: Keep holds its distance from the left
// or top edge, Shift its distance from the right or bottom edge, and Scale its proportion. The
// table below is indexed by the PointAlign value, so its rows must stay in that order.
struct AxisRule
{
    enum Rule { Keep, Scale, Shift };
    Rule x;
    Rule y;
};

// How each PointAlign follows a resize, in PointAlign order.
constexpr AxisRule kAlignRules[] = {
    { AxisRule::Scale, AxisRule::Scale }, // paScale
    { AxisRule::Keep, AxisRule::Scale }, // paLeft
    { AxisRule::Scale, AxisRule::Keep }, // paTop
    { AxisRule::Shift, AxisRule::Scale }, // paRight
    { AxisRule::Scale, AxisRule::Shift }, // paBottom
    { AxisRule::Keep, AxisRule::Keep }, // paLeftTop
    { AxisRule::Keep, AxisRule::Shift }, // paLeftBottom
    { AxisRule::Shift, AxisRule::Keep }, // paRightTop
    { AxisRule::Shift, AxisRule::Shift }, // paRightBottom
    { AxisRule::Keep, AxisRule::Keep }, // paNone
};

// When a width goes from 100 to 150, a point at 20 ends at 30 with Scale, 70 with Shift and 20
// with Keep. An old size of zero leaves the value alone under every rule, which also avoids
// dividing by it.
double follow(AxisRule::Rule rule, double value, double oldSize, double newSize)
{
    if (newSize == oldSize || oldSize == 0)
        return value;
    switch (rule) {
    case AxisRule::Scale:
        return value * newSize / oldSize;
    case AxisRule::Shift:
        return value + (newSize - oldSize);
    case AxisRule::Keep:
        break;
    }
    return value;
}
} // namespace

// Degrees from 0 up to 360, growing from the x axis towards positive y. atan covers only half a
// circle, so the sign of x selects the correction: an offset of (1, -1) gives -45 + 360 = 315, and
// (-1, 1) gives -45 + 180 = 135. A vertical offset is handled apart to avoid dividing by zero, and
// a point on the centre counts as 0.
double Block::pointAngle(QPointF p, QPointF centre)
{
    const QPointF d = p - centre;
    if (d.x() == 0 && d.y() == 0)
        return 0;
    if (d.x() == 0)
        return d.y() > 0 ? 90 : 270;
    const double a = qRadiansToDegrees(std::atan(d.y() / d.x()));
    if (d.x() > 0)
        return d.y() >= 0 ? a : a + 360;
    return a + 180;
}

// Stores the four numbers and nothing else: points, children and connectors do not follow.
// fitToPoints uses it after adjusting the points and children itself.
void Block::storeBox(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

double Block::snapValue(double value) const
{
    const double grid = DrawingGlobals::gridSize();
    if (!m_snapToGrid || grid <= 0)
        return value;
    // With a grid of 0.25, 1.1 becomes 4.4 steps, rounds to 4 and gives 1.0. In the default
    // rounding mode a value halfway between two lines goes to the even step.
    return std::nearbyint(value / grid) * grid;
}

// --- property setters -------------------------------------------------------------------------------------

void Block::setAngle(double angle)
{
    // While a stream is read the number is only stored. Afterwards the change goes through
    // setBlockBounds, which holds the rotation centre in place. The setters below follow the same
    // pattern.
    if (m_reading)
        m_angle = angle;
    else
        setBlockBounds(true, m_left, m_top, m_width, m_height, angle);
}

void Block::setLeft(double left)
{
    if (m_reading)
        m_left = left;
    else
        setBlockBounds(true, left, m_top, m_width, m_height, m_angle);
}

void Block::setTop(double top)
{
    if (m_reading)
        m_top = top;
    else
        setBlockBounds(true, m_left, top, m_width, m_height, m_angle);
}

void Block::setWidth(double width)
{
    // Outside reading, a width of zero or less is dropped by setBlockBounds; the same holds for
    // the height.
    if (m_reading)
        m_width = width;
    else
        setBlockBounds(true, m_left, m_top, width, m_height, m_angle);
}

void Block::setHeight(double height)
{
    if (m_reading)
        m_height = height;
    else
        setBlockBounds(true, m_left, m_top, m_width, height, m_angle);
}

// --- boxes ------------------------------------------------------------------------------------------------

QRectF Block::getBoundsRect() const
{
    return QRectF(m_left, m_top, m_width, m_height);
}

void Block::setBoundsRect(const QRectF &box)
{
    // Move first, then resize. If the new width or height is not positive, the second call is
    // refused but the move has already taken effect.
    setBlockBounds(false, box.left(), box.top(), m_width, m_height, m_angle);
    setBlockBounds(true, m_left, m_top, box.width(), box.height(), m_angle);
}

QRectF Block::getTreeBounds() const
{
    // The margin covers at least the stroke, which is drawn partly outside the box. Every level
    // works in page coordinates, so the children's boxes can be united without converting them.
    const double grow = std::max(m_stroke.width, kTreeBoundsMargin);
    QRectF bounds = getRotatedBounds().adjusted(-grow, -grow, grow, grow);
    for (const std::unique_ptr<Block> &child : m_children)
        bounds = bounds.united(child->getTreeBounds());
    return bounds;
}

// The upright page box around the four turned corners. A block of 4 by 2 turned by 90 degrees
// gives a box of 2 by 4.
QRectF Block::getRotatedBounds() const
{
    return boxOfPoints({ localToPage(QPointF(0, 0)), localToPage(QPointF(m_width, 0)),
        localToPage(QPointF(0, m_height)), localToPage(QPointF(m_width, m_height)) });
}

QRectF Block::getPaintBounds() const
{
    // The pixel margin is multiplied by pixelSize() to become a length in the drawing, and a wider
    // stroke takes its place. The result is the area to repaint, children included.
    const double margin = std::max(m_stroke.width, kPaintMarginPixels * DrawingGlobals::pixelSize());
    QRectF bounds = getRotatedBounds().adjusted(-margin, -margin, margin, margin);
    for (const auto &child : m_children)
        bounds = joined(bounds, child->getPaintBounds());
    return bounds;
}

// --- the one place where the box changes ------------------------------------------------------------------

void Block::setBlockBounds(bool repaint, double left, double top, double width, double height, double angle)
{
    // A block without a parent, or a size that is not positive, changes nothing at all. Callers
    // rely on this: a drag past the opposite edge simply has no effect.
    if (width <= 0 || height <= 0 || !m_parent)
        return;
    // The old area has to be taken before any field changes, or the place the block leaves would
    // not be repainted.
    const QRectF old = repaint ? getPaintBounds() : QRectF();
    const QPointF centreBefore = localToPage(m_rotationCenter);
    const double angleBefore = m_angle;
    // Points follow while m_width and m_height still hold the old size, since follow() needs both
    // sizes. The new size is stored further down.
    for (const auto &point : m_points) {
        const AxisRule rule = kAlignRules[int(point->align)];
        point->x = follow(rule.x, point->x, m_width, width);
        point->y = follow(rule.y, point->y, m_height, height);
    }
    // The centre point has just moved by its own align rule, so the separate field is brought back
    // in line with it.
    if (const BlockPoint *centre = pointOfKind(pkRotateCenter))
        m_rotationCenter = centre->position();
    // Has to run before the new size is stored, because the scale factors come from the old one.
    scaleChildren(width, height);
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    m_angle = angle;
    // The box is placed by its corner, so a new angle alone would swing the rotation centre away.
    // The shift puts it back: if it was at (2, 1) on the page and now lies at (-1, 2), left grows
    // by 3 and top shrinks by 1.
    if (angle != angleBefore) {
        const QPointF centreAfter = localToPage(m_rotationCenter);
        m_left += centreBefore.x() - centreAfter.x();
        m_top += centreBefore.y() - centreAfter.y();
    }
    // Connectors are placed from the page position of the snap points, so this waits until box and
    // angle are final.
    updateConnections(true);
    // The children's own numbers stay the same, but their place on the page has changed. Setting
    // the same box again makes each child, and its children in turn, bring their connectors along.
    for (size_t index = 0; index < m_children.size(); ++index) {
        Block *child = m_children[index].get();
        child->setBlockBounds(false, child->m_left, child->m_top, child->m_width, child->m_height, child->m_angle);
    }
    if (repaint) {
        invalidateRect(old);
        invalidateBlock();
    }
}

void Block::scaleChildren(double width, double height)
{
    // A zero old size has no scale factor, so the children then stay as they are.
    if ((width == m_width && height == m_height) || m_width == 0 || m_height == 0)
        return;
    const double sx = width / m_width, sy = height / m_height;
    for (const auto &owned : m_children) {
        Block *child = owned.get();
        if (child->m_align != salScale)
            continue;
        // The far corner is taken in the parent's coordinates before the child moves, since the
        // move changes the conversion.
        const QPointF corner = child->localToParent(QPointF(child->m_width, child->m_height));
        child->setBlockBounds(
            false, child->m_left * sx, child->m_top * sy, child->m_width, child->m_height, child->m_angle);
        // The scaled far corner is read back from the new origin, which gives the new size. If the
        // parent goes from 100 to 200 wide, an unturned child at 10 with width 20 has its corner
        // at 30; origin and corner become 20 and 60, so the width is 40. A result that is not
        // positive is refused and the old size stays.
        const QPointF size = child->parentToLocal(QPointF(corner.x() * sx, corner.y() * sy));
        child->setBlockBounds(false, child->m_left, child->m_top, size.x(), size.y(), child->m_angle);
    }
}

// Makes the box fit the points instead of the points the box. For an unturned block at (10, 10)
// with points (-2, 0) and (4, 3), the points become (0, 0) and (6, 3), and the box moves to (8,
// 10) with size 6 by 3. On the page the points stay where they were.
void Block::fitToPoints()
{
    if (m_points.isEmpty())
        return;
    const QRectF old = getPaintBounds();
    double minX = kFarCoordinate, minY = kFarCoordinate;
    for (const auto &point : m_points) {
        minX = std::min(minX, point->x);
        minY = std::min(minY, point->y);
    }
    for (const auto &point : m_points) {
        point->x -= minX;
        point->y -= minY;
    }
    if (const BlockPoint *centre = pointOfKind(pkRotateCenter))
        m_rotationCenter = centre->position();
    double maxX = -kFarCoordinate, maxY = -kFarCoordinate;
    for (const auto &point : m_points) {
        maxX = std::max(maxX, point->x);
        maxY = std::max(maxY, point->y);
    }
    // Both this and localToParent below still need the old box, so storeBox comes last.
    scaleChildren(maxX, maxY);
    const QPointF origin = localToParent(QPointF(minX, minY));
    // storeBox instead of setBlockBounds, which would scale the fitted points again and would
    // refuse a flat box such as that of a horizontal line.
    storeBox(origin.x(), origin.y(), maxX, maxY);
    invalidateRect(old);
    invalidateBlock();
}

// --- dragging one point -----------------------------------------------------------------------------------

void Block::movePoint(BlockPoint *point, double x, double y)
{
    if (!point)
        return;
    // A rotate corner is not snapped: only its direction from the centre counts, and grid steps
    // would make the turn jump.
    if (!isRotateCorner(point->kind)) {
        x = snapValue(x);
        y = snapValue(y);
    }
    // Compared after snapping, so a drag that stays within one grid step changes nothing and sends
    // no notification.
    if (x == point->x && y == point->y)
        return;
    if (isRotateCorner(point->kind)) {
        moveRotatePoint(point, x, y);
    } else if (point->kind == pkRotateCenter) {
        // Field and point move together and the box stays put; the new centre matters for the
        // turns that follow.
        m_rotationCenter += QPointF(x - point->x, y - point->y);
        point->setPosition(m_rotationCenter);
        invalidateBlock();
    } else if (point->kind == pkFreePoint || point->kind == pkSnapPoint || point->kind == pkBlockPoint) {
        moveFreePoint(point, x, y);
    } else if (isTurningEnd(point->kind)) {
        moveTurningEnd(point, x, y);
    } else if (isResizeGrip(point->kind)) {
        moveResizeGrip(point, x, y);
    }
    // Sent after the move, so the receiver sees the point at its new position.
    if (point->connect) {
        BlockNotification notification(bnConnectorHover, this);
        notification.point = point;
        sendNotification(notification);
    }
}

void Block::moveRotatePoint(BlockPoint *point, double x, double y)
{
    // The turn is the difference between the two directions seen from the centre, so the grip need
    // not be caught exactly. Dragging from direction 10 to 350 adds 340 degrees, which ends in the
    // same direction as turning back by 20.
    const double turn = pointAngle(QPointF(x, y), m_rotationCenter) - pointAngle(point->position(), m_rotationCenter);
    setBlockBounds(true, m_left, m_top, m_width, m_height, m_angle + turn);
}

// Moves the point only and leaves the box as it is; the caller has to refit or restore it.
// msVertical and msHorizontal ignore the other coordinate.
void Block::moveByStyle(BlockPoint *point, double x, double y)
{
    switch (point->moveStyle) {
    case msFree:
        point->setPosition(QPointF(x, y));
        break;
    case msVertical:
        point->y = y;
        break;
    case msHorizontal:
        point->x = x;
        break;
    case msEllipse:
        if (point->centerPoint) {
            // The point slides on the circle about its centre through its old position.
            const QPointF centre = point->centerPoint->position();
            const double radius = QLineF(centre, point->position()).length();
            const double distance = QLineF(centre, QPointF(x, y)).length();
            // The target is pulled along the line from the centre onto the circle: with the centre
            // at (0, 0) and radius 5, a target of (6, 8) lies at distance 10 and becomes (3, 4). A
            // target on the centre has no direction and would divide by zero.
            point->setPosition(distance > 0 ? centre + (QPointF(x, y) - centre) * (radius / distance) : QPointF(x, y));
        }
        break;
    }
}

void Block::moveFreePoint(BlockPoint *point, double x, double y)
{
    // The point may now lie outside the box; fitToPoints then shifts and resizes the box around
    // all points.
    moveByStyle(point, x, y);
    const QRectF old = getPaintBounds();
    fitToPoints();
    invalidateRect(old);
    invalidateBlock();
}

void Block::moveTurningEnd(BlockPoint *point, double x, double y)
{
    const QPointF before = point->position();
    // A trial move that applies the point's style. From the result come the turn and the new
    // length, both measured from the centre point.
    moveByStyle(point, x, y);
    if (!point->centerPoint)
        return;
    const QPointF centre = point->centerPoint->position();
    const QPointF after = point->position();
    const double turn = pointAngle(after, centre) - pointAngle(before, centre);
    const double length = QLineF(centre, after).length();
    // The point goes back because the box changes below carry the points along; leaving it at the
    // new place would count the drag twice.
    point->setPosition(before);
    if (point->kind != pkLeftRotate && point->kind != pkRightRotate)
        return;
    m_rotationCenter = centre;
    const QRectF old = getPaintBounds();
    // The angle is set before the length, so that localToParent below already works along the new
    // direction.
    setBlockBounds(false, m_left, m_top, m_width, m_height, m_angle + turn);
    if (point->kind == pkLeftRotate) {
        // When the left end is dragged the right edge must stay, so the origin slides along the
        // block's own axis. With width 10 and new length 14 it moves to local x -4; with length 6
        // it moves to 4.
        const QPointF origin = localToParent(QPointF(m_width - length, 0));
        setBlockBounds(false, origin.x(), origin.y(), length, m_height, m_angle);
    } else {
        setBlockBounds(false, m_left, m_top, length, m_height, m_angle);
    }
    invalidateRect(old);
    invalidateBlock();
}

void Block::moveResizeGrip(BlockPoint *point, double x, double y)
{
    // Differences in the block's own turned axes, so a resize follows the edges of the block and
    // not those of the page.
    const double dx = x - point->x, dy = y - point->y;
    const QPointF pageShift = localToPage(QPointF(x, y)) - localToPage(point->position());
    QPointF origin(m_left, m_top);
    double width = m_width, height = m_height;
    switch (point->kind) {
    case pkLeft:
        // Dragging a left or top edge moves the origin as well, so the opposite edge stays. An
        // unturned block at 10 with width 40 and dx 5 ends at 15 with width 35, its right edge
        // still at 50.
        origin = localToParent(QPointF(dx, 0));
        width -= dx;
        break;
    case pkRight:
        width += dx;
        break;
    case pkTop:
        origin = localToParent(QPointF(0, dy));
        height -= dy;
        break;
    case pkBottom:
        height += dy;
        break;
    case pkLeftTop:
        origin += pageShift;
        width -= dx;
        height -= dy;
        break;
    case pkRightTop:
        origin = localToParent(QPointF(0, dy));
        width += dx;
        height -= dy;
        break;
    case pkLeftBottom:
        origin = localToParent(QPointF(dx, 0));
        width -= dx;
        height += dy;
        break;
    case pkRightBottom:
        width += dx;
        height += dy;
        break;
    default:
        return;
    }
    // Dragged past the opposite edge, the width or height is no longer positive, and
    // setBlockBounds leaves the block at its last valid box.
    setBlockBounds(true, origin.x(), origin.y(), width, height, m_angle);
}

// --- connectors -------------------------------------------------------------------------------------------

void Block::updateConnections(bool follow)
{
    for (int index = 0; index < m_points.count(); ++index) {
        BlockPoint *snapPoint = m_points.at(index);
        if (isSnapKind(snapPoint->kind) && !snapPoint->attachedPoints.isEmpty())
            updateSnapPointConnections(snapPoint, follow);
    }
}

void Block::updateSnapPointConnections(BlockPoint *snapPoint, bool follow)
{
    // A copy, so the loop stays valid if moving a connector changes the list. The contains test
    // below skips ends that were detached in the meantime.
    const QList<BlockPoint *> attached = snapPoint->attachedPoints;
    for (BlockPoint *end : attached) {
        Block *connector = end->owner();
        if (!connector || !snapPoint->attachedPoints.contains(end))
            continue;
        const bool snap = connector->m_snapToGrid;
        // With the grid on, movePoint would round the target and the end would miss its snap
        // point. The connector's own setting is restored after the move.
        connector->m_snapToGrid = false;
        if (snapPoint->kind == pkBlockSnapPoint) {
            // compare returns 0 on a match, so the names look reversed: an end called "start"
            // looks for "end", and any other name looks for "start".
            BlockPoint *other = connector->findPoint(end->name.compare(QLatin1String("start"), Qt::CaseInsensitive)
                    ? QStringLiteral("start")
                    : QStringLiteral("end"));
            // Without a partner, the distances are measured from the moving end itself.
            if (!other)
                other = end;
            const QPointF otherPage = connector->localToPage(other->position());
            // The middles of the sides in the order left, top, right, bottom, in page coordinates
            // so that both blocks can be compared.
            const QPointF middles[] = { localToPage(QPointF(0, m_height / 2)), localToPage(QPointF(m_width / 2, 0)),
                localToPage(QPointF(m_width, m_height / 2)), localToPage(QPointF(m_width / 2, m_height)) };
            // A side wins only if it is nearer than each of the other three. Distances of 5, 5, 8
            // and 9 have no strict winner, so the connector goes to the bottom side.
            int nearest = 3;
            for (int side = 0; side < 4; ++side) {
                bool strictlyNearest = true;
                const double distance = QLineF(middles[side], otherPage).length();
                for (int rival = 0; rival < 4; ++rival) {
                    if (rival != side && QLineF(middles[rival], otherPage).length() <= distance)
                        strictlyNearest = false;
                }
                if (strictlyNearest)
                    nearest = side;
            }
            const QPointF target = connector->pageToLocal(middles[nearest]);
            connector->movePoint(end, target.x(), target.y());
            // Moving this end may bring another side of the block at the far end nearer, so that
            // block updates once too. Passing false stops the two blocks from calling each other
            // without end.
            if (follow && other->attachedTo)
                other->attachedTo->updateConnections(false);
        } else {
            const QPointF target = connector->pageToLocal(localToPage(snapPoint->position()));
            connector->movePoint(end, target.x(), target.y());
        }
        connector->m_snapToGrid = snap;
    }
}

// --- flips ------------------------------------------------------------------------------------------------

void Block::flipHorizontal()
{
    flip(true);
}

void Block::flipVertical()
{
    flip(false);
}

void Block::flip(bool horizontal)
{
    struct Swap
    {
        PointKind a, b;
        const char *nameA, *nameB;
    };
    // After mirroring, the left grip sits on the right edge. Swapping kind and name keeps each
    // grip's behaviour matched to the edge it now lies on; kinds not listed here only move.
    static constexpr Swap kHorizontal[]
        = { { pkLeft, pkRight, "left", "right" }, { pkLeftTop, pkRightTop, "lefttop", "righttop" },
              { pkLeftBottom, pkRightBottom, "leftbottom", "rightbottom" } };
    static constexpr Swap kVertical[]
        = { { pkTop, pkBottom, "top", "bottom" }, { pkLeftTop, pkLeftBottom, "lefttop", "leftbottom" },
              { pkRightTop, pkRightBottom, "righttop", "rightbottom" } };
    beforeChange();
    for (const auto &point : m_points) {
        if (horizontal)
            point->x = m_width - point->x;
        else
            point->y = m_height - point->y;
        // Each point is looked at once, so a swapped kind is never swapped back.
        for (const Swap &swap : horizontal ? kHorizontal : kVertical) {
            if (point->kind == swap.a) {
                point->kind = swap.b;
                point->name = QString::fromLatin1(swap.nameB);
                break;
            }
            if (point->kind == swap.b) {
                point->kind = swap.a;
                point->name = QString::fromLatin1(swap.nameA);
                break;
            }
        }
    }
    for (const auto &child : m_children) {
        // Each child is mirrored inside its own box first and then moved to the mirrored place. In
        // a parent 100 wide, an unturned child at 10 with width 20 goes to 100 - 30 = 70.
        child->flip(horizontal);
        const QRectF rotated = child->getRotatedBounds();
        if (horizontal)
            child->m_left = m_width - (child->m_left + rotated.width());
        else
            child->m_top = m_height - (child->m_top + rotated.height());
    }
    invalidateBlock();
}

// --- groups -----------------------------------------------------------------------------------------------

void Block::collectForGroup(Block *block, std::vector<Block *> &taken)
{
    for (const auto &child : block->m_children) {
        // A taken block is not searched further, so a block and its own descendant are never both
        // in the list. A locked block is left out, but its children are still searched.
        if (!child->m_locked && child->isFocusedOrSelected())
            taken.push_back(child.get());
        else
            collectForGroup(child.get(), taken);
    }
}

Block *Block::groupSelected()
{
    beforeChange();
    Block *top = this;
    // Called on an inner block, the search starts from its ancestor directly under Root; called on
    // Root, it covers the whole tree.
    if (!dynamic_cast<Root *>(this)) {
        while (top->m_parent && !dynamic_cast<Root *>(top->m_parent))
            top = top->m_parent;
    }
    std::vector<Block *> taken;
    collectForGroup(top, taken);
    if (taken.empty())
        return nullptr;
    std::vector<std::unique_ptr<Block>> detached;
    // The vector owns the blocks while they have no parent. The empty check above comes first, so
    // a call without a selection detaches nothing.
    for (Block *block : taken)
        detached.push_back(block->m_parent->removeChild(block));
    QRectF box;
    // Joining with the default rectangle would stretch the box to the page origin, so the first
    // block supplies the starting box.
    bool first = true;
    for (const auto &block : detached) {
        box = first ? block->getRotatedBounds() : joined(box, block->getRotatedBounds());
        first = false;
    }
    auto *group = new Block;
    group->m_left = box.left();
    group->m_top = box.top();
    // The group needs a parent before its size is set, since setBlockBounds refuses a block
    // without one. It is also sized while still empty, so the blocks added later are not scaled.
    addChild(group);
    group->setWidth(box.width());
    group->setHeight(box.height());
    for (auto &owned : detached) {
        Block *block = owned.release();
        group->addChild(block);
        block->m_state &= ~(kFocused | kSelected | kMouseDown);
        block->m_grouped = true;
        // Positions become relative to the group: a block at 30 in a group at 20 is stored at 10.
        block->m_left -= group->m_left;
        block->m_top -= group->m_top;
    }
    group->m_state |= kFocused;
    group->invalidateBlock();
    return group;
}

// Needs a parent to receive the children and at least one child that is not locked.
bool Block::canUngroup() const
{
    if (!m_parent)
        return false;
    for (const auto &child : m_children) {
        if (!child->m_locked)
            return true;
    }
    return false;
}

void Block::ungroup()
{
    if (!canUngroup())
        return;
    beforeChange();
    Block *parent = m_parent;
    // Runs backwards because handing a child to the parent takes it out of m_children; the lower
    // indexes then stay valid. The check inside covers a list that has shrunk further.
    for (int index = childCount() - 1; index >= 0; --index) {
        if (index >= childCount())
            continue;
        Block *child = m_children[size_t(index)].get();
        if (child->m_locked)
            continue;
        // Taken while the child still belongs to the group, since the group's position and angle
        // decide where its corner lies in the parent.
        const QPointF origin = localToParent(QPointF(child->m_left, child->m_top));
        parent->addChild(child);
        child->m_state |= kSelected;
        child->m_grouped = false;
        child->setBlockBounds(false, origin.x(), origin.y(), child->m_width, child->m_height, child->m_angle);
        if (BlockPoint *centrePoint = child->pointOfKind(pkRotateCenter)) {
            // Turned about its own origin, the child keeps its place while it takes on the group's angle.
            const QPointF savedPoint = centrePoint->position();
            const QPointF savedCentre = child->m_rotationCenter;
            // With the centre on the child's origin, setBlockBounds finds nothing to correct and
            // the corner stays put. A child at 20 degrees in a group at 30 ends at 50. The real
            // centre is put back afterwards for later turns.
            centrePoint->setPosition(QPointF(0, 0));
            child->m_rotationCenter = QPointF(0, 0);
            child->setBlockBounds(
                true, child->m_left, child->m_top, child->m_width, child->m_height, child->m_angle + m_angle);
            centrePoint->setPosition(savedPoint);
            child->m_rotationCenter = savedCentre;
        }
    }
    // The group block itself is not removed here; it stays in the tree with its locked children
    // and only loses its selection.
    m_state &= ~(kFocused | kSelected | kMouseDown);
    invalidateBlock();
}

// --- units ------------------------------------------------------------------------------------------------

void Block::convertUnits(UnitType from, UnitType to)
{
    // Fields are converted directly, because setBlockBounds would also move the points and scale
    // the children, which are converted here one by one. It would refuse a block without a parent
    // as well. The angle has no length unit and stays.
    auto convert = [from, to](double value) { return DrawingUnits::convert(from, to, value); };
    for (const auto &point : m_points) {
        point->x = convert(point->x);
        point->y = convert(point->y);
    }
    m_stroke.width = convert(m_stroke.width);
    m_left = convert(m_left);
    m_top = convert(m_top);
    m_width = convert(m_width);
    m_height = convert(m_height);
    m_rotationCenter = QPointF(convert(m_rotationCenter.x()), convert(m_rotationCenter.y()));
    for (const auto &child : m_children)
        child->convertUnits(from, to);
}

} // namespace drawing
