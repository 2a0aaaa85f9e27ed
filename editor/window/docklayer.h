// TDockLayer: the editor window's side panels: the navigator and tools hosts with their tab strips, and the
// panels that float, dock at an edge or join a host.
#pragma once

#include "editor/window/dockpanel.h"
#include "editor/window/hostpanel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class TPanelRegistry;

// The one way panels are shown, hidden and moved. A panel that joins or leaves a host gets or loses its tab at
// once. A host with no page shown is hidden, so no empty panel shows.
class TDockLayer : public QObject
{
    Q_OBJECT

public:
    explicit TDockLayer(QMainWindow &window);

    // Makes a panel of every entry in its starting host; the outline's tab comes first.
    void createPanels(const TPanelRegistry &registry);
    THostPanel &navigator() const { return *m_navigator; }
    THostPanel &tools() const { return *m_tools; }
    TDockPanel *panel(const QString &name) const;
    const std::vector<TDockPanel *> &panels() const { return m_panels; }
    THostPanel *hostOf(const TDockPanel &panel) const;

    // Whether the panel shows: the page its host shows, or a panel of its own that is not hidden.
    bool isPanelShown(const TDockPanel &panel) const;
    // A panel in use: shown, or waiting in a host; a closed one only while it shows floating.
    bool isPanelInUse(const TDockPanel &panel) const;
    // Joins a host, docks at an edge or floats; false (nothing changes) for an edge the panel may not dock to.
    bool moveTo(TDockPanel &panel, TPanelPlace place);
    // Docks a host at the left or right edge, or floats it.
    void placeHost(THostPanel &host, TPanelPlace place);

    // Brings the panel forward through its host's tabs, or shows a panel of its own; without force a panel of its
    // own toggles instead. Hiding one that was listed marks it closed.
    void ShowDockPanel(const QString &text, TDockPanel &panel, bool force);
    void HideDockPanel(const QString &text, TDockPanel &panel);

    // The steps of the window's deferred start: tool tabs made and the first one selected, navigator tabs made,
    // then the tool tab the user chose last (empty for none), then the hosts that show a page are shown.
    void deferredStart(const QString &lastSelectedToolsTab);
    void RebuildNavigatorTabs();
    void NavTabItemClick(const QString &caption);
    void RebuildToolTabs();
    void selectFirstToolTab();
    void SelectToolTabByName(const QString &caption);

    // A panel's caption dropped at a point of the screen: over a host it joins that host. Hosts never join each
    // other. False when refused or over no host.
    bool dropCaption(QDockWidget &bar, QPoint globalPosition);
    bool requestDock(THostPanel &host, QDockWidget &bar);

    // "Show Docked Panel Headers".
    void setShowCaptionsWhenDocked(bool show);
    bool showCaptionsWhenDocked() const { return m_showCaptionsWhenDocked; }

    // The navigator's "Show Tab Panel" submenu, made anew each time it opens. An entry chosen gives the keys to the
    // panel it shows, as its show command does, so that they do not stay in a box the user has left.
    void fillShowTabPanelMenu(QMenu &menu);
    // The keys to a shown panel's list (its content, or the content's focus proxy); nothing for a panel without one.
    void focusPanel(TDockPanel &panel);
    // The tools host's menu: its tabs, the window's tab-side commands, and where the host docks.
    void fillToolsPanelMenu(QMenu &menu);
    // Adds the window's own items to the tools host's menu.
    std::function<void(QMenu &)> extendToolsMenu;
    // The context menu of a panel's caption, its "Show and Focus Panel" submenu holding the panel commands.
    void fillPanelMenu(QMenu &menu, TDockPanel &panel);

    // Set by the window: docking requests are followed only after its first show.
    bool ShownOnce = false;
    QString CurrentNavPanelName;
    QString CurrentToolsPanelName;
    // Set while tool tabs are rebuilt or a panel is shown or hidden: tab changes are ignored meanwhile.
    bool ToolTabsRebuilding = false;
    // Set during the deferred start, so that its tab changes are not taken as the user's choice.
    bool ToolTabChangesNotRemembered = false;
    // The window's panel commands, which the panel menu's "Show and Focus Panel" offers.
    QList<QAction *> panelCommands;
    // Keeps the caption of the tool tab the user chose ("LastSelectedToolsTabName").
    std::function<void(const QString &)> rememberToolTab;

signals:
    // A panel was shown, hidden or moved: the panel commands' checks follow.
    void panelsChanged();

private:
    TDockPanel *createPanel(const QString &name, const QString &caption, std::function<QWidget *()> makeContent,
        bool dockable, const QString &closeButton);
    bool ToolTabsChange(int index);
    void leaveHost(TDockPanel &panel);
    void hideHostsWithoutPage();
    // A host left without a shown page shows its first one.
    void showFirstPageWhenNoneShows(THostPanel &host);
    void showToolTabAt(int tab);
    void selectNextToolTabAfter(int tab);
    void finishChange();
    void popUpPanelMenu(TDockPanel &panel, QPoint globalPosition);
    // Ends the menu with "Dock on Left", "Dock on Right" and "Undock"; the three entries, in that order.
    struct THostPlaces
    {
        QAction *left;
        QAction *right;
        QAction *floating;
    };
    THostPlaces addHostPlaces(QMenu &menu, THostPanel &host);

    QMainWindow &m_window;
    THostPanel *m_navigator;
    THostPanel *m_tools;
    std::vector<TDockPanel *> m_panels;
    bool m_showCaptionsWhenDocked = false;
};
