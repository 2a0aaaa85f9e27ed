// THostPanel: a docked panel that gathers side panels as pages of a stack, chosen through a tab strip.
#pragma once

#include "editor/window/dockpanel.h"

#include <QDockWidget>

#include <vector>

class QStackedWidget;
class TzarnTabset;

// The navigator ("dpNav") lists every page with a tab, a closed one's tab hidden; the tools ("dpTools") give a
// tab only to pages listed in their strip, last page first. One page is shown at a time, or none.
class THostPanel : public QDockWidget
{
    Q_OBJECT

public:
    enum class TabRule { EveryPageHiddenWhenClosed, ListedPagesLastFirst };

    THostPanel(const QString &name, const QString &caption, TabRule rule, QWidget *parent);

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

private:
    TabRule m_rule;
    TzarnTabset *m_tabs;
    QStackedWidget *m_stack;
    QWidget *m_blankPage;
    std::vector<TDockPanel *> m_pages;
    TDockPanel *m_shown = nullptr;
};
