// THyperlinksPanel: the list of the Hyperlinks side panel.
#include "editor/links/hyperlinkspanel.h"

#include "editor/links/hyperlinklistmodel.h"
#include "ui/zarnscrollablecontrol.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

THyperlinksPanel::THyperlinksPanel(THyperlinkListModel &model, QWidget *parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("vstHyperlinks"));
    TzarnScrollableControl::scrollLikeATree(*this);
    setModel(&model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
    // The clicked index is not passed on; the command is run by name alone. runCommand is tested
    // at the click because it is a public member that can be set after construction.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (runCommand)
            runCommand("qbaHLaunch");
    });
}

int THyperlinksPanel::focusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::vector<int> THyperlinksPanel::selectedRowNumbers() const
{
    std::vector<int> rows;
    // The selection model promises no list order, as rows may have been picked in any sequence;
    // the sort below provides it.
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

const char *THyperlinksPanel::commandOfKey(const QKeyCombination &key)
{
    // Enter on the number pad arrives with the keypad modifier. Masking it out lets that key match
    // the plain Enter case.
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
            return "qbaHLaunch";
        if (key.key() == Qt::Key_F5)
            return "qbaFillHyperlinksList";
    }
    // The modifiers must match exactly: Ctrl+C gives the copy command, while Ctrl+Shift+C gives
    // none.
    if (modifiers == Qt::ControlModifier) {
        if (key.key() == Qt::Key_G)
            return "qbaHFindHyperlink";
        if (key.key() == Qt::Key_C)
            return "qbaHCopyHyperlink";
    }
    return nullptr;
}

// The list's keys come before the window's shortcuts of the same keys.
bool THyperlinksPanel::event(QEvent *event)
{
    // Accepting this event makes Qt send the key as an ordinary key press instead of firing a
    // shortcut. The command itself runs later, in keyPressEvent, so both must use the same key
    // table.
    if (event->type() == QEvent::ShortcutOverride && commandOfKey(static_cast<QKeyEvent *>(event)->keyCombination())) {
        event->accept();
        return true;
    }
    return QTreeView::event(event);
}

void THyperlinksPanel::keyPressEvent(QKeyEvent *event)
{
    // Without a runCommand even the list's own keys go to the tree view, as do keys such as the
    // arrows.
    if (const char *command = commandOfKey(event->keyCombination()); command && runCommand) {
        runCommand(command);
        return;
    }
    QTreeView::keyPressEvent(event);
}

void THyperlinksPanel::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu opens without blocking, so this returns while it is still shown.
    if (popup)
        popup->popup(event->globalPos());
}
