// TMarksListView: the one-column list of the Bookmarks and Anchors panels, with its keys and its menu.
#pragma once

#include <QKeySequence>
#include <QTreeView>

#include <vector>

class QAction;

// Keys pressed in the list run the commands given for them (they are the list's own, not the window's); its
// context menu lists the commands in order. A double click on a row runs the command given for it.
class TMarksListView : public QTreeView
{
    Q_OBJECT

public:
    explicit TMarksListView(QWidget *parent = nullptr);

    // A command of the list's menu ("-" as a separator is a null action), with the key that runs it in the list.
    void addListCommand(QAction *action, QKeySequence key = {});
    // A key the list swallows.
    void swallowKey(QKeySequence key) { m_swallowed.push_back(key); }
    void setDoubleClickCommand(QAction *action) { m_doubleClick = action; }

    // The focused row, or -1.
    int focusedRow() const;
    std::vector<int> selectedRows() const;
    // Selects and focuses the row alone and scrolls it into the middle of the list.
    void focusRow(int row);
    // Starts editing the focused row's name when the list can take it: visible and wider than 20 pixels.
    bool editFocusedRow();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Whether the key runs one of the list's commands or is swallowed by it.
    bool ownsKey(const QKeySequence &key) const;

    struct ListCommand
    {
        QAction *action;
        QKeySequence key;
    };
    std::vector<ListCommand> m_commands;
    std::vector<QKeySequence> m_swallowed;
    QAction *m_doubleClick = nullptr;
};
