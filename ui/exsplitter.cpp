// TExSplitter: the splitter with a shrink button that collapses its neighbour panel and restores it.
#include "ui/exsplitter.h"

#include "ui/drawroutines.h"
#include "ui/themecolors.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The button takes this share of the handle's length, in per cent.
constexpr int ButtonLengthPercent = 20;
// The grip of dots starts this far into the button and leaves this much room for the arrows at its end.
constexpr int GripStart = 15;
constexpr int GripReserve = 30;

QColor theme(TColor c)
{
    return colorToQColor(c);
}

void filledTriangle(QPainter &painter, QPoint a, QPoint b, QPoint c)
{
    painter.drawPolygon(QPolygon({ a, b, c }));
}

} // namespace

TExSplitter::TExSplitter(TSplitterAlign align, QWidget *parent)
    : QSplitter(parent)
    , m_align(align)
{
    // Reads m_align through sideways(), so the alignment must already be initialised.
    // Qt::Horizontal puts the panels side by side, with an upright handle between them.
    setOrientation(sideways() ? Qt::Horizontal : Qt::Vertical);
    setHandleWidth(DefaultHandleWidth);
    // Dragging stops at a panel's least size instead of hiding it; collapsing is left to
    // SetShrunk.
    setChildrenCollapsible(false);
}

void TExSplitter::setShrinkButton(bool on)
{
    m_shrinkButton = on;
    if (TExSplitterHandle *h = splitterHandle())
        h->update();
}

// QSplitter calls this for the panels it takes in, so its handles are TExSplitterHandle objects,
// which the cast in splitterHandle() relies on.
QSplitterHandle *TExSplitter::createHandle()
{
    return new TExSplitterHandle(orientation(), this);
}

int TExSplitter::neighbourIndex() const
{
    // With fewer than two panels there is nothing to collapse into; callers turn -1 into a null
    // pointer, a zero size or an early return.
    if (count() < 2)
        return -1;
    return m_align == TSplitterAlign::alLeft || m_align == TSplitterAlign::alTop ? 0 : count() - 1;
}

QWidget *TExSplitter::neighbour() const
{
    const int index = neighbourIndex();
    return index < 0 ? nullptr : widget(index);
}

int TExSplitter::neighbourSize() const
{
    const int index = neighbourIndex();
    return index < 0 ? 0 : sizes().at(index);
}

TExSplitterHandle *TExSplitter::splitterHandle() const
{
    const int index = neighbourIndex();
    if (index < 0)
        return nullptr;
    // The handle before the neighbour, or before the panel after a first neighbour.
    return static_cast<TExSplitterHandle *>(handle(index == 0 ? 1 : index));
}

QRect TExSplitter::ButtonRect() const
{
    const TExSplitterHandle *h = splitterHandle();
    return h ? TExSplitterHandle::buttonRectFor(h->size(), sideways()) : QRect();
}

Qt::ArrowType TExSplitter::arrowDirection() const
{
    switch (m_align) {
    case TSplitterAlign::alTop:
        return m_shrunk ? Qt::DownArrow : Qt::UpArrow;
    case TSplitterAlign::alBottom:
        return m_shrunk ? Qt::UpArrow : Qt::DownArrow;
    case TSplitterAlign::alLeft:
        return m_shrunk ? Qt::RightArrow : Qt::LeftArrow;
    case TSplitterAlign::alRight:
        return m_shrunk ? Qt::LeftArrow : Qt::RightArrow;
    }
    return Qt::NoArrow;
}

// Needs a valid neighbour, which callers check first, as the index is used here unchecked.
void TExSplitter::setNeighbourSize(int size)
{
    const int index = neighbourIndex();
    QList<int> all = sizes();
    // The panel on the other side of the handle takes up the difference.
    const int adjacent = index == 0 ? 1 : index - 1;
    // Must run before the neighbour's old size is overwritten. Sizes 200 and 300 with a first
    // neighbour going to 1 become 1 and 499, so the total stays 500.
    all[adjacent] += all[index] - size;
    all[index] = size;
    setSizes(all);
}

void TExSplitter::SetShrunk(bool shrunk)
{
    // Without this return a second collapse would store the collapsed size as the one to give
    // back.
    if (shrunk == m_shrunk)
        return;
    // The state is kept even when there is no neighbour yet; in that case nothing is resized and
    // moved() is not emitted.
    m_shrunk = shrunk;
    if (TExSplitterHandle *h = splitterHandle())
        h->update();
    QWidget *panel = neighbour();
    if (!panel)
        return;
    if (shrunk) {
        m_sizeBeforeCollapse = neighbourSize();
        // The panel may be collapsed below the least size it would otherwise keep.
        m_minimumBeforeCollapse = sideways() ? panel->minimumWidth() : panel->minimumHeight();
        // The minimum has to drop before the resize, since QSplitter holds a non-collapsible panel
        // to its least size.
        if (sideways())
            panel->setMinimumWidth(m_collapsedSize);
        else
            panel->setMinimumHeight(m_collapsedSize);
        setNeighbourSize(m_collapsedSize);
    } else {
        // The old minimum returns before the old size, so the panel is laid out under its usual
        // limit again.
        if (sideways())
            panel->setMinimumWidth(m_minimumBeforeCollapse);
        else
            panel->setMinimumHeight(m_minimumBeforeCollapse);
        setNeighbourSize(m_sizeBeforeCollapse);
    }
    emit moved();
}

void TExSplitter::restore(bool shrunk, int size)
{
    // Opening first makes the stored size apply to an open panel, and makes the later
    // SetShrunk(true) a real change that records size and minimum afresh.
    SetShrunk(false);
    if (size > 0 && neighbour())
        setNeighbourSize(size);
    SetShrunk(shrunk);
    // Before the first layout the neighbour's size is not yet its own; the stored size is what a click restores.
    if (shrunk && size > 0)
        m_sizeBeforeCollapse = size;
}

TExSplitterHandle::TExSplitterHandle(Qt::Orientation orientation, TExSplitter *splitter)
    : QSplitterHandle(orientation, splitter)
{
    // Moves must arrive with no button held, or the cursor could not change while hovering over
    // the shrink button.
    setMouseTracking(true);
}

// The corner points are inclusive. A sideways handle of 6 x 400 gives c = 80 and a button over
// columns 1..4 and rows 320..397.
QRect TExSplitterHandle::buttonRectFor(QSize handleSize, bool sideways)
{
    const int w = handleSize.width(), h = handleSize.height();
    if (sideways) {
        const int c = h * ButtonLengthPercent / 100;
        return QRect(QPoint(1, h - c), QPoint(w - 2, h - 3));
    }
    const int c = w * ButtonLengthPercent / 100;
    return QRect(QPoint(w - c, 1), QPoint(w - 3, h - 2));
}

bool TExSplitterHandle::onButton(QPoint at) const
{
    const QRect button = owner()->ButtonRect();
    return button
        .adjusted(
            -TExSplitter::ButtonSlack, -TExSplitter::ButtonSlack, TExSplitter::ButtonSlack, TExSplitter::ButtonSlack)
        .contains(at);
}

void TExSplitterHandle::mousePressEvent(QMouseEvent *event)
{
    TExSplitter *s = owner();
    // A press on the button toggles and leaves m_dragging false, so the moves and the release that
    // follow never reach QSplitterHandle.
    if (event->button() == Qt::LeftButton && onButton(event->position().toPoint())) {
        s->SetShrunk(!s->Shrunk());
        event->accept();
        return;
    }
    if (s->Shrunk()) {
        event->accept(); // a collapsed panel cannot be dragged open
        return;
    }
    // Taken before the base class starts the drag, so the release can tell a real resize from a
    // plain click.
    m_sizeAtDragStart = s->neighbourSize();
    m_dragging = true;
    QSplitterHandle::mousePressEvent(event);
}

// Swaps the cursor over the button and passes moves on only during a drag.
void TExSplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (onButton(event->position().toPoint())) {
        // Saves the cursor only while it is not yet the arrow; otherwise the next move over the
        // button would replace the saved one with the arrow.
        if (cursor().shape() != Qt::ArrowCursor) {
            m_cursorBeforeButton = cursor();
            setCursor(Qt::ArrowCursor);
        }
    } else if (!owner()->Shrunk() && m_cursorBeforeButton) {
        setCursor(*m_cursorBeforeButton);
        m_cursorBeforeButton.reset();
    }
    if (m_dragging)
        QSplitterHandle::mouseMoveEvent(event);
}

void TExSplitterHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->accept();
        return;
    }
    QSplitterHandle::mouseReleaseEvent(event);
    m_dragging = false;
    TExSplitter *s = owner();
    // A collapsed handle starts no drag, so this holds only when the state changed while the drag
    // was running. The flag is cleared directly because SetShrunk(false) would replace the dragged
    // size with the remembered one.
    if (s->neighbourSize() != m_sizeAtDragStart && s->Shrunk()) {
        s->m_shrunk = false;
        update();
    }
}

void TExSplitterHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme(ThemeColors.BtnFace));
    if (owner()->ShrinkButton())
        paintButton(painter);
}

void TExSplitterHandle::paintButton(QPainter &painter) const
{
    // Growing by one pixel undoes the inset, so the gradient spans the handle's full thickness:
    // columns 1..4 become 0..5.
    const QRect r = owner()->ButtonRect().adjusted(-1, -1, 1, 1);
    const bool sideways = owner()->sideways();
    FillGradient(painter, r, theme(ThemeColors.BtnHighlight), theme(ThemeColors.BtnFaceShade),
        sideways ? GradientDirection::Horizontal : GradientDirection::Vertical);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width 0 is cosmetic, drawing one device pixel wide whatever the painter's scale.
    painter.setPen(QPen(theme(ThemeColors.BtnShadow), 0));
    painter.setBrush(theme(ThemeColors.BtnShadow));
    if (sideways)
        paintArrowsAlong(painter, r);
    else
        paintArrowsAcross(painter, r);
}

// A top or bottom splitter: arrows at both ends of a horizontal button, dots between them.
void TExSplitterHandle::paintArrowsAcross(QPainter &painter, const QRect &r) const
{
    // Here right and bottom lie one past the last pixel.
    const int left = r.x(), right = r.x() + r.width(), top = r.y(), bottom = r.y() + r.height();
    const int cy = (top + bottom) / 2;
    const bool up = owner()->arrowDirection() == Qt::UpArrow;
    // The base lies on the side away from the tip: with cy = 3 an up arrow has its base at 4 and
    // its tip at 2, a down arrow the reverse.
    const int base = up ? cy + 1 : cy - 1;
    const int tip = up ? cy - 1 : cy + 1;
    filledTriangle(painter, { left + 4, base }, { left + 6, tip }, { left + 8, base });
    filledTriangle(painter, { right - 4, base }, { right - 6, tip }, { right - 8, base });
    // A button 80 wide gives 50 / 3 = 16, so 17 dots at offsets 15 to 63. Below 28 the quotient is
    // negative and no dot is drawn.
    for (int i = 0; i <= (r.width() - GripReserve) / 3; ++i) {
        const int x = left + GripStart + 3 * i;
        painter.fillRect(QRect(x, cy - 1, 1, 1), theme(ThemeColors.BtnHighlight));
        painter.fillRect(QRect(x, cy, 1, 1), theme(ThemeColors.BtnShadow));
        painter.fillRect(QRect(x, cy + 1, 1, 1), theme(ThemeColors.DkShadow3D));
    }
}

// A left or right splitter: arrows at both ends of a vertical button, dots between them.
void TExSplitterHandle::paintArrowsAlong(QPainter &painter, const QRect &r) const
{
    const int left = r.x(), right = r.x() + r.width(), top = r.y(), bottom = r.y() + r.height();
    const int cx = (left + right) / 2;
    const bool pointsRight = owner()->arrowDirection() == Qt::RightArrow;
    // The arrow spans cx - 2 to cx, centred on column cx - 1: columns 1 to 3 in a handle 6 wide.
    const int base = pointsRight ? cx - 2 : cx;
    const int tip = pointsRight ? cx : cx - 2;
    filledTriangle(painter, { base, top + 4 }, { tip, top + 6 }, { base, top + 8 });
    filledTriangle(painter, { base, bottom - 4 }, { tip, bottom - 6 }, { base, bottom - 8 });
    // Dots stand two rows apart: a height of 80 gives 26 of them, at offsets 15 to 65. Below a
    // height of 29 there are none.
    for (int n = 0; n <= (r.height() - GripReserve) / 2; ++n) {
        const int y = top + GripStart + 2 * n;
        painter.fillRect(QRect(cx - 2, y, 1, 1), theme(ThemeColors.BtnShadow));
        painter.fillRect(QRect(cx - 1, y, 1, 1), theme(ThemeColors.DkShadow3D));
    }
}
