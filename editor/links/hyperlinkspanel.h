// THyperlinksPanel: the list of the Hyperlinks side panel, with its keys, double click and pop-up menu.
#pragma once

#include <QTreeView>
#include <functional>

class QMenu;
class THyperlinkListModel;

// A flat list with several rows selectable at once. Its keys (Enter, Ctrl+G, Ctrl+C, F5) and a double click run
// the panel's commands by name; they act here only, never taking the window's own keys elsewhere.
class THyperlinksPanel : public QTreeView
{
    Q_OBJECT

public:
    THyperlinksPanel(THyperlinkListModel &model, QWidget *parent = nullptr);

    // The row with the keyboard focus; -1 for none.
    int focusedRow() const;
    // The selected rows in list order.
    std::vector<int> selectedRowNumbers() const;

    std::function<void(const char *command)> runCommand;
    QMenu *popup = nullptr;

    // The command a key runs in the list; nullptr for none.
    static const char *commandOfKey(const QKeyCombination &key);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};
