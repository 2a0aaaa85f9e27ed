// TzarnBevel: a line, box or frame in the theme's shadow and highlight, lowered or raised.
#include "ui/zarnbevel.h"

#include "ui/drawroutines.h"
#include "ui/themecolors.h"

#include <QPainter>

namespace {

// Draws lines, a box or a frame from two theme colours read afresh at each paint. The setters
// record a shape or style and ask for a repaint only when the value really changes. paintEvent
// turns the style into an order of the two colours, then the shape into the rectangles to draw.
constexpr QSize InitialSize(50, 50);

} // namespace

TzarnBevel::TzarnBevel(QWidget *parent)
    : QWidget(parent)
{
    resize(InitialSize);
}

void TzarnBevel::setShape(TBevelShape shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    update();
}

void TzarnBevel::setStyle(TBevelStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    update();
}

void TzarnBevel::paintEvent(QPaintEvent *)
{
    QColor first = colorToQColor(ThemeColors.BtnShadow);
    QColor second = colorToQColor(ThemeColors.BtnHighlight);
    // Swapping once here lets the shapes below be written for the lowered style alone.
    if (m_style == TBevelStyle::bsRaised)
        std::swap(first, second);
    QPainter painter(this);
    const int w = width(), h = height();
    switch (m_shape) {
    case TBevelShape::bsBox:
        Frame3DLines(painter, rect(), first, second);
        break;
    case TBevelShape::bsFrame:
        // The second colour goes down first and the first colour over it: in a 50 by 50 widget the
        // two rectangles span 1 to 49 and 0 to 48.
        Frame3DLines(painter, QRect(1, 1, w - 1, h - 1), second, second);
        Frame3DLines(painter, QRect(0, 0, w - 1, h - 1), first, first);
        break;
    case TBevelShape::bsTopLine:
        painter.fillRect(QRect(0, 0, w, 1), first);
        painter.fillRect(QRect(0, 1, w, 1), second);
        break;
    case TBevelShape::bsBottomLine:
        painter.fillRect(QRect(0, h - 2, w, 1), first);
        painter.fillRect(QRect(0, h - 1, w, 1), second);
        break;
    case TBevelShape::bsLeftLine:
        painter.fillRect(QRect(0, 0, 1, h), first);
        painter.fillRect(QRect(1, 0, 1, h), second);
        break;
    case TBevelShape::bsRightLine:
        painter.fillRect(QRect(w - 2, 0, 1, h), first);
        painter.fillRect(QRect(w - 1, 0, 1, h), second);
        break;
    case TBevelShape::bsSpacer:
        break;
    }
}
