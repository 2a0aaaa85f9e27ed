// TzarnButton: the push button of own forms; as a combo button it draws its own drop-down face.
#include "ui/zarnbutton.h"

#include "ui/drawroutines.h"
#include "ui/themecolors.h"

#include <QPainter>

namespace {

// Leaves an ordinary button to QPushButton and paints the combo box's button by itself.
// setComboButton chooses between the two and sets focus and hover to match. The combo face is
// built from the back forwards: the bevel, a gradient for the current state, then the triangle at
// the point comboArrowApex gives.
constexpr int HoverLighten = 32;

QColor theme(TColor c)
{
    return colorToQColor(c);
}

} // namespace

TzarnButton::TzarnButton(QWidget *parent)
    : QPushButton(parent)
{
}

TzarnButton::TzarnButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
}

void TzarnButton::setComboButton(bool combo)
{
    m_comboButton = combo;
    // A combo button takes no focus, so a press on it leaves the keyboard with the edit.
    setFocusPolicy(combo ? Qt::NoFocus : Qt::StrongFocus);
    // The face tests underMouse() only while painting; with this attribute Qt repaints when the
    // pointer enters or leaves.
    setAttribute(Qt::WA_Hover, combo);
    update();
}

QPoint TzarnButton::comboArrowApex(const QRect &face, bool pushed)
{
    // A face 15 wide and 17 high has its apex at (7, 7), as 15 / 2 is 7 and 17 / 2 - 1 is 7;
    // pushed, it moves to (8, 8).
    const int x = (face.left() + face.right() + 1) / 2 + (pushed ? 1 : 0);
    const int y = (face.top() + face.bottom() + 1) / 2 - 1 + (pushed ? 1 : 0);
    return QPoint(x, y);
}

void TzarnButton::paintEvent(QPaintEvent *event)
{
    if (!m_comboButton) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    paintComboFace(painter);
}

void TzarnButton::paintComboFace(QPainter &painter) const
{
    const QColor hilite = theme(ThemeColors.BtnHighlight);
    const QColor shade = theme(ThemeColors.BtnFaceShade);
    QRect r = rect();
    DrawBevel(painter, r, theme(ThemeColors.BtnShadow), hilite, true);
    const bool pushed = isDown();
    if (pushed)
        FillGradient(painter, r, shade, hilite, GradientDirection::Vertical);
    else if (underMouse() && isEnabled())
        FillGradient(painter, r, shiftChannels(hilite, HoverLighten), shiftChannels(shade, HoverLighten),
            GradientDirection::Vertical);
    else
        FillGradient(painter, r, hilite, shade, GradientDirection::Vertical);
    const QColor arrow = theme(isEnabled() ? ThemeColors.BtnText : ThemeColors.GrayText);
    const QPoint apex = comboArrowApex(rect(), pushed);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(arrow, 0));
    painter.setBrush(arrow);
    painter.drawPolygon(
        QPolygon({ QPoint(apex.x() - 2, apex.y()), QPoint(apex.x() + 2, apex.y()), QPoint(apex.x(), apex.y() + 2) }));
}
