// PaintCanvas: tools, placement and undo of the paint canvas.
#include "paintcanvas.h"

#include <QRandomGenerator>
#include <cmath>

// Applies mouse-driven tools to one picture and tracks where that picture lies in the view. View
// points become picture pixels through the offset and scale, and the current tool then works on
// those pixels. A stroke runs from mouseDown through mouseMove to mouseUp, with the undo step
// saved before its first mark. Changes of scale, view size or scroll go through UpdateOffsets, so
// the mapping matches what is shown.
PaintCanvas::PaintCanvas()
    : m_random([](int bound) { return int(QRandomGenerator::global()->bounded(bound)); })
{
    UpdateBrush();
}

void PaintCanvas::setPicture(const QImage &picture)
{
    const QSize oldSize = m_picture.size();
    m_picture = picture.convertToFormat(QImage::Format_ARGB32);
    // A picture of the same size keeps the current scroll position; only a new size centres the
    // view again.
    if (m_picture.size() != oldSize)
        CenterOn(m_picture.width() / 2, m_picture.height() / 2);
    else
        repaint();
}

void PaintCanvas::loaded()
{
    CenterOn(m_picture.width() / 2, m_picture.height() / 2);
}

void PaintCanvas::setScale(double scale)
{
    // The scale must stay above 0 because pictureAt divides by it.
    if (scale <= 0 || scale == m_scale)
        return;
    m_scale = scale;
    UpdateOffsets();
}

void PaintCanvas::setViewSize(QSize size)
{
    m_viewSize = size;
    UpdateOffsets();
}

QSize PaintCanvas::onScreenSize() const
{
    return QSize(int(m_picture.width() * m_scale), int(m_picture.height() * m_scale));
}

void PaintCanvas::ScrollBy(int dx, int dy)
{
    m_scroll += QPoint(dx, dy);
    UpdateOffsets();
}

void PaintCanvas::ScrollTo(int x, int y)
{
    m_scroll = QPoint(x, y);
    UpdateOffsets();
}

void PaintCanvas::CenterOn(int x, int y)
{
    // Puts the picture point in the middle of the view: x 100 at scale 2 in a view 300 wide
    // scrolls to 200 - 150 = 50.
    m_scroll = QPoint(int(std::trunc(x * m_scale - m_viewSize.width() / 2.0)),
        int(std::trunc(y * m_scale - m_viewSize.height() / 2.0)));
    UpdateOffsets();
}

QPoint PaintCanvas::offsetIn(QSize view) const
{
    const QSize shown = onScreenSize();
    // Each axis is decided alone. A picture shown 200 wide in a view of 300 is centred at 50 and
    // its scroll ignored; one shown 500 wide and scrolled by 120 starts at -120.
    return QPoint(shown.width() < view.width() ? (view.width() - shown.width()) / 2 : -m_scroll.x(),
        shown.height() < view.height() ? (view.height() - shown.height()) / 2 : -m_scroll.y());
}

void PaintCanvas::UpdateOffsets()
{
    m_offset = offsetIn(m_viewSize);
    repaint();
}

QPoint PaintCanvas::pictureAt(QPoint viewPoint) const
{
    // Reverses the placement: with an offset of 50 and a scale of 2, view x 70 is picture column
    // 10.
    return QPoint(int(std::trunc((viewPoint.x() - m_offset.x()) / m_scale)),
        int(std::trunc((viewPoint.y() - m_offset.y()) / m_scale)));
}

void PaintCanvas::UpdateBrush()
{
    BrushSize = std::max(BrushSize, 1);
    // The nib holds size and colour as they are now, so this must run again after either changes
    // for the brush to follow.
    m_nib = PaintOps::makeNib(BrushSize, PaintColor);
}

bool PaintCanvas::savesUndo(int tool)
{
    // These are the tools after which applyTool calls painted().
    return tool == ToolPen || tool == ToolEraser || tool == ToolBrush || tool == ToolSpray || tool == ToolFill
        || tool == ToolStamp;
}

void PaintCanvas::mouseDown(Qt::MouseButton button, QPoint viewPoint)
{
    m_lastMouse = viewPoint;
    m_buttonDown = true;
    m_lastPicture = pictureAt(viewPoint);
    m_hasLastPicture = true;
    m_selectionAnchor = m_lastPicture;
    if (Tool == ToolSelect && button == Qt::LeftButton)
        grabSelection(viewPoint);
    if (Tool == ToolSelect || button != Qt::LeftButton)
        return;
    // Saved once per press and before the first mark, so one undo takes back the whole stroke.
    if (savesUndo(Tool) && !ViewOnly)
        SaveUndo();
    // Runs the tool at the pressed point, so a click without movement already paints.
    mouseMove(Qt::LeftButton, viewPoint);
}

void PaintCanvas::mouseMove(Qt::MouseButtons buttons, QPoint viewPoint)
{
    if (!m_buttonDown || !(buttons & Qt::LeftButton))
        return;
    if (Tool == ToolSelect)
        dragSelection(viewPoint);
    if (Tool == ToolPan) {
        // Dragging from x 100 to 110 gives -10; the scroll shrinks by that much and the picture
        // follows the mouse.
        const QPoint moved = m_lastMouse - viewPoint;
        m_lastMouse = viewPoint;
        ScrollBy(moved.x(), moved.y());
    }
    // Mapped after the pan step, since ScrollBy may have moved the offset.
    const QPoint at = pictureAt(viewPoint);
    applyTool(at);
    // Using another tool hides the selection but keeps its rectangle.
    if (Tool != ToolSelect && m_selectionVisible)
        setSelection(m_selection, false);
    // Updated after the tool has run, because the pen draws from the previous point to this one.
    m_lastPicture = at;
}

// Corners clockwise from the top-left, then the middles of the top, right, bottom and left edges.
const int PaintCanvas::HandleEdges[8] = { EdgeLeft | EdgeTop, EdgeRight | EdgeTop, EdgeRight | EdgeBottom,
    EdgeLeft | EdgeBottom, EdgeTop, EdgeRight, EdgeBottom, EdgeLeft };

QRectF PaintCanvas::selectionInView() const
{
    return QRectF(QPointF(m_offset) + QPointF(m_selection.topLeft()) * m_scale, QSizeF(m_selection.size()) * m_scale);
}

std::vector<QPointF> PaintCanvas::selectionHandles() const
{
    const QRectF band = selectionInView();
    const QPointF middle = band.center();
    // The order must match HandleEdges, which grabSelection reads with the same index.
    return { band.topLeft(), band.topRight(), band.bottomRight(), band.bottomLeft(), QPointF(middle.x(), band.top()),
        QPointF(band.right(), middle.y()), QPointF(middle.x(), band.bottom()), QPointF(band.left(), middle.y()) };
}

void PaintCanvas::grabSelection(QPoint viewPoint)
{
    m_grabbedEdges = 0;
    m_movingSelection = false;
    // Drags are worked out from this starting rectangle, not from the last step, so movements do
    // not add up twice.
    m_grabbedSelection = m_selection;
    if (!m_selectionVisible)
        return;
    const std::vector<QPointF> handles = selectionHandles();
    for (size_t index = 0; index < handles.size(); ++index) {
        const QPointF distance = QPointF(viewPoint) - handles[index];
        // Handles are tested before the inside of the band, so a press where both apply resizes
        // instead of moving.
        if (std::abs(distance.x()) <= HandleSide / 2 + 1 && std::abs(distance.y()) <= HandleSide / 2 + 1) {
            m_grabbedEdges = HandleEdges[index];
            return;
        }
    }
    m_movingSelection = selectionInView().contains(QPointF(viewPoint));
}

void PaintCanvas::dragSelection(QPoint viewPoint)
{
    const QPoint at = pictureAt(viewPoint);
    if (m_movingSelection) {
        setSelection(m_grabbedSelection.translated(at - m_selectionAnchor), true);
        return;
    }
    if (!m_grabbedEdges) {
        setSelection(QRect(m_selectionAnchor, at).normalized(), true);
        return;
    }
    // The rectangle's far side stays where it is, the grabbed edges follow the mouse.
    QRect resized = m_grabbedSelection;
    if (m_grabbedEdges & EdgeLeft)
        resized.setLeft(at.x());
    if (m_grabbedEdges & EdgeTop)
        resized.setTop(at.y());
    if (m_grabbedEdges & EdgeRight)
        resized.setRight(at.x());
    if (m_grabbedEdges & EdgeBottom)
        resized.setBottom(at.y());
    // An edge dragged past its opposite side would leave a negative size; normalizing swaps the
    // sides.
    setSelection(resized.normalized(), true);
}

void PaintCanvas::mouseUp()
{
    m_lastPicture = QPoint(-1, -1);
    m_hasLastPicture = false;
    m_buttonDown = false;
}

void PaintCanvas::applyTool(QPoint at)
{
    // Stops the picker as well as the painting tools; panning and selecting happen in mouseMove
    // and still work.
    if (ViewOnly)
        return;
    switch (Tool) {
    case ToolEraser:
        PaintOps::eraseSquare(m_picture, at.x(), at.y(), EraserSize, EraseColor);
        break;
    case ToolSpray:
        PaintOps::spray(m_picture, at.x(), at.y(), SpraySize, PaintColor, m_random);
        break;
    case ToolBrush:
        // Centres the nib on the point: size 5 at column 10 starts at column 8.
        PaintOps::blend(m_picture, m_nib, at.x() - BrushSize / 2, at.y() - BrushSize / 2);
        break;
    case ToolStamp:
        // The stamp keeps its own bitmap and takes only the alpha of PaintColor.
        PaintOps::blend(
            m_picture, StampBitmap, at.x() - StampSize / 2, at.y() - StampSize / 2, alphaComponent(PaintColor));
        break;
    case ToolPen:
        // A stroke starts at the pressed point; points at or left of column 0 belong to the stroke like any other.
        PaintOps::penLine(m_picture, m_hasLastPicture ? m_lastPicture : at, at, PaintColor);
        break;
    case ToolFill:
        PaintOps::floodFill(m_picture, at.x(), at.y(), PaintColor);
        break;
    case ToolPicker:
        pickColor(at);
        // Leaves before painted(), so picking a colour does not set Modified.
        return;
    default:
        return;
    }
    painted();
}

void PaintCanvas::pickColor(QPoint at)
{
    PaintColor = PaintOps::pixelAt(m_picture, at.x(), at.y());
    // The nib still has the old colour until it is rebuilt, so this comes before the callbacks.
    UpdateBrush();
    if (OnColorPicked)
        OnColorPicked();
    if (OnPaintChange)
        OnPaintChange();
}

void PaintCanvas::painted()
{
    repaint();
    Modified = true;
    if (OnPaintChange)
        OnPaintChange();
}

void PaintCanvas::repaint()
{
    if (onRepaint)
        onRepaint();
}

void PaintCanvas::setSelection(const QRect &selection, bool visible)
{
    m_selection = selection;
    m_selectionVisible = visible;
    repaint();
}

bool PaintCanvas::Undo()
{
    // When the history has no step to give, the caller gets false and no repaint is asked for.
    if (!m_history.Undo(m_picture))
        return false;
    repaint();
    return true;
}

bool PaintCanvas::Redo()
{
    if (!m_history.Redo(m_picture))
        return false;
    repaint();
    return true;
}
