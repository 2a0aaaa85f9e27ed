// TWindowFrame: the editor window's main menu bar, toolbars and "Helper Bar", made from the menu layout.
#pragma once

#include "editor/window/editorstate.h"
#include "editor/window/menulayout.h"
#include "editor/window/toolbararrangement.h"

#include <QObject>
#include <functional>

#include <map>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class TActionRegistry;
class TzarnTabset;

// Menus and toolbars show the registry's commands by name. A menu with no commands yet does not show; a menu of
// a category command shows exactly while that command is visible and enabled. In every update pass the context
// toolbars follow the shown item while "AutoHideToolbars" is on, each touched only when its visibility differs.
class TWindowFrame : public QObject
{
    Q_OBJECT

public:
    TWindowFrame(QMainWindow &window, TActionRegistry &actions);

    // Every command the layout names must be registered by now.
    void build();

    QMenu *menu(const QString &caption) const;
    QToolBar *toolBar(const QString &name) const;
    QToolBar &helperBar() const { return *m_helperBar; }
    bool helperBarShown() const;
    bool logoShown() const;
    // The "Simple"/"Advanced" tabs of the helper bar.
    TzarnTabset &setTabs() const { return *m_setTabs; }

    // Places the toolbars as the set arranges them, with large pictures; their commands and whether each shows
    // come from the arrangement, the set's built-in one when none is given.
    void applyToolBarSet(TToolBarSet set);
    void applyToolBarSet(TToolBarSet set, const TToolbarArrangement &arrangement);
    // Gives each toolbar the commands and visibility of the arrangement where it is now. A toolbar keeps the
    // widgets it holds besides commands (the font boxes) after its commands.
    void applyArrangement(const TToolbarArrangement &arrangement);
    // The toolbars' commands and visibility as they are now, for the customizer.
    TToolbarArrangement arrangement() const;
    // The update pass's step for the frame.
    void update(const TEditorState &state, bool autoHideToolbars);

    // The toolbars' menu ("Large Icons"), for the toolbar it was opened on.
    void fillToolBarMenu(QMenu &menu, QToolBar &toolBar);
    // Adds the window's own items to the toolbars' menu after "Large Icons".
    std::function<void(QMenu &, QToolBar &)> extendToolBarMenu;

    void setHelperBarShown(bool shown);
    void setLogoShown(bool shown);

private:
    void buildMenuBar();
    void buildToolBars();
    void buildHelperBar();
    void followCategoryMenus();
    void followContextToolBars(const TEditorState &state);
    void popUpToolBarMenu(QToolBar &toolBar, QPoint globalPosition);
    QStringList commandNames(const QToolBar &toolBar) const;
    void refill(QToolBar &toolBar, const QStringList &items);

    QMainWindow &m_window;
    TActionRegistry &m_actions;
    std::map<QString, QMenu *> m_menus;
    std::map<QString, QToolBar *> m_toolBars;
    QToolBar *m_helperBar = nullptr;
    QAction *m_logo = nullptr;
    TzarnTabset *m_setTabs = nullptr;
};
