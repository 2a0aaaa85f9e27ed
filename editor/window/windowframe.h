// TWindowFrame: the editor window's main menu bar, toolbars and "Helper Bar", made from the menu layout.
#pragma once

#include "editor/window/editorstate.h"
#include "editor/window/menulayout.h"

#include <QObject>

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

    // Places the toolbars as the set arranges them, with large pictures.
    void applyToolBarSet(TToolBarSet set);
    // The update pass's step for the frame.
    void update(const TEditorState &state, bool autoHideToolbars);

    // The toolbars' menu ("Large Icons"), for the toolbar it was opened on.
    void fillToolBarMenu(QMenu &menu, QToolBar &toolBar);

    void setHelperBarShown(bool shown);
    void setLogoShown(bool shown);

private:
    void buildMenuBar();
    void buildToolBars();
    void buildHelperBar();
    void followCategoryMenus();
    void followContextToolBars(const TEditorState &state);
    void popUpToolBarMenu(QToolBar &toolBar, QPoint globalPosition);

    QMainWindow &m_window;
    TActionRegistry &m_actions;
    std::map<QString, QMenu *> m_menus;
    std::map<QString, QToolBar *> m_toolBars;
    QToolBar *m_helperBar = nullptr;
    QAction *m_logo = nullptr;
    TzarnTabset *m_setTabs = nullptr;
};
