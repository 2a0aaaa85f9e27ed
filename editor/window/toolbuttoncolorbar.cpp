// A colour bar on a command's toolbar buttons.
#include "editor/window/toolbuttoncolorbar.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include <algorithm>

// Paints a colour bar over the picture on a command's buttons. equip() records a button and
// filters its events; at a paint event the button draws first and the bar follows in the last
// fetched colour. The colour function is called here and in refresh(), not while painting, so a
// new colour shows only after refresh(). m_color has to stay declared before m_shown, which is
// initialised by calling it.
TToolButtonColorBar::TToolButtonColorBar(QAction &command, std::function<QColor()> color, QObject *parent)
    : TToolButtonWatch(command, parent)
    , m_color(std::move(color))
    , m_shown(m_color())
{
}

QRect TToolButtonColorBar::barRect(const QRect &buttonRect, const QSize &iconSize)
{
    // bottom() is the last row inside the picture, hence the + 1 below. A 16 by 16 picture in a 24
    // by 24 button at the origin covers rows 4 to 19, and the bar rows 17 to 19.
    const QRect picture(QPoint(buttonRect.left() + (buttonRect.width() - iconSize.width()) / 2,
                            buttonRect.top() + (buttonRect.height() - iconSize.height()) / 2),
        iconSize);
    return QRect(picture.left(), picture.bottom() - BarHeight + 1, picture.width(), BarHeight);
}

void TToolButtonColorBar::refresh()
{
    const QColor color = m_color();
    if (color == m_shown)
        return;
    m_shown = color;
    for (QToolButton *button : m_buttons)
        button->update();
}

void TToolButtonColorBar::equip(QToolButton &button)
{
    if (std::find(m_buttons.begin(), m_buttons.end(), &button) != m_buttons.end())
        return;
    m_buttons.push_back(&button);
    button.installEventFilter(this);
    // Keeps refresh() from calling a deleted button. The pointer is only compared here, as the
    // button part of the object is already destroyed.
    connect(&button, &QObject::destroyed, this, [this, gone = &button] { std::erase(m_buttons, gone); });
    button.update();
}

// The button paints itself first; the bar goes over its picture.
bool TToolButtonColorBar::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    if (button && event->type() == QEvent::Paint
        && std::find(m_buttons.begin(), m_buttons.end(), button) != m_buttons.end()) {
        // Called through QObject, where event() is public. Sending the event anew would come back
        // into this filter, and returning false would let the button paint again over the bar.
        static_cast<QObject *>(button)->event(event);
        paintBar(*button);
        return true;
    }
    return TToolButtonWatch::eventFilter(watched, event);
}

QRect TToolButtonColorBar::barRectOf(const QToolButton &button)
{
    // A button with a drop-down arrow beside it has its picture in the part left of the arrow.
    QRect picturePart = button.rect();
    if (button.popupMode() == QToolButton::MenuButtonPopup) {
        QStyleOptionToolButton option;
        option.initFrom(&button);
        option.subControls = QStyle::SC_ToolButton;
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        picturePart = button.style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, &button);
    }
    return barRect(picturePart, button.iconSize());
}

void TToolButtonColorBar::paintBar(QToolButton &button) const
{
    QPainter painter(&button);
    QRect bar = barRectOf(button);
    if (button.isDown())
        bar.translate(button.style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, &button),
            button.style()->pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, &button));
    painter.fillRect(bar, m_shown);
}
