// TDockLayer: the editor window's side panels, their two hosts and tab strips.
#include "editor/window/docklayer.h"

#include "editor/window/panelregistry.h"
#include "ui/zarntabset.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// Has to match the caption that the panel registry gives dpOutline: createPanels finds the start
// page's tab by this text, and HideDockPanel hands it to ShowDockPanel.
const QString OutlineCaption = QStringLiteral("Outline");

// Used for captions and for object names alike, so two panels must not differ by case alone.
bool sameCaption(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Qt::DockWidgetArea areaOf(TPanelPlace place)
{
    return place == TPanelPlace::Right ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea;
}

// A panel floated for the first time takes its contents' wish (a row of captioned buttons can ask for more than the
// screen): it gets at most half the work area, and all of it lies on that screen.
void fitFloatingPanelIntoWorkArea(QWidget &panel)
{
    const QScreen *screen = panel.screen() ? panel.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect workArea = screen->availableGeometry();
    // Half the work area is the limit, but the panel's own minimum size wins over it. On a work
    // area of 1920 by 1080 a panel of 1400 by 300 becomes 960 by 300.
    const QSize fitted = panel.size().boundedTo(workArea.size() / 2).expandedTo(panel.minimumSize());
    if (fitted != panel.size())
        panel.resize(fitted);
    // The window manager's frame counts: the whole window lies inside.
    QRect place(panel.pos(), panel.frameGeometry().size().expandedTo(panel.size()));
    // Right and bottom come first, left and top last, so a window too large for the screen keeps
    // its top left corner in view. With a work area from 0 to 1919, a window 400 wide at 1800
    // moves to 1520.
    place.moveRight(std::min(place.right(), workArea.right()));
    place.moveBottom(std::min(place.bottom(), workArea.bottom()));
    place.moveLeft(std::max(place.left(), workArea.left()));
    place.moveTop(std::max(place.top(), workArea.top()));
    if (place.topLeft() != panel.pos())
        panel.move(place.topLeft());
}

// Sets the flag for the length of one call.
class RebuildingScope
{
public:
    explicit RebuildingScope(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    // Ends with false, not with the value found at the start. That lets ShowDockPanel and
    // HideDockPanel clear the flag early, but an inner scope would also end an outer one's
    // protection.
    ~RebuildingScope() { m_flag = false; }

private:
    bool &m_flag;
};

} // namespace

// Both hosts are children of the window, which owns them. A click on a navigator tab is handled
// from here on, while the tools strip gets its change handler only in deferredStart.
TDockLayer::TDockLayer(QMainWindow &window)
    : QObject(&window)
    , m_window(window)
    , m_navigator(new THostPanel(QStringLiteral("dpNav"), QStringLiteral("Navigator"),
          THostPanel::TabRule::EveryPageHiddenWhenClosed, QStringLiteral("panelClose"), QStringLiteral("spbNavMenu"),
          &window))
    , m_tools(
          new THostPanel(QStringLiteral("dpTools"), QStringLiteral("Tools"), THostPanel::TabRule::ListedPagesLastFirst,
              QStringLiteral("toolspanelClose"), QStringLiteral("spbToolsMenu"), &window))
{
    m_window.addDockWidget(Qt::LeftDockWidgetArea, m_navigator);
    m_window.addDockWidget(Qt::RightDockWidgetArea, m_tools);
    connect(m_navigator, &THostPanel::menuAboutToShow, this, [this](QMenu &menu) { fillShowTabPanelMenu(menu); });
    connect(m_tools, &THostPanel::menuAboutToShow, this, [this](QMenu &menu) { fillToolsPanelMenu(menu); });
    connect(&m_navigator->tabs(), &TzarnTabset::tabClicked, this, [this](int index) {
        if (TDockPanel *page = m_navigator->pageOfTab(index))
            NavTabItemClick(page->caption());
    });
    for (THostPanel *host : { m_navigator, m_tools }) {
        connect(host, &QDockWidget::visibilityChanged, this, &TDockLayer::panelsChanged);
        // A tab dragged out of its strip takes its panel out to float where it was let go.
        connect(&host->tabs(), &TzarnTabset::tabDraggedOut, this, [this, host](int index, QPoint globalPosition) {
            TDockPanel *page = host->pageOfTab(index);
            if (!page || !moveTo(*page, TPanelPlace::Floating))
                return;
            // The move comes after moveTo, which may have fitted the panel at another position, so
            // the fit is repeated here for the drop point. A host that lost its shown page then
            // gets its first tab's page.
            page->move(globalPosition);
            fitFloatingPanelIntoWorkArea(*page);
            showFirstPageWhenNoneShows(*host);
        });
        TzarnTabset &tabs = host->tabs();
        tabs.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&tabs, &QWidget::customContextMenuRequested, this, [this, host, &tabs](QPoint point) {
            if (TDockPanel *page = host->pageOfTab(tabs.tabAt(point)))
                popUpPanelMenu(*page, tabs.mapToGlobal(point));
        });
    }
}

void TDockLayer::createPanels(const TPanelRegistry &registry)
{
    for (const TPanelEntry &entry : registry.entries()) {
        TDockPanel *panel = createPanel(QString::fromLatin1(entry.name), QString::fromUtf8(entry.caption),
            entry.create, entry.dockable, QString::fromLatin1(entry.closeButton));
        if (entry.header)
            panel->setHeaderCaption(QString::fromUtf8(entry.header));
        if (!entry.madeWhenShown)
            panel->content();
        (entry.host == TPanelHost::Navigator ? m_navigator : m_tools)->join(*panel);
        panel->setPlace(entry.host == TPanelHost::Navigator ? TPanelPlace::Navigator : TPanelPlace::Tools);
    }
    // The outline goes to the front and becomes the current page, and its caption is remembered
    // for RebuildNavigatorTabs. No tools page is chosen here: deferredStart does that.
    if (TDockPanel *outline = m_navigator->pageOfTab(m_navigator->tabs().indexOf(OutlineCaption))) {
        m_navigator->moveToFront(*outline);
        m_navigator->showPage(outline);
        CurrentNavPanelName = outline->caption();
    }
    hideHostsWithoutPage();
}

TDockPanel *TDockLayer::createPanel(const QString &name, const QString &caption,
    std::function<QWidget *()> makeContent, bool dockable, const QString &closeButton)
{
    auto *panel = new TDockPanel(name, caption, std::move(makeContent), dockable, &m_window, closeButton);
    connect(panel, &TDockPanel::closeClicked, this, [this, panel] { HideDockPanel(panel->caption(), *panel); });
    panel->setShowCaptionWhenDocked(m_showCaptionsWhenDocked);
    panel->hide();
    m_panels.push_back(panel);
    connect(panel, &QDockWidget::visibilityChanged, this, &TDockLayer::panelsChanged);
    // Acts only on panels docked by themselves at a side. moveTo sets the place before it docks,
    // so the brief docking on the left that can precede floating does not overwrite Floating.
    connect(panel, &QDockWidget::dockLocationChanged, this, [panel](Qt::DockWidgetArea area) {
        if (panel->place() == TPanelPlace::Left || panel->place() == TPanelPlace::Right)
            panel->setPlace(area == Qt::RightDockWidgetArea ? TPanelPlace::Right : TPanelPlace::Left);
    });
    // A panel docked again by the user still has the place Floating and becomes Left, a place that
    // the handler above can turn into Right. When moveTo puts a floating panel into a host, the
    // place has already changed and stays as set.
    connect(panel, &QDockWidget::topLevelChanged, this, [this, panel](bool floating) {
        if (floating)
            panel->setPlace(TPanelPlace::Floating);
        else if (panel->place() == TPanelPlace::Floating)
            panel->setPlace(TPanelPlace::Left);
        emit panelsChanged();
    });
    connect(panel, &TDockPanel::panelMenuRequested, this,
        [this, panel](QPoint position) { popUpPanelMenu(*panel, position); });
    // A floating panel left with its caption over a host joins it, once the user lets go of it.
    auto *settle = new QTimer(panel);
    settle->setSingleShot(true);
    settle->setInterval(300);
    // Every further move restarts the 300 ms countdown, and a button still held when it ends
    // starts it anew, so the drop is judged only after the panel rests. The point tested lies near
    // the top edge: for a panel 400 wide it is 200 across and 8 down.
    connect(panel, &TDockPanel::draggedWhileFloating, settle, qOverload<>(&QTimer::start));
    connect(settle, &QTimer::timeout, this, [this, panel, settle] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            settle->start();
        else
            dropCaption(*panel, panel->mapToGlobal(QPoint(panel->width() / 2, 8)));
    });
    return panel;
}

TDockPanel *TDockLayer::panel(const QString &name) const
{
    for (TDockPanel *panel : m_panels)
        if (sameCaption(panel->objectName(), name))
            return panel;
    return nullptr;
}

THostPanel *TDockLayer::hostOf(const TDockPanel &panel) const
{
    for (THostPanel *host : { m_navigator, m_tools })
        if (host->contains(&panel))
            return host;
    return nullptr;
}

bool TDockLayer::isPanelShown(const TDockPanel &panel) const
{
    // Inside a host the host decides, since a panel can be one of its pages and yet lie behind
    // another tab.
    if (const THostPanel *host = hostOf(panel))
        return host->isPageShown(&panel);
    return !panel.isHidden();
}

// Wider than isPanelShown: a panel in a host counts even while another page covers it, unless it
// was closed. A closed one counts only if it floats and shows.
bool TDockLayer::isPanelInUse(const TDockPanel &panel) const
{
    if (panel.State == psClosed)
        return panel.place() == TPanelPlace::Floating && isPanelShown(panel);
    return hostOf(panel) != nullptr || isPanelShown(panel);
}

void TDockLayer::leaveHost(TDockPanel &panel)
{
    if (THostPanel *host = hostOf(panel)) {
        host->leave(panel);
        // The remembered name goes too, so that RebuildNavigatorTabs falls back to the first tab
        // and does not look for a page that has left.
        if (host == m_navigator && sameCaption(CurrentNavPanelName, panel.caption()))
            CurrentNavPanelName.clear();
    }
}

// False only when a panel that is not dockable is sent to a side; a panel already in place gives
// true and nothing changes. The old host is left and the new place recorded before any docking,
// because the signal handlers from createPanel read the place.
bool TDockLayer::moveTo(TDockPanel &panel, TPanelPlace place)
{
    if ((place == TPanelPlace::Left || place == TPanelPlace::Right) && !panel.dockable())
        return false;
    if (place == panel.place())
        return true;
    leaveHost(panel);
    panel.setPlace(place);
    switch (place) {
    case TPanelPlace::Navigator:
    case TPanelPlace::Tools:
        (place == TPanelPlace::Navigator ? m_navigator : m_tools)->join(panel);
        // Takes the panel out of the window's own layout and, as Qt does here, hides it; callers
        // choose its tab afterwards to show it.
        m_window.removeDockWidget(&panel);
        break;
    case TPanelPlace::Left:
    case TPanelPlace::Right:
        m_window.addDockWidget(areaOf(place), &panel);
        panel.setFloating(false);
        panel.show();
        break;
    case TPanelPlace::Floating: {
        // True when the window had a saved placement for this panel, which is then not fitted
        // again. Otherwise the panel is docked first, so that it belongs to the window's layout,
        // then floated and fitted.
        const bool placedBefore = m_window.restoreDockWidget(&panel);
        if (!placedBefore)
            m_window.addDockWidget(Qt::LeftDockWidgetArea, &panel);
        panel.setFloating(true);
        panel.show();
        if (!placedBefore)
            fitFloatingPanelIntoWorkArea(panel);
        break;
    }
    }
    finishChange();
    return true;
}

void TDockLayer::placeHost(THostPanel &host, TPanelPlace place)
{
    if (place == TPanelPlace::Floating) {
        host.setFloating(true);
        fitFloatingPanelIntoWorkArea(host);
    } else {
        m_window.addDockWidget(areaOf(place), &host);
        host.setFloating(false);
    }
    host.show();
}

// Shows a panel in one of three ways: as a navigator page, as a tools tab, or on its own. The flag
// turns nested calls away. The finish guard is declared after the scope and so runs before it:
// unless the flag was cleared early, panelsChanged goes out while nested calls are still refused.
void TDockLayer::ShowDockPanel(const QString &text, TDockPanel &panel, bool force)
{
    if (ToolTabsRebuilding)
        return;
    RebuildingScope scope(ToolTabsRebuilding);
    const auto finish = qScopeGuard([this] { finishChange(); });
    if (m_navigator->contains(&panel)) {
        m_navigator->show();
        if (!m_navigator->isPageShown(&panel)) {
            const int tab = m_navigator->tabs().indexOf(text);
            if (tab >= 0) {
                CurrentNavPanelName = text;
                NavTabItemClick(text);
                m_navigator->tabs().setTabVisible(tab, true);
            }
        }
        return;
    }
    if (m_tools->contains(&panel)) {
        m_tools->show();
        panel.State = psListed;
        // A panel closed before the tabs were made has no tab yet: it gets one now, or its command would do nothing.
        if (m_tools->tabs().indexOf(text) < 0)
            m_tools->rebuildTabs();
        const int tab = m_tools->tabs().indexOf(text);
        if (tab >= 0) {
            m_tools->tabs().setTabVisible(tab, true);
            // ToolTabsChange accepts a tab without showing its page while the flag is set, so the
            // flag must be down before the tab is selected.
            ToolTabsRebuilding = false;
            showToolTabAt(tab);
        }
        return;
    }
    if (force) {
        panel.show();
        panel.State = psListed;
    } else {
        // Without force the call is a switch: a hidden panel shows, a showing one hides and, if it
        // was listed, is marked closed below.
        panel.setVisible(panel.isHidden());
    }
    if (panel.isHidden() && panel.State == psListed)
        panel.State = psClosed;
}

void TDockLayer::HideDockPanel(const QString &text, TDockPanel &panel)
{
    if (ToolTabsRebuilding)
        return;
    RebuildingScope scope(ToolTabsRebuilding);
    const auto finish = qScopeGuard([this] { finishChange(); });
    // Declared last and so run first: a listed panel is marked closed before the finish guard
    // reports the change, on every path out, even when it had no tab.
    const auto markClosed = qScopeGuard([&panel] {
        if (panel.State == psListed)
            panel.State = psClosed;
    });
    if (m_tools->contains(&panel)) {
        const int tab = m_tools->tabs().indexOf(text);
        if (tab >= 0) {
            m_tools->hidePage(panel);
            m_tools->tabs().setTabVisible(tab, false);
            ToolTabsRebuilding = false;
            selectNextToolTabAfter(tab);
        }
        return;
    }
    if (m_navigator->contains(&panel)) {
        const int tab = m_navigator->tabs().indexOf(text);
        if (m_navigator->isPageShown(&panel) && tab >= 0) {
            m_navigator->hidePage(panel);
            m_navigator->tabs().setTabVisible(tab, false);
            ToolTabsRebuilding = false;
            // The outline takes over when another page is closed. Closing the outline itself
            // brings up no other page here, since showing it again would undo the close.
            if (TDockPanel *outline
                = panel.objectName() == QLatin1String("dpOutline") ? nullptr : this->panel(QStringLiteral("dpOutline")))
                ShowDockPanel(OutlineCaption, *outline, false);
        }
        return;
    }
    panel.hide();
}

void TDockLayer::showToolTabAt(int tab)
{
    TzarnTabset &tabs = m_tools->tabs();
    if (!tabs.setTabIndex(tab))
        return;
    // Before the window's deferred start the strip has no change handler: the page follows the tab here.
    if (TDockPanel *page = m_tools->pageOfTab(tab); page && !m_tools->isPageShown(page))
        m_tools->showPage(page);
}

void TDockLayer::selectNextToolTabAfter(int tab)
{
    TzarnTabset &tabs = m_tools->tabs();
    if (tabs.count() < 2)
        return;
    // Goes round the strip from the closed tab and takes the first visible one: with four tabs and
    // tab 2 closed it tries 3, 0 and 1. If none is visible, no tab is selected.
    for (int step = 1; step < tabs.count(); ++step) {
        const int next = (tab + step) % tabs.count();
        if (tabs.tab(next).Visible) {
            showToolTabAt(next);
            return;
        }
    }
}

// Order matters: the change handler has to be in place before the first tab is chosen, and the
// remembered tab comes last so that it wins. Meanwhile rememberToolTab is not called, or the
// automatic choice of the first tab would be recorded as the user's.
void TDockLayer::deferredStart(const QString &lastSelectedToolsTab)
{
    ToolTabChangesNotRemembered = true;
    m_tools->tabs().setChangeHandler([this](int index) { return ToolTabsChange(index); });
    selectFirstToolTab();
    RebuildNavigatorTabs();
    if (!lastSelectedToolsTab.isEmpty())
        SelectToolTabByName(lastSelectedToolsTab);
    ToolTabChangesNotRemembered = false;
    for (THostPanel *host : { m_navigator, m_tools })
        host->setVisible(host->shownPage() != nullptr);
    finishChange();
}

void TDockLayer::RebuildNavigatorTabs()
{
    if (!ShownOnce)
        return;
    if (TDockPanel *outline = panel(QStringLiteral("dpOutline")); outline && m_navigator->contains(outline))
        m_navigator->moveToFront(*outline);
    m_navigator->rebuildTabs();
    TDockPanel *current = nullptr;
    for (TDockPanel *page : m_navigator->pages())
        if (page->caption() == CurrentNavPanelName)
            current = page;
    m_navigator->showPage(current);
    if (CurrentNavPanelName.isEmpty() && m_navigator->tabs().count() > 0)
        NavTabItemClick(m_navigator->tabs().tab(0).Caption);
}

void TDockLayer::NavTabItemClick(const QString &caption)
{
    // Cleared first, so a caption that matches no page leaves no name remembered and the page
    // shown before stays. A match is marked listed, which brings a closed page back into use.
    CurrentNavPanelName.clear();
    for (TDockPanel *page : m_navigator->pages()) {
        if (sameCaption(page->caption(), caption)) {
            CurrentNavPanelName = page->caption();
            page->State = psListed;
            m_navigator->showPage(page);
        }
    }
    finishChange();
}

void TDockLayer::RebuildToolTabs()
{
    m_tools->rebuildTabs();
}

void TDockLayer::selectFirstToolTab()
{
    RebuildToolTabs();
    {
        // The inner block ends the guard before showToolTabAt: with the flag still set, the change
        // handler would accept the tab but not show its page.
        RebuildingScope scope(ToolTabsRebuilding);
        m_tools->showPage(nullptr);
    }
    if (m_tools->tabs().count() > 0)
        showToolTabAt(0);
}

// The strip's change handler; the result tells it whether to accept the tab. During a rebuild it
// says yes and leaves the pages to the caller.
bool TDockLayer::ToolTabsChange(int index)
{
    if (ToolTabsRebuilding)
        return true;
    if (index < 0 || index >= m_tools->tabs().count())
        return false;
    CurrentToolsPanelName.clear();
    const QString caption = m_tools->tabs().tab(index).Caption;
    if (!ToolTabChangesNotRemembered && rememberToolTab)
        rememberToolTab(caption);
    RebuildingScope scope(ToolTabsRebuilding);
    m_tools->showPage(m_tools->pageOfTab(index));
    finishChange();
    return true;
}

void TDockLayer::SelectToolTabByName(const QString &caption)
{
    if (ToolTabsRebuilding)
        return;
    const int tab = m_tools->tabs().indexOf(caption);
    if (tab < 0)
        return;
    m_tools->tabs().setTabVisible(tab, true);
    showToolTabAt(tab);
}

bool TDockLayer::dropCaption(QDockWidget &bar, QPoint globalPosition)
{
    // The navigator is tested before the tools, hidden hosts are passed over, and a bar is never
    // dropped on itself. The rectangle is turned into screen coordinates to match the point.
    for (THostPanel *host : { m_navigator, m_tools }) {
        if (host == &bar || !host->isVisible())
            continue;
        if (QRect(host->mapToGlobal(QPoint(0, 0)), host->size()).contains(globalPosition))
            return requestDock(*host, bar);
    }
    return false;
}

bool TDockLayer::requestDock(THostPanel &host, QDockWidget &bar)
{
    if (!ShownOnce)
        return false;
    QString &remembered = &host == m_navigator ? CurrentNavPanelName : CurrentToolsPanelName;
    remembered.clear();
    auto *panel = qobject_cast<TDockPanel *>(&bar);
    if (!panel)
        return false;
    moveTo(*panel, &host == m_navigator ? TPanelPlace::Navigator : TPanelPlace::Tools);
    panel->State = psListed;
    if (&host == m_navigator) {
        NavTabItemClick(panel->caption());
    } else {
        m_tools->rebuildTabs();
        SelectToolTabByName(panel->caption());
    }
    // Set last, because ToolTabsChange clears CurrentToolsPanelName on the way through
    // SelectToolTabByName.
    remembered = panel->caption();
    finishChange();
    return true;
}

void TDockLayer::setShowCaptionsWhenDocked(bool show)
{
    m_showCaptionsWhenDocked = show;
    for (TDockPanel *panel : m_panels)
        panel->setShowCaptionWhenDocked(show);
}

void TDockLayer::fillShowTabPanelMenu(QMenu &menu)
{
    menu.clear();
    const TzarnTabset &tabs = m_navigator->tabs();
    for (int i = 0; i < tabs.count(); ++i) {
        if (!tabs.tab(i).Visible)
            continue;
        // The item keeps the caption and not the index, because tabs can be reordered or rebuilt.
        const QString caption = tabs.tab(i).Caption;
        QAction *item = menu.addAction(caption, this, [this, caption] {
            NavTabItemClick(caption);
            m_navigator->show();
            if (TDockPanel *shown = m_navigator->shownPage())
                focusPanel(*shown);
        });
        item->setCheckable(true);
        item->setChecked(m_navigator->shownPage() && sameCaption(m_navigator->shownPage()->caption(), caption));
    }
    addHostPlaces(menu, *m_navigator);
}

void TDockLayer::focusPanel(TDockPanel &panel)
{
    if (!isPanelShown(panel))
        return;
    if (panel.content()->focusPolicy() != Qt::NoFocus)
        panel.content()->setFocus();
    else if (QWidget *proxy = panel.content()->focusProxy())
        proxy->setFocus();
}

void TDockLayer::fillToolsPanelMenu(QMenu &menu)
{
    menu.clear();
    const TzarnTabset &tabs = m_tools->tabs();
    for (int i = 0; i < tabs.count(); ++i) {
        if (!tabs.tab(i).Visible)
            continue;
        const QString caption = tabs.tab(i).Caption;
        QAction *item = menu.addAction(caption, this, [this, caption] {
            m_tools->show();
            SelectToolTabByName(caption);
        });
        item->setCheckable(true);
        item->setChecked(m_tools->shownPage() && sameCaption(m_tools->shownPage()->caption(), caption));
    }
    if (extendToolsMenu) {
        menu.addSeparator();
        extendToolsMenu(menu);
    }
    // The tools panel's menu offers no move to where the panel already is.
    const THostPlaces places = addHostPlaces(menu, *m_tools);
    // A floating host can go to either side, so the area reported for it matters only while it is
    // docked.
    places.left->setEnabled(m_tools->isFloating() || m_window.dockWidgetArea(m_tools) != Qt::LeftDockWidgetArea);
    places.right->setEnabled(m_tools->isFloating() || m_window.dockWidgetArea(m_tools) != Qt::RightDockWidgetArea);
    places.floating->setEnabled(!m_tools->isFloating());
}

TDockLayer::THostPlaces TDockLayer::addHostPlaces(QMenu &menu, THostPanel &host)
{
    menu.addSeparator();
    return {
        menu.addAction(QStringLiteral("Dock on Left"), this, [this, &host] { placeHost(host, TPanelPlace::Left); }),
        menu.addAction(QStringLiteral("Dock on Right"), this, [this, &host] { placeHost(host, TPanelPlace::Right); }),
        menu.addAction(QStringLiteral("Undock"), this, [this, &host] { placeHost(host, TPanelPlace::Floating); }),
    };
}

void TDockLayer::fillPanelMenu(QMenu &menu, TDockPanel &panel)
{
    menu.clear();
    QAction *close = menu.addAction(QStringLiteral("Close This Panel"), this, [this, &panel] {
        panel.hide();
        finishChange();
    });
    // Usable exactly when it would act: a panel of its own that shows.
    close->setEnabled(!hostOf(panel) && !panel.isHidden());
    QAction *toNavigator = menu.addAction(QStringLiteral("Add This Panel To Navigator Tabs"), this, [this, &panel] {
        moveTo(panel, TPanelPlace::Navigator);
        panel.State = psListed;
        m_navigator->rebuildTabs();
        NavTabItemClick(panel.caption());
    });
    toNavigator->setVisible(!m_navigator->contains(&panel));
    QAction *toTools = menu.addAction(QStringLiteral("Add This Panel To Tools"), this, [this, &panel] {
        moveTo(panel, TPanelPlace::Tools);
        panel.State = psListed;
        m_tools->rebuildTabs();
        SelectToolTabByName(panel.caption());
    });
    toTools->setVisible(!m_tools->contains(&panel));
    QAction *floating = menu.addAction(QStringLiteral("Always Floating, Not Dockable"), this, [this, &panel] {
        // Floats the panel first and then forbids docking; switching the item off only allows
        // docking again and leaves the panel where it is.
        if (panel.dockable()) {
            moveTo(panel, TPanelPlace::Floating);
            panel.setDockable(false);
        } else {
            panel.setDockable(true);
        }
    });
    floating->setCheckable(true);
    floating->setChecked(!panel.dockable());
    menu.addMenu(QStringLiteral("Show and Focus Panel"))->addActions(panelCommands);
}

void TDockLayer::popUpPanelMenu(TDockPanel &panel, QPoint globalPosition)
{
    // exec blocks until the menu closes, so the menu and its items, which hold the panel by
    // reference, live only for this call.
    QMenu menu;
    fillPanelMenu(menu, panel);
    menu.exec(globalPosition);
}

void TDockLayer::showFirstPageWhenNoneShows(THostPanel &host)
{
    if (host.shownPage() || host.tabs().count() == 0)
        return;
    if (&host == m_navigator)
        NavTabItemClick(host.tabs().tab(0).Caption);
    else
        showToolTabAt(0);
    host.show();
}

void TDockLayer::hideHostsWithoutPage()
{
    for (THostPanel *host : { m_navigator, m_tools })
        if (!host->shownPage() && !host->isHidden())
            host->hide();
}

void TDockLayer::finishChange()
{
    // Hosts are settled before the signal, so listeners asking about a host see its final state.
    hideHostsWithoutPage();
    emit panelsChanged();
}
