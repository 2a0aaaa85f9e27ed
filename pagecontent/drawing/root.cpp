// The top block of a drawing: host callbacks, mouse routing to the blocks, the insert modes and page painting.
#include "root.h"

#include "pagecontent/drawing/blockclasses.h"
#include "pagecontent/drawing/curvepaths.h"
#include "pagecontent/drawing/drawingglobals.h"
#include "pagecontent/drawing/image.h"
#include "pagecontent/drawing/line.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawing/vertexshape.h"

#include <QPainter>

namespace drawing {

namespace {
// Turns mouse events on the page into edits of the block tree and passes the tree's notifications
// on to the host. A press goes first to a grip of the focused block, then to the block under it,
// and otherwise starts a rubber band or an insert on the paper. Moves stretch the band from
// m_start to m_current or extend m_collected, paint previews it, and the release makes the block;
// polygons, polylines and Beziers end with a double press instead. m_insertFlags tells moves and
// painting what is in progress. beforeChange runs before a new block is kept, so that undo can
// take it away.
constexpr double kFarCoordinate = 16777215;
// QColor::fromRgba reads these as alpha, red, green, blue: alpha 0x99 is 153 of 255, so the
// preview lines are 60 percent opaque.
constexpr uint32_t kRubberBandColor = 0x990000FF;
constexpr uint32_t kInsertPreviewColor = 0x9900FF00;

// In these modes a shape grows press by press: mouseUp leaves the insert running, and moveInsert
// drags the last collected point along with the pointer.
bool isVertexMode(TBlockInsertMode mode)
{
    return mode == bimInsertPolygon || mode == bimInsertPolyline || mode == bimInsertBezier
        || mode == bimInsertFillBezier;
}

// Freehand modes: points are gathered while the button is held, and the release ends the shape.
bool isSplineMode(TBlockInsertMode mode)
{
    return mode == bimInsertSpline || mode == bimInsertFillSpline;
}

QPen previewPen(uint32_t color)
{
    QPen pen(QColor::fromRgba(color));
    // One screen pixel expressed in page units, so the line keeps its thickness at any zoom.
    pen.setWidthF(DrawingGlobals::pixelSize());
    pen.setStyle(Qt::DotLine);
    return pen;
}

// The shape goes where its points were collected, also when they lie on one horizontal or vertical line: a box
// without width or height would be refused and leave the shape at its creation box, far from where it was drawn.
// Its points then give it its own size.
void placeCollected(VertexShape &shape, const QList<QPointF> &collected, const QRectF &box, int vertexCount)
{
    const double width = box.width() > 0 ? box.width() : shape.width();
    const double height = box.height() > 0 ? box.height() : shape.height();
    shape.setBlockBounds(false, box.left(), box.top(), width, height, 0);
    // vertexCount may be smaller than the list: a polygon leaves out the last collected point,
    // which only followed the pointer.
    for (int index = 0; index < vertexCount && index < collected.size(); ++index) {
        // Vertices are stored relative to the box's corner: points (10, 20) and (30, 20) give a
        // box at (10, 20) and the vertices (0, 0) and (20, 0).
        const QPointF vertex = collected.at(index) - box.topLeft();
        shape.addVertex(vertex.x(), vertex.y());
    }
}
} // namespace

Root::Root()
    : Block(QStringLiteral("Root"), false, false)
{
    // The members start at zero, which would pull the first collected box out to the page origin;
    // the reset makes the first point alone decide it.
    resetCollectedBox();
}

Root::~Root()
{
    // The host's callbacks must not hear of the tree being taken down.
    detachHost();
}

// Has to empty every callback the class declares: the destructor relies on it, and one left out
// could still be called while the blocks are being destroyed.
void Root::detachHost()
{
    onInvalidate = nullptr;
    onInvalidateRect = nullptr;
    onSetCursor = nullptr;
    onGetGraphics = nullptr;
    onEditText = nullptr;
    onEditImage = nullptr;
    onFocusChanged = nullptr;
    onBlockAdded = nullptr;
    onDrawPoint = nullptr;
    onPointRect = nullptr;
    onBeforeChange = nullptr;
}

void Root::setRootSize(double width, double height)
{
    storeBox(0, 0, width, height);
}

// Tells the host of the new block through bnBlockAdded, after the block is in the tree. Code that
// puts back a block the host already knows calls Block::addChild directly instead.
void Root::addChild(Block *block)
{
    if (!block)
        return;
    Block::addChild(block);
    BlockNotification notification(bnBlockAdded, this);
    notification.block = block;
    sendNotification(notification);
}

void Root::loaded()
{
    Block::loaded();
    // Links are resolved only after the base class has finished loading, because the blocks may be
    // read on several threads and must not look at each other until then.
    notifyTree(bnResolveLinks);
}

// --- notifications ----------------------------------------------------------------------------------------

void Root::handleNotification(BlockNotification &notification)
{
    Block::handleNotification(notification);
    if (notification.code == bnPointRect && notification.point) {
        // Half the grip's side in page units: with a pixel size of 0.5 the margin is 6 * 0.5 = 3
        // and the grip measures 6 by 6.
        const double margin = kGripPixels * DrawingGlobals::pixelSize();
        const BlockPoint *point = notification.point;
        QRectF rect(point->x - margin, point->y - margin, 2 * margin, 2 * margin);
        // The host receives the rectangle by reference and may change it; whatever it leaves there
        // becomes the result.
        if (onPointRect)
            onPointRect(notification.block, rect, notification.point);
        notification.resultRect = rect;
    }
    callHost(notification);
}

// Maps each notification code to its callback. Without a callback the result fields stay as they
// were, so a bnGetGraphics sender gets no painter from here.
void Root::callHost(BlockNotification &notification)
{
    switch (notification.code) {
    case bnInvalidateAll:
        if (onInvalidate)
            onInvalidate();
        break;
    case bnInvalidateRect:
        if (onInvalidateRect) {
            const QRectF &box = notification.box;
            onInvalidateRect(box.left(), box.top(), box.right(), box.bottom());
        }
        break;
    case bnSetCursor:
        if (onSetCursor)
            onSetCursor(BlockCursor(notification.cursor));
        break;
    case bnGetGraphics:
        if (onGetGraphics)
            notification.resultGraphics = onGetGraphics();
        break;
    case bnEditText:
        if (onEditText)
            onEditText(dynamic_cast<TextBlock *>(notification.block));
        break;
    case bnEditImage:
        if (onEditImage)
            onEditImage(dynamic_cast<Image *>(notification.block));
        break;
    case bnFocusChanged:
        if (onFocusChanged)
            onFocusChanged(focusedBlock());
        break;
    case bnBlockAdded:
        if (onBlockAdded)
            onBlockAdded(notification.block);
        break;
    case bnDrawPoint:
    case bnHoverPoint:
        // One callback serves both codes: drawing passes the painter and hot 0, hovering passes a
        // null painter and hot 1, so the host has to check the painter before using it.
        if (onDrawPoint)
            onDrawPoint(notification.code == bnDrawPoint ? notification.graphics : nullptr,
                notification.code == bnDrawPoint ? 0 : 1, notification.block, notification.position.x(),
                notification.position.y(), notification.point);
        break;
    case bnBeforeChange:
        if (onBeforeChange)
            onBeforeChange();
        break;
    default:
        break;
    }
}

// --- mouse down -------------------------------------------------------------------------------------------

void Root::mouseDown(MouseButton button, ShiftState shift, double x, double y, QPoint pixel)
{
    // Kept in control pixels for releaseInsert, which tells a click from a drag by screen
    // distance, independent of zoom and snapping.
    m_pressPixel = pixel;
    Block *focused = focusedBlock();
    // The focused block comes first so that its grips can be taken even where another block would
    // be hit at the same position.
    if (focused && focused != this && pressOnFocusedBlock(focused, button, shift, x, y, pixel))
        return;
    Block *hit = blockAt(x, y);
    // A press that hits a block goes to that block whatever the insert mode, so shapes are started
    // only from bare paper.
    if (hit && hit != this) {
        const QPointF local = hit->pageToLocal(QPointF(x, y));
        hit->mouseDown(button, shift, local.x(), local.y(), pixel);
        return;
    }
    pressOnPaper(shift, x, y);
}

bool Root::pressOnFocusedBlock(Block *focused, MouseButton button, ShiftState shift, double x, double y, QPoint pixel)
{
    const QPointF local = focused->pageToLocal(QPointF(x, y));
    // In this mode the focused block takes the press wherever it falls, without a grip test. The
    // position is stored in the block's local coordinates.
    if (m_insertMode == bimInsertSnapPoint) {
        // A change of the drawing like any other: it takes an undo step and is stored with the drawing.
        beforeChange();
        focused->points().add(QStringLiteral("snappoint"), pkSnapPoint, local.x(), local.y());
        focused->invalidateBlock();
        return true;
    }
    if (!isInGripOf(focused, x, y))
        return false;
    focused->mouseDown(button, shift, local.x(), local.y(), pixel);
    return true;
}

bool Root::isInGripOf(Block *block, double x, double y)
{
    const QPointF local = block->pageToLocal(QPointF(x, y));
    return block->pointAt(local.x(), local.y()) != nullptr;
}

void Root::pressOnPaper(ShiftState shift, double x, double y)
{
    const Block *wasFocused = focusedBlock();
    // Both ends start at the same snapped point, so the band has no extent until moveInsert
    // changes m_current.
    m_start = m_current = QPointF(snapValue(x), snapValue(y));
    bool shapeFinished = false;
    switch (m_insertMode) {
    case bimSelect:
        setState(state() | kMouseDown);
        m_insertFlags |= kRubberBandFlag;
        repaintBand();
        break;
    case bimInsertPolygon:
    case bimInsertPolyline:
    case bimInsertBezier:
    case bimInsertFillBezier:
        shapeFinished = pressInVertexMode(shift, m_start);
        break;
    case bimInsertSpline:
    case bimInsertFillSpline:
        setState(state() | kMouseDown);
        m_insertFlags |= kInsertFlag;
        m_collected = { m_start };
        resetCollectedBox();
        growCollectedBox(m_start);
        repaintBand();
        break;
    // Snap points belong to a focused block and are added in pressOnFocusedBlock; on bare paper
    // there is nothing to insert.
    case bimInsertSnapPoint:
        break;
    default:
        startInsert();
        break;
    }
    // finishVertexShape has just given the new shape the focus, so the notices for a press on bare
    // paper are left out.
    if (shapeFinished)
        return;
    if (wasFocused)
        notifyTree(bnFocusChanged);
    notifyTree(bnDeselectOthers);
}

// Returns true when a double press ended the shape. A double press that comes too early, with
// nothing collected or with fewer than four Bezier points, counts as an ordinary press and adds a
// point.
bool Root::pressInVertexMode(ShiftState shift, QPointF press)
{
    const bool bezier = m_insertMode == bimInsertBezier || m_insertMode == bimInsertFillBezier;
    if (shift & ssDouble) {
        if (!bezier && !m_collected.isEmpty()) {
            // The last collected point is the one that follows the pointer, so it is not counted.
            // Presses at A, B and C leave A, B, C, C; a double press then makes a shape of 3
            // vertices.
            createVertexShape(m_insertMode == bimInsertPolygon ? QStringLiteral("Polygon") : QStringLiteral("Polyline"),
                int(m_collected.size()) - 1);
            return true;
        }
        // A cubic Bezier segment needs four points: its start, two control points and its end. The
        // vertex count is the length of the prefix that bezierPrefix accepts.
        if (bezier && m_collected.size() > 3) {
            createVertexShape(m_insertMode == bimInsertBezier ? QStringLiteral("Bezier") : QStringLiteral("FillBezier"),
                int(CurvePaths::bezierPrefix(m_collected).size()));
            return true;
        }
    }
    collectPress(press);
    return false;
}

void Root::collectPress(QPointF press)
{
    // The first press is stored twice: once as the fixed vertex and once as the moving end. A
    // press at A gives A, A; moving to B gives A, B; pressing there gives A, B, B.
    if (m_collected.isEmpty())
        m_collected << press;
    m_collected << press;
    // Both flags stay set between presses, because mouseUp returns early in the vertex modes;
    // createVertexShape clears them.
    setState(state() | kMouseDown);
    m_insertFlags |= kInsertFlag;
    growCollectedBox(press);
    invalidateRect(collectedBox());
}

void Root::createVertexShape(const QString &className, int vertexCount)
{
    std::unique_ptr<Block> made = BlockClasses::create(className);
    auto *shape = dynamic_cast<VertexShape *>(made.get());
    // Checked before beforeChange, so a class that cannot be made as a vertex shape leaves no undo
    // step behind.
    if (!shape)
        return;
    // A new shape is a change like any other: an undo step that marks the drawing changed.
    beforeChange();
    // Ownership passes to the tree here; shape stays usable as a plain pointer.
    made.release();
    addChild(shape);
    // The box is built anew from the points that remain, because moveInsert has also grown it by
    // every position the pointer merely passed through.
    resetCollectedBox();
    for (const QPointF &point : std::as_const(m_collected))
        growCollectedBox(point);
    placeCollected(*shape, m_collected, collectedBox(), vertexCount);
    finishVertexShape(shape);
    setState(state() & ~kMouseDown);
    m_insertFlags &= ~kInsertFlag;
    resetCollectedBox();
}

// Shared end of the vertex and freehand inserts. The points must already be in the shape, since it
// is fitted to them and the collected list is then emptied.
void Root::finishVertexShape(Block *shape)
{
    shape->fitToPoints();
    shape->setEditMode(editMode());
    shape->setState(shape->state() | kFocused);
    shape->invalidateBlock();
    m_collected.clear();
}

void Root::startInsert()
{
    // Relies on the order of the enum: modes after bimInsertImage start nothing here.
    if (m_insertMode > bimInsertImage)
        return;
    setState(state() | kMouseDown);
    m_insertFlags |= kInsertFlag;
    // Removes a template still left from an earlier insert, so that at most one unfinished block
    // hangs in the tree.
    dropTemplate();
    if (m_insertMode == bimInsertBlockClass || m_insertMode == bimInsertImage) {
        std::unique_ptr<Block> made
            = BlockClasses::create(m_insertMode == bimInsertImage ? QStringLiteral("Image") : m_insertClass);
        // The template joins the tree at the press, before any undo step is taken. If the class
        // yields no block, m_template stays null and the release does nothing.
        if (made) {
            m_template = made.release();
            addChild(m_template);
        }
    }
    repaintBand();
}

// --- mouse move -------------------------------------------------------------------------------------------

void Root::mouseMove(ShiftState shift, double x, double y, QPoint pixel)
{
    // Reset first, so that a cursor set later during the same move takes precedence.
    setCursor(crArrow);
    Block *captured = capturedBlock();
    if (!captured) {
        Block *focused = focusedBlock();
        Block *target = (focused && focused != this && isInGripOf(focused, x, y)) ? focused : blockAt(x, y);
        // Only the grips under the pointer stay lit: those of a block it has left go out.
        if (m_gripsHot)
            coolGrips(target);
        m_gripsHot = false;
        if (target && target != this) {
            const QPointF local = target->pageToLocal(QPointF(x, y));
            target->mouseMove(shift, local.x(), local.y(), pixel);
            m_gripsHot = target->hasHotGrip();
        }
        return;
    }
    // The root holds the mouse during a rubber band or an insert, so the blocks under the pointer
    // do not see these moves.
    if (captured == this) {
        if (rubberBandInProgress() || insertInProgress())
            moveInsert(x, y);
        return;
    }
    const QPointF local = captured->pageToLocal(QPointF(x, y));
    captured->mouseMove(shift, local.x(), local.y(), pixel);
    // During a drag the flag can only be raised: no grips are cooled here, so the next free move
    // must still know that some may be lit.
    m_gripsHot = m_gripsHot || captured->hasHotGrip();
}

void Root::mouseLeave()
{
    if (m_gripsHot)
        coolGrips(nullptr);
    m_gripsHot = false;
}

void Root::moveInsert(double x, double y)
{
    const QPointF next(snapValue(x), snapValue(y));
    // Moves that snap to the same point change nothing and cause no repaint.
    if (next == m_current)
        return;
    // Taken before m_current changes: the old band must be repainted too, or its outline would
    // remain when the band shrinks.
    const QRectF oldBox = bandBox();
    m_current = next;
    if (isSplineMode(m_insertMode)) {
        const double step = kFreehandStepPixels * DrawingGlobals::pixelSize();
        // A freehand point is kept only when it is more than the step away on at least one axis.
        // With a pixel size of 0.5 the step is 10: a move by (8, 8) is dropped, one by (11, 0) is
        // kept.
        if (!m_collected.isEmpty()
            && (std::abs(m_collected.last().x() - next.x()) > step
                || std::abs(m_collected.last().y() - next.y()) > step)) {
            m_collected << next;
            growCollectedBox(next);
            invalidateRect(collectedBox());
        }
    } else if (isVertexMode(m_insertMode)) {
        // Moves the loose end only; the vertices fixed by earlier presses stay. The collected box
        // never shrinks meanwhile, so the repaint also covers where the loose end was before.
        if (!m_collected.isEmpty())
            m_collected.last() = next;
        growCollectedBox(next);
        invalidateRect(collectedBox());
    } else {
        invalidateRect(oldBox);
        invalidateRect(bandBox());
    }
}

// --- mouse up ---------------------------------------------------------------------------------------------

void Root::mouseUp(MouseButton button, ShiftState shift, double x, double y, QPoint pixel)
{
    Block *captured = capturedBlock();
    // A captured block gets the release even when the pointer has left it, so it can end its drag.
    Block *target = captured ? captured : blockAt(x, y);
    if (target && target != this) {
        const QPointF local = target->pageToLocal(QPointF(x, y));
        target->mouseUp(button, shift, local.x(), local.y(), pixel);
        return;
    }
    // In the vertex modes a release ends nothing: the shape goes on until a double press.
    if (captured != this || isVertexMode(m_insertMode))
        return;
    releaseInsert(pixel);
}

void Root::releaseInsert(QPoint pixel)
{
    // Both axes must stay under 6 pixels: a press at (100, 100) released at (105, 103) is a click,
    // at (106, 100) a drag.
    const bool click = std::abs(m_pressPixel.x() - pixel.x()) < kClickPixels
        && std::abs(m_pressPixel.y() - pixel.y()) < kClickPixels;
    // A drag that snapped to no extent makes no block either: it would be left at its creation box.
    const QRectF box = bandBox();
    // A level or upright line has a box without height or width and is still valid, so lines are
    // judged by their end points instead.
    const bool empty = click || (m_insertMode != bimInsertLine && (box.width() <= 0 || box.height() <= 0))
        || (m_insertMode == bimInsertLine && m_start == m_current);
    setState(state() & ~kMouseDown);
    switch (m_insertMode) {
    case bimSelect: {
        BlockNotification notification(bnRubberBand, this);
        notification.box = box;
        // Sent while the rubber band flag is still set, and also after a mere click, when the box
        // may have no extent.
        sendNotification(notification);
        m_insertFlags &= ~kRubberBandFlag;
        break;
    }
    case bimInsertLine:
        if (!empty)
            releaseLine();
        break;
    case bimInsertRect:
        if (!empty)
            releaseBox(QStringLiteral("Rect"));
        break;
    case bimInsertEllipse:
        if (!empty)
            releaseBox(QStringLiteral("Ellipse"));
        break;
    case bimInsertRoundRect:
        if (!empty)
            releaseBox(QStringLiteral("RoundRect"));
        break;
    case bimInsertText:
        if (!empty)
            releaseBox(QStringLiteral("TextBlock"));
        break;
    case bimInsertSpline:
    case bimInsertFillSpline:
        // Only a click is refused here: placeCollected copes with a stroke that lies on one
        // horizontal or vertical line.
        if (!click)
            releaseSpline();
        m_collected.clear();
        resetCollectedBox();
        break;
    case bimInsertBlockClass:
        releaseTemplate(empty);
        break;
    case bimInsertImage:
        releaseImage(empty);
        break;
    default:
        break;
    }
    m_insertFlags &= ~kInsertFlag;
    // Clears away the preview, also when no block was made.
    invalidateRect(box);
}

void Root::releaseLine()
{
    beforeChange();
    auto *line = new Line;
    addChild(line);
    // The line is moved to its start first, so that pageToLocal converts the end point with the
    // line already in place. Its creation size is kept until movePoint sets the end.
    line->setBlockBounds(false, m_start.x(), m_start.y(), line->width(), line->height(), 0);
    const QPointF end = line->pageToLocal(m_current);
    line->movePoint(line->findPoint(QStringLiteral("end")), end.x(), end.y());
    line->setState(line->state() | kFocused);
}

void Root::releaseBox(const QString &className)
{
    // Comes before the block joins the tree, so the undo state does not contain it.
    beforeChange();
    Block *block = BlockClasses::create(className).release();
    addChild(block);
    const QRectF box = bandBox();
    block->setBlockBounds(false, box.left(), box.top(), box.width(), box.height(), 0);
    block->setState(block->state() | kFocused);
}

void Root::releaseSpline()
{
    beforeChange();
    const QString className = m_insertMode == bimInsertSpline ? QStringLiteral("Spline") : QStringLiteral("FillSpline");
    auto *shape = dynamic_cast<VertexShape *>(BlockClasses::create(className).release());
    addChild(shape);
    placeCollected(*shape, m_collected, collectedBox(), int(m_collected.size()));
    finishVertexShape(shape);
}

// Ends an insert whose block has existed since the press: either the template is removed again, or
// it gets its final bounds and the focus.
void Root::releaseTemplate(bool empty)
{
    if (!m_template)
        return;
    if (empty) {
        dropTemplate();
        return;
    }
    beforeChangeWithoutTemplate();
    const QRectF box = bandBox();
    m_template->setBlockBounds(false, box.left(), box.top(), box.width(), box.height(), 0);
    m_template->setState(m_template->state() | kFocused);
    // The tree keeps the block. Forgetting the pointer is what stops the next startInsert from
    // dropping it as a leftover template.
    m_template = nullptr;
}

void Root::releaseImage(bool empty)
{
    if (!m_template)
        return;
    if (empty) {
        dropTemplate();
        return;
    }
    beforeChangeWithoutTemplate();
    const QRectF box = bandBox();
    m_template->setBlockBounds(false, box.left(), box.top(), box.width(), box.height(), 0);
    m_template->setState(m_template->state() | kFocused);
    // Cleared before the host is asked for the picture: a paint during that call would otherwise
    // still draw the preview and set the template's bounds again.
    m_insertFlags &= ~kInsertFlag;
    BlockNotification notification(bnEditImage, this);
    notification.block = m_template;
    sendNotification(notification);
    auto *image = dynamic_cast<Image *>(m_template);
    // The host supplied no picture, so the block is taken out again.
    if (image && image->image().isNull())
        dropTemplate();
    m_template = nullptr;
}

// The snapshot before the block made at the press is taken without that block, so that undo takes it away.
void Root::beforeChangeWithoutTemplate()
{
    // The held pointer keeps the block alive while it is out of the tree, so m_template stays
    // valid throughout.
    std::unique_ptr<Block> held = removeChild(m_template);
    beforeChange();
    // The base version is called so that the host is not told a second time of the same block.
    Block::addChild(held.release());
}

void Root::dropTemplate()
{
    if (!m_template)
        return;
    // The returned owner is discarded, which destroys the block; the pointer must therefore be
    // cleared right after.
    removeChild(m_template);
    m_template = nullptr;
}

// --- boxes ------------------------------------------------------------------------------------------------

void Root::growCollectedBox(QPointF point)
{
    m_collectedMinX = std::min(m_collectedMinX, point.x());
    m_collectedMinY = std::min(m_collectedMinY, point.y());
    m_collectedMaxX = std::max(m_collectedMaxX, point.x());
    m_collectedMaxY = std::max(m_collectedMaxY, point.y());
}

void Root::resetCollectedBox()
{
    // The box starts inside out, so the first point sets all four sides: (10, 20) gives a minimum
    // and maximum of (10, 20). This holds for coordinates within plus or minus kFarCoordinate.
    m_collectedMinX = m_collectedMinY = kFarCoordinate;
    m_collectedMaxX = m_collectedMaxY = -kFarCoordinate;
}

QRectF Root::collectedBox() const
{
    return QRectF(QPointF(m_collectedMinX, m_collectedMinY), QPointF(m_collectedMaxX, m_collectedMaxY));
}

QRectF Root::bandBox() const
{
    // Normalized because a drag may run up or to the left: from (50, 40) to (10, 20) gives a box
    // at (10, 20) of 40 by 20.
    return QRectF(m_start, m_current).normalized();
}

void Root::repaintBand()
{
    invalidateRect(bandBox());
}

// --- painting ---------------------------------------------------------------------------------------------

void Root::paint(QPainter &painter)
{
    // Later children are painted over earlier ones; selection, rubber band and preview follow so
    // that they lie on top.
    for (int index = 0; index < childCount(); ++index)
        child(index)->paint(painter);
    // Selection outlines show in the edit state only. It is set and cleared on the root and every block follows,
    // so outside it the two walks through the whole tree would find nothing to draw.
    if (hasState(kEditing)) {
        BlockNotification selection(bnDrawSelection, this);
        selection.graphics = &painter;
        sendNotification(selection);
        Block *focused = focusedBlock();
        if (focused && focused != this)
            focused->drawSelection(painter);
    }
    if (rubberBandInProgress()) {
        painter.setPen(previewPen(kRubberBandColor));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bandBox());
    }
    if (insertInProgress())
        paintInsertPreview(painter);
}

void Root::paintInsertPreview(QPainter &painter)
{
    painter.setPen(previewPen(kInsertPreviewColor));
    painter.setBrush(Qt::NoBrush);
    const QRectF box = bandBox();
    switch (m_insertMode) {
    case bimInsertLine:
        painter.drawLine(m_start, m_current);
        break;
    case bimInsertRect:
    case bimInsertRoundRect:
    case bimInsertText:
        painter.drawRect(box);
        break;
    case bimInsertEllipse:
        painter.drawEllipse(box);
        break;
    case bimInsertPolygon:
    case bimInsertPolyline:
        painter.drawPath(CurvePaths::lines(m_collected, m_insertMode == bimInsertPolygon));
        break;
    case bimInsertSpline:
    case bimInsertFillSpline:
        // A curve needs two points; right after the press there is only one.
        if (m_collected.size() >= 2)
            painter.drawPath(
                CurvePaths::cardinal(m_collected, CurvePaths::kSplineTension, m_insertMode == bimInsertFillSpline));
        break;
    case bimInsertBezier:
    case bimInsertFillBezier: {
        // The straight lines show all the collected points, while the curve covers only the prefix
        // that forms complete segments and is left out when there is none.
        painter.drawPath(CurvePaths::lines(m_collected, false));
        if (const auto curve
            = CurvePaths::polyBezier(CurvePaths::bezierPrefix(m_collected), m_insertMode == bimInsertFillBezier))
            painter.drawPath(*curve);
        break;
    }
    case bimInsertBlockClass:
    case bimInsertImage:
        painter.drawRect(box);
        if (m_template) {
            // The template follows the band here, at painting, since moveInsert only marks the
            // areas for repaint.
            m_template->setBlockBounds(false, box.left(), box.top(), box.width(), box.height(), 0);
            m_template->paint(painter);
        }
        break;
    default:
        break;
    }
}

} // namespace drawing
