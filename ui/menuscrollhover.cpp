// MenuScrollHover: which scroll button of a long menu the pointer rests on.
#include "ui/menuscrollhover.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QVariant>

namespace {

// Where the pointer rests on the menu, kept on the menu itself; absent while it is elsewhere.
constexpr const char *PointerProperty = "scrollButtonPointer";

// The band at the top or at the bottom of the menu where a scroll button shows when the menu scrolls that way.
enum class Band { None, Top, Bottom };

int bandHeight(const QMenu &menu)
{
    const QStyle *style = menu.style();
    return style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu)
        + style->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, &menu);
}

Band bandAt(const QMenu &menu, const QVariant &position)
{
    if (!position.isValid())
        return Band::None;
    const QPoint at = position.toPoint();
    if (at.x() < 0 || at.x() >= menu.width())
        return Band::None;
    const int height = bandHeight(menu);
    if (at.y() >= 0 && at.y() < height)
        return Band::Top;
    if (at.y() >= menu.height() - height && at.y() < menu.height())
        return Band::Bottom;
    return Band::None;
}

QRect bandRect(const QMenu &menu, Band band)
{
    const int height = bandHeight(menu);
    return band == Band::Top ? QRect(0, 0, menu.width(), height)
                             : QRect(0, menu.height() - height, menu.width(), height);
}

} // namespace

MenuScrollHover::MenuScrollHover(QObject *parent)
    : QObject(parent)
{
}

void MenuScrollHover::watch(QMenu *menu)
{
    menu->installEventFilter(this);
}

void MenuScrollHover::forget(QMenu *menu)
{
    menu->removeEventFilter(this);
    menu->setProperty(PointerProperty, QVariant());
}

bool MenuScrollHover::isHot(const QWidget *menu, const QRect &button)
{
    const QVariant position = menu ? menu->property(PointerProperty) : QVariant();
    return position.isValid() && button.contains(position.toPoint());
}

bool MenuScrollHover::eventFilter(QObject *watched, QEvent *event)
{
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        pointerAt(menu, static_cast<QMouseEvent *>(event)->position().toPoint());
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        pointerAt(menu, QVariant());
        break;
    default:
        break;
    }
    return false;
}

void MenuScrollHover::pointerAt(QMenu *menu, const QVariant &position)
{
    const Band before = bandAt(*menu, menu->property(PointerProperty));
    menu->setProperty(PointerProperty, position);
    const Band now = bandAt(*menu, position);
    if (before == now)
        return;
    for (const Band band : { before, now })
        if (band != Band::None)
            menu->update(bandRect(*menu, band));
}
