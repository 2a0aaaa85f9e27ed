// TOutlineActions: the window's actions and menus for adding, editing, moving, copying and sorting outline items.
#pragma once

#include "editor/outline/outlinecontext.h"
#include "editor/outline/outlinewindow.h"

#include <QObject>
#include <memory>

class QAction;
class QMenu;
class TOutlineAdding;
class TOutlineEditing;
class TOutlineNavigation;
class TOutlineSorting;
class TOutlineTransfer;

// Owns the command classes and wires the actions, the tree's events and the header to them; each action's
// enabled state follows the document and the focused node.
class TOutlineActions : public QObject
{
    Q_OBJECT

public:
    TOutlineActions(const TOutlineContext &context, TOutlineWindow &window, QMenu *outlineMenu);
    ~TOutlineActions() override;

    TOutlineAdding &adding() const { return *m_adding; }
    TOutlineEditing &editing() const { return *m_editing; }
    TOutlineSorting &sorting() const { return *m_sorting; }
    TOutlineTransfer &transfer() const { return *m_transfer; }
    TOutlineNavigation &navigation() const { return *m_navigation; }

    // Every action's enabled state from the window's state.
    void updateActions();

private:
    QAction *addAction(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    void createAddActions(QMenu *menu);
    void createEditActions(QMenu *menu);
    void createNavigationActions(QMenu *menu);
    void createNameActions(QMenu *menu);
    void createSortMenus(QMenu *menu);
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
    // Actions enabled with a data file, and those that also need a focused node.
    std::vector<QAction *> m_dataFileActions;
    std::vector<QAction *> m_focusedNodeActions;
    QMenu *m_outlineMenu = nullptr;
    QAction *m_expandBranch = nullptr;
    QAction *m_sortAllAscending = nullptr;
    QAction *m_sortAllDescending = nullptr;
    QAction *m_sortSubAscending = nullptr;
    QAction *m_sortSubDescending = nullptr;
    QAction *m_setNameToSelected = nullptr;
};
