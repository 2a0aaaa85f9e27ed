// TOutlineActions: the window's actions and menus for adding, editing, moving, copying and sorting outline items.
#pragma once

#include "editor/outline/outlinecontext.h"
#include "editor/outline/outlinewindow.h"
#include "editor/window/editorarea.h"

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class TOutlineAdding;
class TOutlineEditing;
class TOutlineNavigation;
class TOutlineSorting;
class TOutlineTransfer;

// Owns the command classes and wires the commands, the tree's events and the header to them; each command's
// enabled state follows the document and the focused node in the window's update pass.
class TOutlineActions : public QObject, public TEditorArea
{
    Q_OBJECT

public:
    TOutlineActions(const TOutlineContext &context, TOutlineWindow &window);
    ~TOutlineActions() override;

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;
    // The outline's context menu ("pmOutline") from the registered commands, with the case, sort and automatic
    // sorting submenus; extra adds the look area's part (the row colours).
    void buildContextMenu(TActionRegistry &actions, const std::function<void(QMenu &)> &extra);
    // "Sort All Outline Items", "Sort Sub-Items" and "Automatic Sorting", inserted before the entry (at the end
    // without one).
    void addSortMenus(QMenu *menu, QAction *before = nullptr);
    QMenu *contextMenu() const { return m_outlineMenu; }

    TOutlineAdding &adding() const { return *m_adding; }
    TOutlineEditing &editing() const { return *m_editing; }
    TOutlineSorting &sorting() const { return *m_sorting; }
    TOutlineTransfer &transfer() const { return *m_transfer; }
    TOutlineNavigation &navigation() const { return *m_navigation; }

signals:
    // A change the commands' states follow: the sort order, the focus, the document.
    void stateChanged();

private:
    void registerAddCommands(TActionRegistry &actions);
    void registerEditCommands(TActionRegistry &actions);
    void registerNavigationCommands(TActionRegistry &actions);
    void registerNameCommands(TActionRegistry &actions);
    void registerSortCommands(TActionRegistry &actions);
    void fillSortMenu(QMenu *menu, bool allItems);
    void connectTree();
    void showItemName(TOutlineNode *node);

    TOutlineWindow &m_window;
    TOutlineContext m_context;
    std::unique_ptr<TOutlineSorting> m_sorting;
    std::unique_ptr<TOutlineAdding> m_adding;
    std::unique_ptr<TOutlineEditing> m_editing;
    std::unique_ptr<TOutlineTransfer> m_transfer;
    std::unique_ptr<TOutlineNavigation> m_navigation;
    // Commands that need a focused node beside the data file (also while its content is locked).
    std::vector<QAction *> m_focusedNodeActions;
    QMenu *m_outlineMenu = nullptr;
    QAction *m_expandBranch = nullptr;
    QAction *m_sortAllAscending = nullptr;
    QAction *m_sortAllDescending = nullptr;
    QAction *m_sortSubAscending = nullptr;
    QAction *m_sortSubDescending = nullptr;
    QAction *m_setNameToSelected = nullptr;
    QAction *m_changeCase = nullptr;
};
