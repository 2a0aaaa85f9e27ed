// SunkenFrame: the themed two-pixel frame, background and corner square of the wrapped list, grid and text controls.
#include "ui/sunkenframe.h"

#include "ui/drawroutines.h"
#include "ui/rangebarscrollbar.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>

SunkenFrame::SunkenFrame(QAbstractScrollArea *area, const SunkenFrameLook &look, ThemedColor color)
    : QObject(area)
    , m_area(area)
    , m_look(look)
    , m_color(color)
{
    installRangeBars(area);
    applyCorner();
    // The view's content is drawn over the colour that the filter fills in.
    area->viewport()->setAutoFillBackground(false);
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    applyFrameWidth();
}

void SunkenFrame::setColor(ThemedColor color)
{
    m_color = color;
    m_area->update();
    m_area->viewport()->update();
}

void SunkenFrame::setBorder(bool border)
{
    m_border = border;
    applyFrameWidth();
}

void SunkenFrame::setLook(const SunkenFrameLook &look)
{
    m_look = look;
    applyCorner();
    applyFrameWidth();
}

void SunkenFrame::applyCorner()
{
    QWidget *old = m_area->cornerWidget();
    if (auto *square = qobject_cast<CornerSquare *>(old); square && m_look.corner) {
        square->setColor(*m_look.corner);
        return;
    }
    // The scroll area keeps a corner widget's place whenever one bar shows.
    m_area->setCornerWidget(m_look.corner ? new CornerSquare(*m_look.corner) : nullptr);
    if (old)
        old->deleteLater();
}

void SunkenFrame::applyFrameWidth()
{
    // A plain panel's frame is exactly its line width wide, which is what the border's painting needs.
    m_area->setFrameStyle(m_border ? QFrame::Panel | QFrame::Plain : QFrame::NoFrame);
    m_area->setLineWidth(LineWidth + (m_look.colorBand ? BandWidth : 0));
    m_area->update();
}

void SunkenFrame::paintFrame(QPainter &painter, const QRect &rect, const SunkenFrameLook &look, const QColor &band)
{
    Frame3DLines(painter, rect, colorToQColor(ThemeColors.BtnShadow), colorToQColor(ThemeColors.BtnHighlight));
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    Frame3DLines(painter, inner, look.innerUpperLeft.toQColor(), look.innerLowerRight.toQColor());
    if (!look.colorBand)
        return;
    for (int ring = 1; ring <= BandWidth; ++ring)
        Frame3DLines(painter, inner.adjusted(ring, ring, -ring, -ring), band, band);
}

bool SunkenFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return false;
    if (watched == m_area->viewport()) {
        QPainter painter(m_area->viewport());
        painter.fillRect(m_area->viewport()->rect(), m_color.toQColor());
        return false; // the view paints its content next
    }
    if (watched == m_area) {
        if (m_border) {
            QPainter painter(m_area);
            paintFrame(painter, m_area->rect(), m_look, m_color.toQColor());
        }
        return true; // in place of the style's frame
    }
    return false;
}

CornerSquare::CornerSquare(ThemedColor color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CornerSquare::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color.toQColor());
}
