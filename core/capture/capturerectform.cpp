// TCaptureRectForm: the full-screen form over a frozen picture of the screen on which the user drags the area
// to capture.
#include "core/capture/capturerectform.h"

#include "core/capture/marchingants.h"
#include "platform/clock/clocktimer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

// Covers the screen with its frozen picture and turns a mouse drag into a copied part of that
// picture. A press fixes the start corner, moves rebuild the rectangle, and the release cuts out
// the area and accepts the dialog. A timer shifts the border pattern meanwhile. The mouse and
// timer handlers only change state and ask for repaints; all drawing happens in paintEvent.
TCaptureRectForm::TCaptureRectForm(QImage frozenScreen, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , Timer1(new ClockTimer(100, this))
    , m_frozenScreen(std::move(frozenScreen))
    , m_patternStart(MarchingAnts::PatternStart)
{
    setObjectName(QStringLiteral("CaptureRectForm"));
    setCursor(Qt::CrossCursor);
    // paintEvent fills the whole form with the picture, so Qt can skip clearing the background,
    // which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, m_frozenScreen.width(), m_frozenScreen.height());
    connect(Timer1, &ClockTimer::timeout, this, &TCaptureRectForm::Timer1Timer);
    Timer1->start();
}

void TCaptureRectForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_frozenScreen);
    if (!m_dragging)
        return;
    for (const auto &pixel : MarchingAnts::border(m_rect, m_patternStart)) {
        painter.setPen(pixel.color);
        painter.drawPoint(pixel.point);
    }
}

void TCaptureRectForm::showHint(const QString &text, const QPoint &point)
{
    if (!showHints)
        return;
    m_hint = text;
    QToolTip::showText(mapToGlobal(point), text, this);
}

void TCaptureRectForm::eraseBorder()
{
    // Must run before m_rect changes, or the old border would stay on the screen. The extra pixel
    // on each side gives the repaint a margin.
    update(m_rect.adjusted(-1, -1, 1, 1));
}

void TCaptureRectForm::mousePressEvent(QMouseEvent *event)
{
    FormMouseDown(event->position().toPoint());
}

void TCaptureRectForm::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons().testFlag(Qt::LeftButton))
        FormMouseMove(event->position().toPoint());
}

void TCaptureRectForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FormMouseUp(event->position().toPoint());
}

void TCaptureRectForm::FormMouseDown(const QPoint &point)
{
    showHint(QStringLiteral("%1 x %2 pixels").arg(point.x()).arg(point.y()), point);
    eraseBorder();
    m_start = m_end = point;
    m_rect = QRect(point, QSize(0, 0));
    m_dragging = true;
}

void TCaptureRectForm::FormMouseMove(const QPoint &point)
{
    eraseBorder();
    m_end = point;
    // A QRect made of two points includes both, so the border rectangle is one pixel larger each
    // way than the hint says: from (10, 10) to (30, 25) it is 21 x 16, while the hint shows 20 x
    // 15.
    m_rect = QRect(m_start, m_end).normalized();
    const int width = std::abs(m_end.x() - m_start.x());
    const int height = std::abs(m_end.y() - m_start.y());
    showHint(QStringLiteral("%1 x %2 pixels").arg(width).arg(height), point);
    update(m_rect.adjusted(-1, -1, 1, 1));
}

void TCaptureRectForm::FormMouseUp(const QPoint &point)
{
    m_end = point;
    // The area spans from the smaller corner to the larger one, the larger one left out.
    const QRect area(QPoint(std::min(m_start.x(), m_end.x()), std::min(m_start.y(), m_end.y())),
        QPoint(std::max(m_start.x(), m_end.x()) - 1, std::max(m_start.y(), m_end.y()) - 1));
    // With dragging off, the repaint requested next draws the picture alone and so wipes the
    // border.
    m_dragging = false;
    eraseBorder();
    m_rect = area;
    // From (10, 10) to (30, 25) the area is 20 x 15 pixels. A click gives width and height 0, so
    // the result is a null image, yet the dialog is still accepted.
    if (area.width() >= 1 && area.height() >= 1)
        m_result = m_frozenScreen.copy(area);
    else
        m_result = QImage();
    QToolTip::hideText();
    accept();
}

void TCaptureRectForm::Timer1Timer()
{
    m_patternStart = MarchingAnts::nextStart(m_patternStart);
    if (m_dragging)
        update(m_rect.adjusted(-1, -1, 1, 1));
}
