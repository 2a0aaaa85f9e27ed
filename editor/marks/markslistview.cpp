// TMarksListView: the one-column list of the Bookmarks and Anchors panels, with its keys and its menu.
#include "editor/marks/markslistview.h"
#include "ui/zarnscrollablecontrol.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace {

// A list narrower than this takes no in-place editing.
constexpr int NarrowestEditingWidth = 20;

// Joins the key and its modifiers into one sequence, so that a press of Alt+Up compares equal to
// the Alt+Up given to addListCommand or swallowKey.
QKeySequence pressedKey(const QKeyEvent &event)
{
    return QKeySequence(event.keyCombination());
}

} // namespace

TMarksListView::TMarksListView(QWidget *parent)
    : QTreeView(parent)
{
    TzarnScrollableControl::scrollLikeATree(*this);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // No click or key starts editing by itself; editFocusedRow does it explicitly.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The command is looked up at the time of the click, so it may be set or changed after
        // construction.
        if (index.isValid() && m_doubleClick && m_doubleClick->isEnabled())
            m_doubleClick->trigger();
    });
}

// The order of calls is the order of the menu, and it also decides which command wins if two share
// a key. The list doesn't own the action, which must outlive its use here.
void TMarksListView::addListCommand(QAction *action, QKeySequence key)
{
    m_commands.push_back({ action, key });
}

int TMarksListView::focusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::vector<int> TMarksListView::selectedRows() const
{
    std::vector<int> rows;
    // A view has no selection model until it is given a model.
    if (!selectionModel())
        return rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model reports rows in the order of its ranges, not from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TMarksListView::focusRow(int row)
{
    // With three rows only 0 to 2 are accepted; -1, as focusedRow returns for no focus, is
    // ignored.
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}

bool TMarksListView::editFocusedRow()
{
    if (!isVisible() || width() <= NarrowestEditingWidth || focusedRow() < 0)
        return false;
    setFocus();
    // AllEditTriggers forces the editor open in spite of the NoEditTriggers set in the
    // constructor. An item that isn't editable still gets none, which is why the state is checked
    // afterwards.
    edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr);
    return state() == QAbstractItemView::EditingState;
}

// A disabled command still owns its key, so the key doesn't fall through to a window shortcut.
bool TMarksListView::ownsKey(const QKeySequence &key) const
{
    for (const ListCommand &command : m_commands)
        if (command.action && !command.key.isEmpty() && command.key == key)
            return true;
    return std::find(m_swallowed.begin(), m_swallowed.end(), key) != m_swallowed.end();
}

// The list's keys are its own while it has the focus: the window's shortcuts on the same keys (Alt+Up moves the
// outline's item) do not take them first.
bool TMarksListView::event(QEvent *event)
{
    // Accepting the override makes Qt deliver the key as an ordinary press, which keyPressEvent
    // then handles. During editing the keys are left to the editor.
    if (event->type() == QEvent::ShortcutOverride && state() != EditingState
        && ownsKey(pressedKey(*static_cast<QKeyEvent *>(event)))) {
        event->accept();
        return true;
    }
    return QTreeView::event(event);
}

void TMarksListView::keyPressEvent(QKeyEvent *event)
{
    const QKeySequence key = pressedKey(*event);
    for (const ListCommand &command : m_commands) {
        if (command.action && !command.key.isEmpty() && command.key == key) {
            // The key is used up even when the command is disabled.
            if (command.action->isEnabled())
                command.action->trigger();
            event->accept();
            return;
        }
    }
    if (std::find(m_swallowed.begin(), m_swallowed.end(), key) != m_swallowed.end()) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TMarksListView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu;
    for (const ListCommand &command : m_commands) {
        if (!command.action) {
            menu.addSeparator();
            continue;
        }
        // The menu gets its own entries that mirror the commands, so the key shown is set on the
        // entry and never becomes a shortcut of the command itself. The entries go with the menu
        // when this method returns.
        QAction *entry = menu.addAction(command.action->icon(), command.action->text());
        if (!command.key.isEmpty())
            entry->setShortcut(command.key);
        entry->setShortcutVisibleInContextMenu(true);
        entry->setEnabled(command.action->isEnabled());
        entry->setCheckable(command.action->isCheckable());
        entry->setChecked(command.action->isChecked());
        connect(entry, &QAction::triggered, command.action, [action = command.action] { action->trigger(); });
    }
    menu.exec(event->globalPos());
}
