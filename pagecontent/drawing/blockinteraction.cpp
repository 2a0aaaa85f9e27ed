// What a block does on screen and under the mouse: painting, selection outline, hit tests and mouse handling.
#include "block.h"

#include "pagecontent/drawing/devicefill.h"
#include "pagecontent/drawing/drawingglobals.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/textblock.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace drawing {

namespace {
// Draws a block and its children in nested coordinate systems and turns mouse input into
// selection, dragging and connecting. Blocks affect each other through notifications: a press,
// move or release changes this block's state flags and sends messages, and the reactTo methods
// answer messages that came from other blocks. The captured point and the kDragging flag carry a
// drag from mouseDown through mouseMove to mouseUp, which clears both. A point's highlighted flag
// links hovering to connecting, since a connector attaches only to a snap point that is already
// lit. Grouped blocks ignore the mouse handlers, and blockAt does not return them.
constexpr uint32_t kSnapMarkerColor = 0xFF0000FF;
constexpr uint32_t kSnapHighlightColor = 0xFFFF0000;
constexpr uint32_t kSelectionOutlineColor = 0x99008000;

bool isSnapKind(PointKind kind)
{
    return kind == pkSnapPoint || kind == pkBlockSnapPoint;
}

bool isOutlineKind(PointKind kind)
{
    return (kind >= pkLeft && kind <= pkRightBottom) || (kind >= pkLeftRotate && kind <= pkBottomRotate);
}

QPen pixelPen(uint32_t color, double widthPixels, Qt::PenStyle style = Qt::SolidLine)
{
    // fromRgba reads the value as AARRGGBB, so 0x99008000 is a green with alpha 0x99, 153 of 255
    // or 60 percent opaque.
    QPen pen(QColor::fromRgba(color));
    pen.setWidthF(widthPixels * DrawingGlobals::pixelSize());
    pen.setStyle(style);
    return pen;
}

BlockCursor cursorForGrip(PointKind kind)
{
    switch (kind) {
    case pkLeft:
    case pkRight:
        return crSizeWE;
    case pkTop:
    case pkBottom:
        return crSizeNS;
    case pkLeftTop:
    case pkRightBottom:
        return crSizeNWSE;
    case pkRightTop:
    case pkLeftBottom:
        return crSizeNESW;
    case pkRotateLeftTop:
    case pkRotateRightTop:
    case pkRotateRightBottom:
    case pkRotateLeftBottom:
        return crArrow;
    default:
        return crCross;
    }
}

// Edges do not count as inside, so a rectangle of zero width or height contains no position and a
// point with such a rectangle cannot be hit.
bool strictlyInside(const QRectF &box, double x, double y)
{
    return box.left() < x && x < box.right() && box.top() < y && y < box.bottom();
}
} // namespace

// --- painting ---------------------------------------------------------------------------------------------

void Block::paint(QPainter &painter)
{
    painter.save();
    // Translating before rotating puts the origin at the block's top left corner, which is
    // therefore the pivot. Children are painted before the restore, so their own left and top are
    // offsets within this block's turned space.
    painter.translate(m_left, m_top);
    if (m_angle != 0)
        painter.rotate(m_angle);
    draw(painter);
    paintSnapMarkers(painter);
    paintChildren(painter);
    painter.restore();
}

void Block::draw(QPainter &) { }

// The brush is laid out over brushBox rather than over the bounds of the path, so a caller decides
// how far it extends. The outline is stroked after the fill and lies on top of it.
void Block::fillAndOutline(QPainter &painter, const QPainterPath &path, const QRectF &brushBox)
{
    DeviceFill::fillPath(painter, path,
        m_fill.makeBrush(
            brushBox.left(), brushBox.top(), brushBox.right(), brushBox.bottom(), painter.worldTransform()));
    painter.strokePath(path, m_stroke.makePen(painter.worldTransform()));
}

void Block::paintSnapMarkers(QPainter &painter)
{
    if (!hasState(kEditing) || !m_showSnapPoints)
        return;
    // Offsets are multiples of the pixel size: a marker is a diagonal cross 4 pixels wide and a
    // highlighted point gets a square 8 pixels wide.
    const double p = DrawingGlobals::pixelSize();
    for (const auto &point : m_points) {
        if (!point->enabled || !isSnapKind(point->kind))
            continue;
        painter.setPen(pixelPen(kSnapMarkerColor, 1));
        painter.drawLine(QPointF(point->x - 2 * p, point->y - 2 * p), QPointF(point->x + 2 * p, point->y + 2 * p));
        painter.drawLine(QPointF(point->x + 2 * p, point->y - 2 * p), QPointF(point->x - 2 * p, point->y + 2 * p));
        if (!point->highlighted)
            continue;
        painter.setPen(pixelPen(kSnapHighlightColor, 2));
        // The painter may still hold a brush set by draw, which would fill the highlight rectangle
        // and cover the block.
        painter.setBrush(Qt::NoBrush);
        if (point->kind == pkBlockSnapPoint)
            painter.drawRect(QRectF(0, 0, m_width, m_height));
        else
            painter.drawRect(QRectF(point->x - 4 * p, point->y - 4 * p, 8 * p, 8 * p));
    }
}

void Block::paintChildren(QPainter &painter)
{
    // An inner text standing first is painted last, on top of the other children.
    Block *innerText = nullptr;
    for (size_t index = 0; index < m_children.size(); ++index) {
        Block *child = m_children[index].get();
        if (index == 0 && dynamic_cast<TextBlock *>(child))
            innerText = child;
        else
            child->paint(painter);
    }
    if (innerText)
        innerText->paint(painter);
}

// Runs apart from paint, so it sets up the full transform itself instead of inheriting the one of
// the parent.
void Block::drawSelection(QPainter &painter)
{
    painter.save();
    applyWorldTransform(painter);
    if (hasState(kEditing)) {
        QPainterPath outline;
        // The outline joins the points in list order, so reordering m_points changes its shape.
        // Disabled points still count as corners here; only the loop below skips them.
        for (const auto &point : m_points) {
            if (!isOutlineKind(point->kind))
                continue;
            if (outline.elementCount() == 0)
                outline.moveTo(point->position());
            else
                outline.lineTo(point->position());
        }
        outline.closeSubpath();
        painter.strokePath(outline, pixelPen(kSelectionOutlineColor, 1, Qt::DotLine));
        for (int index = m_points.count() - 1; index >= 0; --index) {
            BlockPoint *point = m_points.at(index);
            if (!point->enabled)
                continue;
            // The painter already has this block's transform, so the position goes out in block
            // space. Whoever handles the message must draw before it returns, because the restore
            // follows.
            BlockNotification notification(bnDrawPoint, this);
            notification.graphics = &painter;
            notification.block = this;
            notification.position = point->position();
            notification.point = point;
            sendNotification(notification);
        }
    }
    painter.restore();
}

// --- hit tests --------------------------------------------------------------------------------------------

bool Block::hitTest(double x, double y)
{
    if (m_children.empty()) {
        const double least = isLineKind() ? -1 : 0;
        return x >= least && y >= least && x <= m_width && y <= m_height;
    }
    for (const auto &child : m_children) {
        const QPointF local = child->parentToLocal(QPointF(x, y));
        if (child->hitTest(local.x(), local.y()))
            return true;
    }
    return false;
}

// Searches from the end, so where point rectangles overlap the later point wins. Snap points are
// included, unlike in gripAt, where a snap point must not hide a grip beneath it.
BlockPoint *Block::pointAt(double x, double y)
{
    for (int index = m_points.count() - 1; index >= 0; --index) {
        BlockPoint *point = m_points.at(index);
        if (point->enabled && strictlyInside(pointRect(point), x, y))
            return point;
    }
    return nullptr;
}

BlockPoint *Block::gripAt(double x, double y)
{
    for (int index = m_points.count() - 1; index >= 0; --index) {
        BlockPoint *point = m_points.at(index);
        if (point->enabled && !isSnapKind(point->kind) && strictlyInside(pointRect(point), x, y))
            return point;
    }
    return nullptr;
}

// Takes page coordinates and passes them unchanged to the children, which are asked first, the
// last one before the others, so the deepest match wins.
Block *Block::blockAt(double x, double y)
{
    for (int index = childCount() - 1; index >= 0; --index) {
        if (Block *found = m_children[size_t(index)]->blockAt(x, y))
            return found;
    }
    // A grouped block leaves the hit to its ancestors. Their hitTest still descends into grouped
    // children, so a click on a member can select the enclosing group.
    if (m_grouped)
        return nullptr;
    const QPointF local = pageToLocal(QPointF(x, y));
    // Point rectangles can reach beyond the block's box, so they are tested before the box rules
    // the position out.
    if (isFocusedOrSelected() && pointAt(local.x(), local.y()))
        return this;
    const double least = isLineKind() ? -1 : 0;
    // For a block with children this also rejects a hit on a child's area that lies outside the
    // block's own box.
    if (local.x() < least || local.x() > m_width || local.y() < least || local.y() > m_height)
        return nullptr;
    return hitTest(local.x(), local.y()) ? this : nullptr;
}

// --- mouse ------------------------------------------------------------------------------------------------

void Block::mouseDown(MouseButton button, ShiftState shift, double x, double y, QPoint)
{
    if (m_grouped)
        return;
    // A double click focuses the block and opens its text, either a text block standing first
    // among the children or the block itself. It returns before kDragging is set, so no drag
    // starts.
    if (button == mbLeft && (shift & ssDouble)) {
        notifyTree(bnDeselectOthers);
        m_state |= kFocused;
        invalidateBlock();
        Block *text = nullptr;
        if (!m_children.empty() && dynamic_cast<TextBlock *>(m_children.front().get()))
            text = m_children.front().get();
        else if (dynamic_cast<TextBlock *>(this))
            text = this;
        if (text) {
            BlockNotification notification(bnEditText, this);
            notification.block = text;
            sendNotification(notification);
            invalidateBlock();
        }
        return;
    }
    // Neither Shift nor a press on a selected block sends bnDeselectOthers, so a multiple
    // selection can survive the press and be dragged together.
    if (shift & ssShift) {
        notifyTree(bnDemoteFocus);
    } else if (hasState(kSelected)) {
        notifyTree(bnDemoteFocus);
        m_state |= kFocused;
        notifyTree(bnFocusChanged);
    } else if (!isFocused()) {
        notifyTree(bnDeselectOthers);
    }
    if (button != mbLeft)
        return;
    // Read after the branches above: a block that was selected has already been focused and
    // announced there, so bnFocusChanged is not sent twice.
    const bool wasFocused = isFocused();
    // Grips respond only on a block that is already focused or selected; the first press on any
    // other block starts a move of the whole block.
    if (isFocusedOrSelected()) {
        m_capturedPoint = gripAt(x, y);
        if (m_capturedPoint) {
            // A grabbed connector is released from its snap point first; mouseUp offers it for
            // connection again.
            BlockNotification notification(bnDisconnect, this);
            notification.point = m_capturedPoint;
            sendNotification(notification);
        }
    }
    m_state |= kMouseDown;
    // Focused and selected exclude each other here: a block that came in selected leaves with
    // kSelected cleared and kFocused set.
    m_state = (m_state & ~(kFocused | kSelected | kDragging)) | kFocused | kDragging;
    m_mouseDownPosition = QPointF(x, y);
    if (!wasFocused)
        notifyTree(bnFocusChanged);
    invalidateBlock();
}

void Block::mouseMove(ShiftState, double x, double y, QPoint)
{
    if (m_grouped)
        return;
    BlockPoint *grip = gripAt(x, y);
    if (grip && isFocusedOrSelected()) {
        setCursor(cursorForGrip(grip->kind));
        hoverGrip(grip);
    } else {
        setCursor(m_hyperlink.isEmpty() ? crArrow : crHandPoint);
        if (isFocusedOrSelected())
            coolHotPoints();
    }
    if (!hasState(kDragging))
        return;
    // Announced before either kind of drag touches the geometry, so the state before the change
    // can still be read.
    beforeChange();
    if (m_capturedPoint) {
        movePoint(m_capturedPoint, x, y);
        return;
    }
    // Moving the whole block pulls its points away from whatever they were attached to, so each
    // one is disconnected.
    for (const auto &point : m_points) {
        BlockNotification notification(bnDisconnect, this);
        notification.point = point;
        sendNotification(notification);
    }
    // Both positions are in block space and converted with the current transform, so the shift is
    // measured from the block's present place, not from where the drag began. For an unrotated
    // block at 100 pressed at local 10, a pointer at page 115 is local 15 and gives a shift of 5;
    // once the block is at 105, the same pointer is local 10 and gives 0.
    const QPointF shift = localToPage(QPointF(x, y)) - localToPage(m_mouseDownPosition);
    setBlockBounds(true, snapValue(m_left + shift.x()), snapValue(m_top + shift.y()), m_width, m_height, m_angle);
    BlockNotification notification(bnMoveSelected, this);
    notification.offset = shift;
    sendNotification(notification);
}

void Block::mouseUp(MouseButton, ShiftState, double, double, QPoint)
{
    if (m_grouped)
        return;
    // The connect message needs the captured point, so it goes out before the pointer is cleared.
    // A drag of the whole block has none and connects nothing.
    if (m_capturedPoint) {
        BlockNotification notification(bnConnect, this);
        notification.point = m_capturedPoint;
        sendNotification(notification);
    }
    m_state &= ~(kMouseDown | kDragging);
    m_capturedPoint = nullptr;
}

// hotRedraw is set only while the message is being handled. Callers change the point's hot flag
// first, so handlers see the new value.
void Block::sendHoverPoint(BlockPoint *point)
{
    point->hotRedraw = true;
    BlockNotification notification(bnHoverPoint, this);
    notification.hot = 1;
    notification.block = this;
    notification.position = point->position();
    notification.point = point;
    sendNotification(notification);
    point->hotRedraw = false;
}

void Block::hoverGrip(BlockPoint *grip)
{
    grip->hot = true;
    sendHoverPoint(grip);
}

bool Block::hasHotGrip() const
{
    return std::any_of(
        m_points.begin(), m_points.end(), [](const auto &point) { return point->enabled && point->hot; });
}

// Only the kept block itself is spared; its children are still cooled.
void Block::coolGrips(const Block *kept)
{
    if (this != kept)
        coolHotPoints();
    for (const auto &child : m_children)
        child->coolGrips(kept);
}

void Block::coolHotPoints()
{
    for (const auto &point : m_points) {
        if (point->enabled && point->hot) {
            point->hot = false;
            sendHoverPoint(point);
        }
    }
}

// --- tree reactions ---------------------------------------------------------------------------------------

BlockPoint *Block::snapPointUnder(BlockPoint *connector)
{
    Block *owner = connector->owner();
    if (!owner)
        return nullptr;
    const QPointF local = pageToLocal(owner->localToPage(connector->position()));
    BlockPoint *point = pointAt(local.x(), local.y());
    return point && isSnapKind(point->kind) ? point : nullptr;
}

// Reports whether a highlight was lit before clearing, so callers redraw only when something
// changed.
bool Block::clearHighlights()
{
    bool anyLit = false;
    for (const auto &point : m_points) {
        anyLit = anyLit || point->highlighted;
        point->highlighted = false;
    }
    return anyLit;
}

void Block::reactToConnectorHover(BlockNotification &notification)
{
    BlockPoint *connector = notification.point;
    // The sender is skipped so that a block cannot offer its own snap points to its own connector.
    if (!connector || notification.sender == this || dynamic_cast<Root *>(this))
        return;
    BlockPoint *target = snapPointUnder(connector);
    if (target && !target->attachedPoints.contains(connector) && !target->highlighted && !connector->attachedTo) {
        target->highlighted = true;
        invalidateBlock();
        return;
    }
    // Repeated moves over a point that is already lit end here, without clearing it or redrawing.
    // When the connector leaves, target is null and the highlight is cleared below.
    if (target && target->highlighted && !target->attachedPoints.contains(connector))
        return;
    if (clearHighlights())
        invalidateBlock();
}

void Block::reactToConnect(BlockNotification &notification)
{
    BlockPoint *connector = notification.point;
    if (!connector || notification.sender == this || dynamic_cast<Root *>(this))
        return;
    BlockPoint *target = snapPointUnder(connector);
    // The highlight set by an earlier hover is the condition for attaching; being under the
    // connector is not enough.
    if (target && target->highlighted) {
        target->attach(connector);
        target->highlighted = false;
        updateConnections(true);
        if (target->kind == pkBlockSnapPoint)
            invalidateBlock();
        return;
    }
    const bool anyLit = clearHighlights();
    // The drop missed this block's lit points, so a link that still names this block is dropped.
    if (connector->attachedTo == this)
        connector->attachedTo = nullptr;
    if (anyLit)
        invalidateBlock();
}

void Block::reactToDisconnect(BlockNotification &notification)
{
    BlockPoint *connector = notification.point;
    if (!connector || notification.sender == this)
        return;
    // Stops at the first point holding the connector. Dragging a block sends this message on each
    // move, and without a match nothing is redrawn.
    for (const auto &point : m_points) {
        if (point->attachedPoints.contains(connector)) {
            point->detach(connector);
            point->highlighted = false;
            invalidateBlock();
            return;
        }
    }
}

void Block::reactToRubberBand(BlockNotification &notification)
{
    if (m_grouped || dynamic_cast<Root *>(this))
        return;
    const QRectF band = notification.box;
    const QRectF bounds = getRotatedBounds();
    bool taken;
    // A line needs only the top left corner of its bounds in the band, while other blocks must fit
    // entirely. With a band from 0 to 100 both ways, bounds starting at 90, 90 and reaching 300
    // take a line but not a box.
    if (isLineKind())
        taken = band.left() <= bounds.left() && bounds.left() <= band.right() && band.top() <= bounds.top()
            && bounds.top() <= band.bottom();
    else
        taken = bounds.left() >= band.left() && bounds.top() >= band.top() && bounds.right() <= band.right()
            && bounds.bottom() <= band.bottom();
    if (!taken)
        return;
    // The message goes out before kFocused is set, so this block's own reaction to it cannot undo
    // the new focus.
    notifyTree(bnDemoteFocus);
    m_state |= kFocused;
    invalidateBlock();
}

// --- edit modes -------------------------------------------------------------------------------------------

void Block::setEditMode(int mode)
{
    struct ModeRule
    {
        uint16_t permission;
        bool (*disables)(PointKind);
        bool (*enables)(PointKind);
    };
    // Indexed by the mode itself, so the rows must stay in the order of the edit mode values. In
    // the rotate row the corner grips pkLeftTop to pkRightBottom go off, while the side grips and
    // the rotate points go on.
    static const ModeRule kRules[] = {
        { kCanResize,
            [](PointKind k) {
                return k == pkFreePoint || (k >= pkRotateLeftTop && k <= pkRotate) || k == pkRotateCenter;
            },
            [](PointKind k) { return k >= pkLeft && k <= pkRightBottom; } },
        { kCanRotate, [](PointKind k) { return k == pkFreePoint || (k >= pkLeftTop && k <= pkRightBottom); },
            [](PointKind k) {
                return (k >= pkLeft && k <= pkBottom) || (k >= pkRotateLeftTop && k <= pkRotate) || k == pkRotateCenter;
            } },
        { kCanEditSegments, [](PointKind k) { return k <= pkRotate || k == pkRotateCenter; },
            [](PointKind k) { return k == pkFreePoint; } },
    };
    if (mode >= kEditResize && mode <= kEditSegment && hasState(kRules[mode].permission)) {
        // A block still being read keeps the flags its stream gives its points, whenever it joins its parent.
        if (!m_reading) {
            // A kind named by neither predicate keeps its flag, and disables is asked first, so it
            // wins if both match.
            for (const auto &point : m_points) {
                if (kRules[mode].disables(point->kind))
                    point->enabled = false;
                else if (kRules[mode].enables(point->kind))
                    point->enabled = true;
            }
        }
        m_editMode = mode;
    }
    // Children get the mode even when this block lacks the permission and keeps its old one; each
    // child checks its own.
    for (const auto &child : m_children)
        child->setEditMode(mode);
}

} // namespace drawing
