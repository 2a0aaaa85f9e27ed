// TLayoutBinding: takes a window layout from the editor window's frame and applies one to it.
#include "editor/window/layoutbinding.h"

#include "editor/window/docklayer.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <set>

namespace {

// Both conversions read this table, so an edge written by edgeName comes back as the same edge
// from edgeOf. The names go into layouts: a changed one is no longer recognised in older layouts,
// and its bar goes to the top.
const std::pair<Qt::ToolBarArea, const char *> ToolBarEdges[] = {
    { Qt::TopToolBarArea, "Top" },
    { Qt::BottomToolBarArea, "Bottom" },
    { Qt::LeftToolBarArea, "Left" },
    { Qt::RightToolBarArea, "Right" },
};

// Written by capturePanels and matched exactly in applyPanels; a name not listed here leaves the
// panel where it is.
const std::pair<TPanelPlace, const char *> PanelPlaces[] = {
    { TPanelPlace::Navigator, "Navigator" },
    { TPanelPlace::Tools, "Tools" },
    { TPanelPlace::Left, "Left" },
    { TPanelPlace::Right, "Right" },
    { TPanelPlace::Floating, "Floating" },
};

QString edgeName(Qt::ToolBarArea area)
{
    for (const auto &[edge, name] : ToolBarEdges)
        if (edge == area)
            return QString::fromLatin1(name);
    return QStringLiteral("Top");
}

Qt::ToolBarArea edgeOf(const QString &name)
{
    for (const auto &[edge, edgeName] : ToolBarEdges)
        if (name == QLatin1String(edgeName))
            return edge;
    // Toolbars are kept at an edge: a floating one comes back to the top.
    return Qt::TopToolBarArea;
}

bool horizontal(Qt::ToolBarArea area)
{
    return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
}

// The frame whose edges hold the toolbar: the window, or a frame inside it (the page area's).
QMainWindow &frameOf(QToolBar &toolBar, QMainWindow &window)
{
    // The cast gives null for a parent that is no main window, and the editor window then stands
    // in.
    auto *own = qobject_cast<QMainWindow *>(toolBar.parentWidget());
    return own ? *own : window;
}

} // namespace

// The targets hold references and bare pointers, so the window, the docks and the toolbars have to
// outlive this object.
TLayoutBinding::TLayoutBinding(TLayoutTargets targets)
    : m_targets(std::move(targets))
{
}

std::vector<QRect> TLayoutBinding::screenAreas()
{
    std::vector<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    return areas;
}

// Optional parts the window lacks stay unset in the layout, and apply leaves unset values alone.
// Visibility is read with isHidden, the widget's own setting, so a capture made while the window
// is hidden still records what would show.
TWindowLayout TLayoutBinding::capture() const
{
    TWindowLayout layout;
    const QMainWindow &window = m_targets.window;
    layout.Maximized = window.isMaximized();
    // A maximised window's geometry is that of the filled screen; the normal one is the size it
    // returns to.
    const QRect bounds = window.isMaximized() ? window.normalGeometry() : window.geometry();
    layout.Left = bounds.left();
    layout.Top = bounds.top();
    layout.Width = bounds.width();
    layout.Height = bounds.height();
    if (m_targets.docHeader)
        layout.DocHeaderVisible = !m_targets.docHeader->isHidden();
    if (m_targets.docRuler)
        layout.DocRulerVisible = !m_targets.docRuler->isHidden();
    if (m_targets.historyTabs)
        layout.HistoryTabsVisible = !m_targets.historyTabs->isHidden();
    if (m_targets.historyTabsPosition)
        layout.HistoryTabsPosition = m_targets.historyTabsPosition();
    layout.NavigatorTabsVisible = m_targets.docks.navigator().tabsVisible();
    layout.ToolTabsVisible = m_targets.docks.tools().tabsVisible();
    layout.ShowCaptionHeaderWhenDocked = m_targets.docks.showCaptionsWhenDocked();
    captureToolBars(layout);
    capturePanels(layout);
    return layout;
}

void TLayoutBinding::captureToolBars(TWindowLayout &layout) const
{
    QMainWindow &window = m_targets.window;
    for (QToolBar *toolBar : m_targets.toolBars) {
        const QMainWindow &frame = frameOf(*toolBar, window);
        const Qt::ToolBarArea area = frame.toolBarArea(toolBar);
        // Rows are the distinct offsets across the edge; the place along the row is the offset along it.
        std::set<int> rows;
        // Rows are counted among bars of the same frame and edge. Top bars at y 0, 0 and 30 give
        // the offsets 0 and 30, so the third is in row 1. The bar itself takes part in the loop,
        // so the find below always succeeds.
        for (QToolBar *other : m_targets.toolBars)
            if (&frameOf(*other, window) == &frame && frame.toolBarArea(other) == area)
                rows.insert(horizontal(area) ? other->y() : other->x());
        const int across = horizontal(area) ? toolBar->y() : toolBar->x();
        TBarPlace place;
        place.dock = edgeName(area);
        place.visible = toolBar->isVisibleTo(&window);
        place.row = int(std::distance(rows.begin(), rows.find(across)));
        place.position = horizontal(area) ? toolBar->x() : toolBar->y();
        place.buttonStyle = int(toolBar->toolButtonStyle());
        // Toolbars, panels and hosts share this map, so their object names must differ and stay
        // the same between runs.
        layout.Places[toolBar->objectName()] = place;
    }
}

void TLayoutBinding::capturePanels(TWindowLayout &layout) const
{
    const TDockLayer &docks = m_targets.docks;
    for (TDockPanel *panel : docks.panels()) {
        TBarPlace place;
        for (const auto &[where, name] : PanelPlaces)
            if (where == panel->place())
                place.dock = QString::fromLatin1(name);
        place.visible = docks.isPanelShown(*panel);
        // Bounds are kept only while floating, as a docked panel's geometry is set by the window.
        if (panel->isFloating())
            place.floatingBounds = panel->geometry();
        place.dockable = panel->dockable();
        layout.Places[panel->objectName()] = place;
        if (std::find(LayoutPanelNames.begin(), LayoutPanelNames.end(), panel->objectName()) != LayoutPanelNames.end())
            layout.PanelStates[panel->objectName()] = panel->State;
    }
    for (THostPanel *host : { &docks.navigator(), &docks.tools() }) {
        TBarPlace place;
        place.dock = host->isFloating()
            ? QStringLiteral("Floating")
            : (m_targets.window.dockWidgetArea(host) == Qt::RightDockWidgetArea ? QStringLiteral("Right")
                                                                                : QStringLiteral("Left"));
        place.visible = !host->isHidden();
        if (host->isFloating())
            place.floatingBounds = host->geometry();
        layout.Places[host->objectName()] = place;
    }
}

void TLayoutBinding::apply(const TWindowLayout &layout, bool startMaximized, const std::vector<QRect> &screens)
{
    applyToolBars(layout);
    applyPanels(layout, screens);
    applyWindowState(layout, startMaximized, screens);
    applyFramePanels(layout);
    // An empty column map leaves the trees as they are rather than clearing them.
    if (!layout.Columns.empty() && m_targets.applyTreeColumns)
        m_targets.applyTreeColumns(layout.Columns);
}

void TLayoutBinding::applyToolBars(const TWindowLayout &layout)
{
    struct Placed
    {
        QMainWindow *frame;
        QToolBar *toolBar;
        Qt::ToolBarArea area;
        int row;
        int position;
    };
    // Bars are gathered first and moved afterwards, since addToolBar puts a bar at the end of its
    // edge: only adding them in row and position order rebuilds the rows. Bars without a stored
    // dock are not moved.
    std::vector<Placed> placed;
    for (QToolBar *toolBar : m_targets.toolBars) {
        const auto found = layout.Places.find(toolBar->objectName());
        if (found == layout.Places.end())
            continue;
        const TBarPlace &place = found->second;
        if (place.buttonStyle)
            toolBar->setToolButtonStyle(Qt::ToolButtonStyle(*place.buttonStyle));
        // A bar that no menu offers to hide keeps showing whatever the layout says.
        if (place.visible && toolBar->toggleViewAction()->isVisible())
            toolBar->setVisible(*place.visible);
        if (place.dock)
            placed.push_back({ &frameOf(*toolBar, m_targets.window), toolBar, edgeOf(*place.dock),
                place.row.value_or(0), place.position.value_or(0) });
    }
    // Frame and edge come first so that bars of one edge are neighbours, which the row check below
    // needs. With A at row 0, position 200, B at row 0, position 0 and C at row 1, the order is B,
    // A, C.
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return std::tie(a.frame, a.area, a.row, a.position) < std::tie(b.frame, b.area, b.row, b.position);
    });
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed &bar = placed[i];
        // Read before the move and set again after it, so that the move leaves the bar shown or
        // hidden as it was.
        const bool visible = bar.toolBar->isVisibleTo(&m_targets.window);
        const Placed *before = i > 0 ? &placed[i - 1] : nullptr;
        // A break goes in only where the row changes within one edge: rows 0, 0, 1 give one break
        // before the third bar, and rows 0 and 5 also give just one.
        if (before && before->frame == bar.frame && before->area == bar.area && before->row != bar.row)
            bar.frame->addToolBarBreak(bar.area);
        // A bar kept off an edge of its frame comes back to one it may take.
        const Qt::ToolBarArea area = bar.toolBar->isAreaAllowed(bar.area) ? bar.area : bar.frame->toolBarArea(bar.toolBar);
        bar.frame->addToolBar(area, bar.toolBar);
        bar.toolBar->setVisible(visible);
    }
}

void TLayoutBinding::applyPanels(const TWindowLayout &layout, const std::vector<QRect> &screens)
{
    TDockLayer &docks = m_targets.docks;
    for (TDockPanel *panel : docks.panels()) {
        // State is set before the move because THostPanel::join makes its tabs from it.
        if (const auto state = layout.PanelStates.find(panel->objectName()); state != layout.PanelStates.end())
            panel->State = state->second;
        const auto found = layout.Places.find(panel->objectName());
        if (found == layout.Places.end())
            continue;
        const TBarPlace &place = found->second;
        if (place.dockable)
            panel->setDockable(*place.dockable);
        for (const auto &[where, name] : PanelPlaces)
            if (place.dock && *place.dock == QLatin1String(name))
                docks.moveTo(*panel, where);
        // Checked after the move, so stored bounds count only if the panel now floats.
        if (place.floatingBounds && panel->isFloating())
            panel->setGeometry(clampToScreens(*place.floatingBounds, screens));
        // A panel inside a host was hidden by join, its content being in the host's stack; showing
        // it here would bring up an emptied dock.
        if (place.visible && !docks.hostOf(*panel))
            panel->setVisible(*place.visible);
    }
    // Hosts come after the panels, as shownPage below can depend on which pages the moves gave
    // them.
    for (THostPanel *host : { &docks.navigator(), &docks.tools() }) {
        const auto found = layout.Places.find(host->objectName());
        if (found == layout.Places.end())
            continue;
        const TBarPlace &place = found->second;
        // An unset dock equals none of the names, so the host then keeps its place.
        if (place.dock == QLatin1String("Left"))
            docks.placeHost(*host, TPanelPlace::Left);
        else if (place.dock == QLatin1String("Right"))
            docks.placeHost(*host, TPanelPlace::Right);
        else if (place.dock == QLatin1String("Floating"))
            docks.placeHost(*host, TPanelPlace::Floating);
        if (place.floatingBounds && host->isFloating())
            host->setGeometry(clampToScreens(*place.floatingBounds, screens));
        // A host with no page to show stays hidden.
        if (place.visible)
            host->setVisible(*place.visible && host->shownPage());
    }
}

void TLayoutBinding::applyWindowState(
    const TWindowLayout &layout, bool startMaximized, const std::vector<QRect> &screens)
{
    QMainWindow &window = m_targets.window;
    // Stored bounds are not used on this path. The maximised flag is added to the present state,
    // so other flags such as full screen are kept.
    if (startMaximized || layout.Maximized.value_or(false)) {
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        return;
    }
    if (layout.Maximized)
        window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    // Still maximised here means the layout says nothing of it: the bounds are for a normal
    // window, so this one is left as it is.
    if (window.isMaximized())
        return;
    const QRect current = window.geometry();
    // Missing values come from the current bounds: a layout with only Width 900, on a window of
    // 1200 by 700 at 100, 80, asks for 900 by 700 at the same place.
    const QRect wanted(layout.Left.value_or(current.left()), layout.Top.value_or(current.top()),
        layout.Width.value_or(current.width()), layout.Height.value_or(current.height()));
    // Bounds equal to the present ones are neither set nor clamped.
    if (wanted != current)
        window.setGeometry(clampToScreens(wanted, screens));
}

void TLayoutBinding::applyFramePanels(const TWindowLayout &layout)
{
    TDockLayer &docks = m_targets.docks;
    if (layout.NavigatorTabsVisible)
        docks.navigator().setTabsVisible(*layout.NavigatorTabsVisible);
    if (layout.ToolTabsVisible)
        docks.tools().setTabsVisible(*layout.ToolTabsVisible);
    if (layout.ShowCaptionHeaderWhenDocked)
        docks.setShowCaptionsWhenDocked(*layout.ShowCaptionHeaderWhenDocked);
    const std::pair<QWidget *, std::optional<bool>> panels[] = { { m_targets.docHeader, layout.DocHeaderVisible },
        { m_targets.docRuler, layout.DocRulerVisible }, { m_targets.historyTabs, layout.HistoryTabsVisible } };
    // Both must be there: the widget in the window and a value in the layout.
    for (const auto &[widget, visible] : panels)
        if (widget && visible)
            widget->setVisible(*visible);
    if (layout.HistoryTabsPosition && m_targets.setHistoryTabsPosition)
        m_targets.setHistoryTabsPosition(*layout.HistoryTabsPosition);
}
