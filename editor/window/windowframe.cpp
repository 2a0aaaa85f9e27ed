// TWindowFrame: the editor window's main menu bar, toolbars and "Helper Bar".
#include "editor/window/windowframe.h"

#include "editor/window/actionregistry.h"
#include "ui/namedicons.h"
#include "ui/zarntabset.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// The large command pictures the toolbar sets use.
constexpr int LargePictureSize = 24;
constexpr int SmallPictureSize = 16;
// The status-bar tools sit in a row as high as the status bar's: small pictures, and the bar this high.
constexpr int StatusBarToolsHeight = 28;

// Gives a toolbar its pictures' size; the status-bar tools keep their row's height unless their pictures are large
// or the bar stands upright at a side of the window.
void setPictureSize(QToolBar &toolBar, int size)
{
    toolBar.setIconSize(QSize(size, size));
    if (toolBar.objectName() != QLatin1String("tbStatusBarTools"))
        return;
    // A fixed height would cut off large pictures and squash an upright bar. setFixedHeight() sets
    // both the minimum and the maximum, so both have to be released.
    if (size > SmallPictureSize || toolBar.orientation() == Qt::Vertical) {
        toolBar.setMinimumHeight(0);
        toolBar.setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        toolBar.setFixedHeight(StatusBarToolsHeight);
    }
}
constexpr int LogoHeight = 20;
const QString LogoPicture = QStringLiteral("ZarnLogo");

Qt::ToolBarArea areaOf(TToolBarEdge edge)
{
    switch (edge) {
    case TToolBarEdge::Bottom:
        return Qt::BottomToolBarArea;
    case TToolBarEdge::Right:
        return Qt::RightToolBarArea;
    // Hidden would end up at the top as well; applyToolBarSet() skips such placements before it
    // asks for an area.
    default:
        return Qt::TopToolBarArea;
    }
}

} // namespace

TWindowFrame::TWindowFrame(QMainWindow &window, TActionRegistry &actions)
    : QObject(&window)
    , m_window(window)
    , m_actions(actions)
{
}

void TWindowFrame::build()
{
    // The menus come first because buildHelperBar() looks up the Help menu in m_menus, which
    // buildMenuBar() fills.
    buildMenuBar();
    buildToolBars();
    buildHelperBar();
}

void TWindowFrame::buildMenuBar()
{
    QMenuBar *bar = m_window.menuBar();
    bar->setObjectName(QStringLiteral("tbMainMenu"));
    bar->setWindowTitle(QStringLiteral("Main Menu"));
    for (const TMenuLayout &layout : MainMenuLayout) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(layout.caption));
        m_actions.fill(*menu, layout.items);
        // An empty menu is hidden for good, as followCategoryMenus() passes over menus without
        // items.
        menu->menuAction()->setVisible(!layout.items.empty());
        // The key is the title with its mnemonic mark, so menu() finds "&Help" but not "Help".
        m_menus.emplace(menu->title(), menu);
    }
}

void TWindowFrame::buildToolBars()
{
    for (const TToolBarLayout &layout : ToolBarLayouts) {
        auto *toolBar = new QToolBar(QString::fromUtf8(layout.caption), &m_window);
        toolBar->setObjectName(QString::fromLatin1(layout.name));
        m_actions.fill(*toolBar, layout.items);
        m_window.addToolBar(Qt::TopToolBarArea, toolBar);
        // The bars start hidden in the top area; applyToolBarSet() moves them to their edges and
        // shows those the arrangement wants.
        toolBar->hide();
        toolBar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(toolBar, &QWidget::customContextMenuRequested, this,
            [this, toolBar](QPoint point) { popUpToolBarMenu(*toolBar, toolBar->mapToGlobal(point)); });
        m_toolBars.emplace(toolBar->objectName(), toolBar);
        // Turning the bar decides whether the status-bar tools may keep their fixed height, so the
        // unchanged picture size is applied again.
        connect(toolBar, &QToolBar::orientationChanged, toolBar,
            [toolBar] { setPictureSize(*toolBar, toolBar->iconSize().height()); });
    }
}

void TWindowFrame::buildHelperBar()
{
    m_helperBar = new QToolBar(QStringLiteral("Helper Bar"), &m_window);
    m_helperBar->setObjectName(QStringLiteral("tbZarnBar"));
    auto *logo = new QLabel(m_helperBar);
    logo->setObjectName(QStringLiteral("ZarnBarImage1"));
    logo->setPixmap(QPixmap::fromImage(namedIconImage(LogoPicture, LogoHeight)));
    // The action is kept rather than the label, because a widget on a toolbar is shown and hidden
    // through its action.
    m_logo = m_helperBar->addWidget(logo);
    m_setTabs = new TzarnTabset(m_helperBar);
    m_setTabs->setObjectName(QStringLiteral("ZarnBarTabSet"));
    m_setTabs->addTab(QStringLiteral("Simple"));
    m_setTabs->addTab(QStringLiteral("Advanced"));
    m_helperBar->addWidget(m_setTabs);
    auto *help = new QToolButton(m_helperBar);
    help->setObjectName(QStringLiteral("tbZarnHelp"));
    help->setText(QStringLiteral("Help"));
    help->setAutoRaise(true);
    help->setPopupMode(QToolButton::InstantPopup);
    help->setMenu(menu(QStringLiteral("&Help")));
    m_helperBar->addWidget(help);
    // The right end of the top edge, beside the menus.
    m_window.menuBar()->setCornerWidget(m_helperBar, Qt::TopRightCorner);
}

QMenu *TWindowFrame::menu(const QString &caption) const
{
    const auto found = m_menus.find(caption);
    return found == m_menus.end() ? nullptr : found->second;
}

QToolBar *TWindowFrame::toolBar(const QString &name) const
{
    const auto found = m_toolBars.find(name);
    return found == m_toolBars.end() ? nullptr : found->second;
}

void TWindowFrame::applyToolBarSet(TToolBarSet set)
{
    applyToolBarSet(set, TToolbarArrangement::builtIn(set));
}

void TWindowFrame::applyToolBarSet(TToolBarSet set, const TToolbarArrangement &arrangement)
{
    // Picture sizes go back to their defaults here, so a size chosen from a toolbar's menu does
    // not outlast a change of set. Hiding the bars first clears what the previous set showed.
    for (auto &[name, toolBar] : m_toolBars) {
        setPictureSize(*toolBar, name == QLatin1String("tbStatusBarTools") ? SmallPictureSize : LargePictureSize);
        toolBar->hide();
    }
    for (const TToolBarPlacement &placement : toolBarSetPlacements(set)) {
        QToolBar *bar = toolBar(QString::fromLatin1(placement.name));
        if (!bar || placement.edge == TToolBarEdge::Hidden)
            continue;
        // The break has to be added before the bar, as it starts the row that the bar then joins.
        // addToolBar() only moves a bar the window already has.
        if (placement.newRow)
            m_window.addToolBarBreak(areaOf(placement.edge));
        m_window.addToolBar(areaOf(placement.edge), bar);
    }
    applyArrangement(arrangement);
}

void TWindowFrame::applyArrangement(const TToolbarArrangement &arrangement)
{
    for (const TToolbarContent &content : arrangement.toolbars()) {
        QToolBar *bar = toolBar(content.name);
        if (!bar)
            continue;
        // Refilling makes the toolbar build its buttons anew, so a bar that already holds the
        // right commands is left alone.
        if (commandNames(*bar) != content.items)
            refill(*bar, content.items);
        // A bar without any actions stays hidden even when the arrangement marks it visible.
        const bool shown = content.visible && !bar->actions().isEmpty();
        // isVisibleTo() tells whether the bar would show along with the window, so the comparison
        // also holds before the window is shown, when isVisible() is false for its bars.
        if (bar->isVisibleTo(&m_window) != shown)
            bar->setVisible(shown);
    }
}

TToolbarArrangement TWindowFrame::arrangement() const
{
    std::vector<TToolbarContent> toolbars;
    // Follows the layout list, the order builtIn() uses too, because comparing two arrangements
    // compares their toolbars position by position. The bars have to be built by then.
    for (const TToolBarLayout &layout : ToolBarLayouts) {
        const QToolBar *bar = toolBar(QString::fromLatin1(layout.name));
        toolbars.push_back({ bar->objectName(), bar->windowTitle(), commandNames(*bar), bar->isVisibleTo(&m_window) });
    }
    return TToolbarArrangement(std::move(toolbars));
}

// Widgets on a toolbar are not commands; they are left out.
QStringList TWindowFrame::commandNames(const QToolBar &toolBar) const
{
    QStringList names;
    for (const QAction *action : toolBar.actions()) {
        if (action->isSeparator())
            names << TToolbarContent::Separator;
        else if (!qobject_cast<const QWidgetAction *>(action) && m_actions.contains(action->objectName().toStdString()))
            names << action->objectName();
    }
    return names;
}

void TWindowFrame::refill(QToolBar &toolBar, const QStringList &items)
{
    QList<QAction *> widgets;
    // actions() returns a copy of the list, so removing actions inside the loop does not disturb
    // it.
    for (QAction *action : toolBar.actions()) {
        toolBar.removeAction(action);
        // Widgets are set aside to be put back later. Separators that belong to this toolbar are
        // deleted, or they would pile up with each refill; command actions are only taken off,
        // since the registry still hands them out.
        if (qobject_cast<QWidgetAction *>(action))
            widgets << action;
        else if (action->isSeparator() && action->parent() == &toolBar)
            delete action;
    }
    for (const QString &name : items) {
        if (name == TToolbarContent::Separator)
            toolBar.addSeparator();
        else if (QAction *command = m_actions.find(name.toStdString()))
            toolBar.addAction(command);
    }
    // The widgets come back after the commands, so one that stood between commands moves to the
    // end.
    toolBar.addActions(widgets);
}

void TWindowFrame::update(const TEditorState &state, bool autoHideToolbars)
{
    followCategoryMenus();
    if (autoHideToolbars)
        followContextToolBars(state);
}

void TWindowFrame::followCategoryMenus()
{
    for (const TMenuLayout &layout : MainMenuLayout) {
        // An empty category name marks a menu that follows no command; its visibility is left as
        // it is.
        if (!*layout.categoryAction || layout.items.empty())
            continue;
        const QAction &category = m_actions.get(layout.categoryAction);
        QAction *menuAction = menu(QString::fromUtf8(layout.caption))->menuAction();
        // A disabled category hides its menu altogether instead of greying it.
        const bool shown = category.isVisible() && category.isEnabled();
        if (menuAction->isVisible() != shown) {
            menuAction->setVisible(shown);
            menuAction->setEnabled(shown);
        }
    }
}

void TWindowFrame::followContextToolBars(const TEditorState &state)
{
    const std::vector<QString> shown = contextToolBarsShown(state);
    // Walks only the context toolbars, so the others keep the visibility the arrangement gave
    // them. One that was emptied stays hidden even when the state calls for it.
    for (const TContextToolBar &context : ContextToolBars) {
        QToolBar *bar = toolBar(QString::fromLatin1(context.name));
        const bool show
            = std::find(shown.begin(), shown.end(), bar->objectName()) != shown.end() && !bar->actions().isEmpty();
        if (bar->isVisibleTo(&m_window) != show)
            bar->setVisible(show);
    }
}

void TWindowFrame::setHelperBarShown(bool shown)
{
    m_helperBar->setVisible(shown);
}

void TWindowFrame::fillToolBarMenu(QMenu &menu, QToolBar &toolBar)
{
    menu.clear();
    // The function is tied to the triggered signal, which setChecked() below does not send, so
    // filling the menu does not resize the toolbar. It holds the toolbar by reference, with the
    // toolbar as the context object that ends the connection.
    QAction *large = menu.addAction(QStringLiteral("Large Icons"), &toolBar,
        [&toolBar](bool checked) { setPictureSize(toolBar, checked ? LargePictureSize : SmallPictureSize); });
    large->setCheckable(true);
    large->setChecked(toolBar.iconSize().height() > SmallPictureSize);
    if (extendToolBarMenu)
        extendToolBarMenu(menu, toolBar);
}

void TWindowFrame::popUpToolBarMenu(QToolBar &toolBar, QPoint globalPosition)
{
    QMenu menu;
    fillToolBarMenu(menu, toolBar);
    // exec() returns only after the menu has closed, so the menu can live on the stack.
    menu.exec(globalPosition);
}

bool TWindowFrame::helperBarShown() const
{
    return m_helperBar->isVisibleTo(&m_window);
}

bool TWindowFrame::logoShown() const
{
    // Reads the action's own flag, so the answer does not depend on whether the helper bar is
    // shown.
    return m_logo->isVisible();
}

void TWindowFrame::setLogoShown(bool shown)
{
    m_logo->setVisible(shown);
}
