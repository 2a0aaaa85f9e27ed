// THistoryTabsBar: the row of the document tabs with its drop-down menu.
#include "editor/history/historytabsbar.h"

#include "ui/zarntabset.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

// Lays out the tab strip and a menu button in one row and ties the row's visibility to the
// strip's. The owner sets fillMenu, which runs each time the button's menu is about to open, so
// the entries match the state of that moment. An event filter on the strip passes its showing and
// hiding on to the row.
THistoryTabsBar::THistoryTabsBar(QWidget *parent)
    : QWidget(parent)
    , m_strip(new TzarnTabset(this))
    , m_menuButton(new QToolButton(this))
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("PanelHistoryTabs"));
    m_strip->setObjectName(QStringLiteral("HistoryTabs"));
    m_menuButton->setObjectName(QStringLiteral("tbHistoryTabsMenu"));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setArrowType(Qt::DownArrow);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setToolTip(QStringLiteral("Document Tabs"));
    m_menuButton->setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        // Until the owner sets fillMenu, the menu is left as it is.
        if (fillMenu)
            fillMenu(*m_menu);
    });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip, 1);
    layout->addWidget(m_menuButton);
    m_strip->installEventFilter(this);
}

bool THistoryTabsBar::eventFilter(QObject *watched, QEvent *event)
{
    // The "ToParent" events are sent even while the row is hidden. A plain Show event would not
    // reach a strip inside a hidden row, and the row could not come back.
    if (watched == m_strip && event->type() == QEvent::ShowToParent)
        show();
    else if (watched == m_strip && event->type() == QEvent::HideToParent)
        hide();
    return QWidget::eventFilter(watched, event);
}
