// Asking before a floating toolbar closes.
#include "editor/handlers/toolbarclosequery.h"

#include <QCloseEvent>
#include <QToolBar>

// Filters the close events of watched toolbars and lets the callback refuse them.
TToolBarCloseQuery::TToolBarCloseQuery(std::function<bool()> mayClose, QObject *parent)
    : QObject(parent)
    , m_mayClose(std::move(mayClose))
{
}

void TToolBarCloseQuery::watch(QToolBar &toolBar)
{
    toolBar.installEventFilter(this);
}

bool TToolBarCloseQuery::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close)
        return false;
    const auto *toolBar = qobject_cast<QToolBar *>(watched);
    // The callback comes last, so it is asked only for a floating toolbar.
    if (!toolBar || !toolBar->isFloating() || m_mayClose())
        return false;
    // Ignoring marks the close as refused; returning true keeps the event from the toolbar.
    event->ignore();
    return true;
}
