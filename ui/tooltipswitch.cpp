// TTooltipSwitch: the application's hint display.
#include "ui/tooltipswitch.h"

#include <QCoreApplication>
#include <QEvent>

// One event filter, made on first use and owned by the application object, swallows tooltip events
// while the switch is off. The application object must therefore exist before the switch is first
// set or read.
TTooltipSwitch &TTooltipSwitch::instance()
{
    static TTooltipSwitch *filter = [] {
        auto *made = new TTooltipSwitch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(made);
        return made;
    }();
    return *filter;
}

void TTooltipSwitch::setShown(bool shown)
{
    instance().m_shown = shown;
}

bool TTooltipSwitch::shown()
{
    return instance().m_shown;
}

bool TTooltipSwitch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !m_shown)
        return true;
    return QObject::eventFilter(watched, event);
}
