// THostPanel: a docked panel that gathers side panels as pages of a stack, chosen through a tab strip.
#pragma once

#include "editor/window/dockpanel.h"

#include <QDockWidget>

#include <vector>

class QBoxLayout;
class QMenu;
class QStackedWidget;
class QToolButton;
class TzarnTabset;

// The navigator ("dpNav") lists every page with a tab, a closed one's tab hidden; the tools ("dpTools") give a
// tab only to pages listed in their strip, last page first. One page is shown at a time, or none. The caption bar
// carries the host's menu button (its menu is filled each time it opens) and its close button; a right click on the
// caption bar opens the same menu.
class THostPanel : public QDockWidget
{
    Q_OBJECT

public:
    enum class TabRule { EveryPageHiddenWhenClosed, ListedPagesLastFirst };

    // closeButtonName: the caption bar's close button ("panelClose"); menuButtonName: its menu button.
    THostPanel(const QString &name, const QString &caption, TabRule rule, const QString &closeButtonName,
        const QString &menuButtonName, QWidget *parent);

    TzarnTabset &tabs() const { return *m_tabs; }
    const std::vector<TDockPanel *> &pages() const { return m_pages; }
    bool contains(const TDockPanel *panel) const;
    // The page shown now, or null.
    TDockPanel *shownPage() const { return m_shown; }
    bool isPageShown(const TDockPanel *panel) const { return panel && panel == m_shown; }

    void join(TDockPanel &panel);
    void leave(TDockPanel &panel);
    void moveToFront(TDockPanel &panel);
    // Shows the page (null shows none).
    void showPage(TDockPanel *panel);
    void hidePage(TDockPanel &panel);

    // Makes the strip's tabs anew from the pages, without changing the shown page.
    void rebuildTabs();
    // The page whose caption is the tab's.
    TDockPanel *pageOfTab(int index) const;
    // The tab of a page, or -1.
    int tabOf(const TDockPanel &panel) const;

    void setTabsVisible(bool visible);
    bool tabsVisible() const;
    // The strip above the pages, or standing beside them at their left or right.
    enum class TabsSide { Top, Left, Right };
    void setTabsSide(TabsSide side);
    TabsSide tabsSide() const { return m_tabsSide; }
    QToolButton &menuButton() const { return *m_menuButton; }
    QToolButton &closeButton() const { return *m_closeButton; }
    QMenu &menu() const { return *m_menu; }

signals:
    // The host's menu is about to open: whoever owns the host fills it.
    void menuAboutToShow(QMenu &menu);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makeCaptionBar(const QString &caption, const QString &closeButtonName, const QString &menuButtonName);

    TabRule m_rule;
    TabsSide m_tabsSide = TabsSide::Top;
    QBoxLayout *m_frameLayout = nullptr;
    QMenu *m_menu;
    QToolButton *m_menuButton = nullptr;
    QToolButton *m_closeButton = nullptr;

    TzarnTabset *m_tabs;
    QStackedWidget *m_stack;
    QWidget *m_blankPage;
    std::vector<TDockPanel *> m_pages;
    TDockPanel *m_shown = nullptr;
};
