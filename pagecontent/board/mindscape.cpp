// TMindscape: the notebook board's widget.
#include "pagecontent/board/mindscape.h"

#include "pagecontent/board/boardexport.h"
#include "pagecontent/board/boardpainter.h"
#include "ui/controlsbuild.h"
#include "ui/rangebar.h"
#include "ui/rangebartheme.h"
#include "ui/themecolors.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>

// Shows the board and turns widget events into calls on the model. Before painting, presses and
// moves, syncView copies the widget's size, bar positions and focus into the model, which works in
// board points. The model answers through signals: repaintNeeded only repaints, while
// viewUpdateNeeded runs UpdateView, which also recomputes the extent and resets the bars.
// m_updatingBars is true while code here moves the bars, so those changes are neither repainted
// one by one nor reported as scrolling. The model and both bars are children of the widget, so Qt
// deletes them with it.
TMindscape::TMindscape(QWidget *parent)
    : QWidget(parent)
    , m_board(new MindscapeModel(this))
    , m_horizontalBar(new TRangeBar(this))
    , m_verticalBar(new TRangeBar(this))
{
    setObjectName(QStringLiteral("MINDSCAPEOBJ"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and the cursor would not
    // change over a card's edge.
    setMouseTracking(true);
    // Qt no longer clears the background first, so paintEvent has to cover the whole widget; it
    // draws a buffer of the widget's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_horizontalBar->setKind(Qt::Horizontal);
    m_verticalBar->setKind(Qt::Vertical);
    for (TRangeBar *bar : { m_horizontalBar, m_verticalBar }) {
        bar->setBorderStyle(RangeBarBorder::None);
        bar->setStyle(rbsDefault);
        connect(bar, &TRangeBar::userChanged, this, &TMindscape::userScrolled);
        // A position set any other way (the wheel over a bar) is shown too; only the user's changes report a scroll.
        connect(bar, &TRangeBar::changed, this, [this] {
            if (!m_updatingBars)
                update();
        });
    }
    m_horizontalBar->setFixedHeight(BarThickness);
    m_verticalBar->setFixedWidth(BarThickness);
    connect(m_board, &MindscapeModel::repaintNeeded, this, qOverload<>(&QWidget::update));
    connect(m_board, &MindscapeModel::viewUpdateNeeded, this, &TMindscape::UpdateView);
    connect(m_board, &MindscapeModel::modified, this, &TMindscape::modified);
    connect(m_board, &MindscapeModel::doubleClicked, this, &TMindscape::doubleClicked);
    connect(m_board, &MindscapeModel::focusedCellChanged, this, &TMindscape::focusedCellChanged);
    UpdateScrollBars();
}

TmmObjectBase *TMindscape::AddCell(int x, int y)
{
    // The model centres a card (x of -1) from ViewSize, so that must be current. Nothing is
    // repainted here: callers follow with UpdateView.
    syncView();
    return m_board->AddCell(x, y);
}

void TMindscape::Clear()
{
    m_board->Clear();
}

void TMindscape::ArrangeCells()
{
    syncView();
    m_board->ArrangeCells();
}

void TMindscape::UpdateView()
{
    update();
    // Refreshes the stored ExtentWidth and ExtentHeight. The bars do not depend on it, since
    // ScrollExtent measures the cards itself.
    m_board->ComputeExtent();
    UpdateScrollBars();
}

void TMindscape::setBar(TRangeBar &bar, int extent, int viewLength)
{
    if (bar.Style() != themedRangeBarStyle())
        bar.setStyle(themedRangeBarStyle());
    RangeBarColorSettings colours = bar.colors();
    colours.BorderColor = ThemeColors.BtnShadow;
    colours.ButtonColor = colours.Color = colours.HandleColor = colours.ShadowColor = ThemeColors.BtnFace;
    colours.HighLightColor = ThemeColors.BtnHighlight;
    bar.setColors(colours);
    // In a view 800 high, cards that give an extent of 600 leave the bar at 0 and disabled, while
    // an extent of 900 gives range 900 and increment 800. An extent equal to the view still
    // enables the bar.
    if (extent < viewLength) {
        bar.setPosition(0);
        bar.setRange(0);
        bar.setIncrement(1);
        bar.setEnabled(false);
    } else {
        bar.setRange(extent);
        bar.setIncrement(viewLength);
        bar.setEnabled(true);
    }
    // The reader's board shows a bar only when it can scroll.
    if (isReaderBuild())
        bar.setVisible(bar.isEnabled());
}

void TMindscape::UpdateScrollBars()
{
    const QScopedValueRollback updating(m_updatingBars, true);
    const QSize extent = m_board->ScrollExtent();
    setBar(*m_verticalBar, extent.height(), height());
    setBar(*m_horizontalBar, extent.width(), width());
    // Must follow both setBar calls: they may have shown or hidden a bar, and placeReaderBars
    // sizes the other bar and the corner from that.
    if (isReaderBuild())
        placeBars();
    // setBar may have put a position back to 0, so the model's ScrollOffset is refreshed.
    syncView();
}

void TMindscape::ScrollTo(QPoint offset)
{
    {
        const QScopedValueRollback updating(m_updatingBars, true);
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow. With range 900, a request for 1200 ends at 900.
        m_horizontalBar->setPosition(float(std::clamp(offset.x(), 0, std::max(0, m_horizontalBar->Range()))));
        m_verticalBar->setPosition(float(std::clamp(offset.y(), 0, std::max(0, m_verticalBar->Range()))));
    }
    syncView();
    update();
}

BoardExportResult TMindscape::ExportCanvas(int kind, const QString &fileName)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const BoardExportResult result = ::ExportCanvas(*m_board, kind, fileName);
    QGuiApplication::restoreOverrideCursor();
    {
        const QScopedValueRollback updating(m_updatingBars, true);
        m_horizontalBar->setPosition(0);
        m_verticalBar->setPosition(0);
    }
    // The guarded bar changes above triggered no repaint, so this brings the model and the screen
    // back to the origin.
    UpdateView();
    return result;
}

QPoint TMindscape::boardPoint(QPoint viewPoint) const
{
    return viewPoint + QPoint(m_horizontalBar->PositionAsInteger(), m_verticalBar->PositionAsInteger());
}

void TMindscape::syncView()
{
    m_board->ViewSize = size();
    m_board->ScrollOffset = boardPoint(QPoint(0, 0));
    m_board->HasFocus = hasFocus();
}

void TMindscape::userScrolled()
{
    // Bars moved by setBar, ScrollTo or ExportCanvas end here, so scrolled() stands for the user's
    // own scrolling.
    if (m_updatingBars)
        return;
    update();
    emit scrolled();
}

void TMindscape::paintEvent(QPaintEvent *)
{
    syncView();
    if (m_buffer.size() != size())
        m_buffer = QImage(size(), QImage::Format_ARGB32);
    BoardPainter(*m_board).PaintBoard(m_buffer, true);
    QPainter painter(this);
    painter.drawImage(0, 0, m_buffer);
}

void TMindscape::placeBars()
{
    if (isReaderBuild()) {
        placeReaderBars();
        return;
    }
    // In a 400 x 300 widget the vertical bar covers rows 1 to 282 and the horizontal bar starts at
    // row 283, so they do not overlap.
    m_verticalBar->setGeometry(width() - BarThickness, 1, BarThickness, height() - m_horizontalBar->height() - 2);
    m_horizontalBar->setGeometry(
        1, height() - m_horizontalBar->height() - 1, width() - m_verticalBar->width() - 2, BarThickness);
}

// Each bar leaves the other's room only while the other shows; the corner between two shown bars is painted.
void TMindscape::placeReaderBars()
{
    // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
    // window is not yet shown.
    const bool vertical = !m_verticalBar->isHidden();
    const bool horizontal = !m_horizontalBar->isHidden();
    m_verticalBar->setGeometry(width() - BarThickness, 1, BarThickness, height() - (horizontal ? BarThickness : 0) - 2);
    m_horizontalBar->setGeometry(1, height() - BarThickness, width() - (vertical ? BarThickness : 0) - 2, BarThickness);
    m_board->BarCorner = vertical && horizontal
        ? QRect(QPoint(m_verticalBar->x(), m_horizontalBar->y()), QPoint(width() - 1, height() - 1))
        : QRect();
}

void TMindscape::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // ArrangeCells wraps its rows at ViewSize, so the new size must reach the model first.
    syncView();
    if (m_board->AutoArrange) {
        m_board->ArrangeCells();
        update();
        m_board->ComputeExtent();
    }
    // Outside the reader build, UpdateScrollBars does not place the bars, so they follow the
    // widget's size only through this call.
    placeBars();
    UpdateScrollBars();
}

void TMindscape::mousePressEvent(QMouseEvent *event)
{
    // Focus is taken before syncView so that the model gets the new focus state.
    setFocus(Qt::MouseFocusReason);
    syncView();
    m_board->MouseDown(boardPoint(event->position().toPoint()), event->modifiers());
}

// Qt sends the second press of a quick pair as this event instead of a press, so the model would
// miss it if it were not forwarded.
void TMindscape::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The board tells double clicks itself, from the time between presses.
    mousePressEvent(event);
}

void TMindscape::mouseMoveEvent(QMouseEvent *event)
{
    syncView();
    setCursor(m_board->MouseMove(boardPoint(event->position().toPoint()), event->buttons(), event->modifiers()));
}

void TMindscape::mouseReleaseEvent(QMouseEvent *event)
{
    m_board->MouseUp(boardPoint(event->position().toPoint()));
}

void TMindscape::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // paintEvent copies the new focus state into the model before it paints.
    update();
}

void TMindscape::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
