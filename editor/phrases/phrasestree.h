// TPhrasesTree: the tree of phrase folders and phrases, its nodes dragged, dropped, copied and pasted in its own
// format.
#pragma once

#include "ui/typedletters.h"

#include <QTreeWidget>

#include <functional>

class QMimeData;

// Where dropped or pasted nodes go, relative to the target row.
enum class TPhraseDropPlace { Before, After, LastChild };

class TPhrasesTree : public QTreeWidget
{
    Q_OBJECT

public:
    // The panel turns rows into node records and records into rows.
    struct Nodes
    {
        // The node records of the row with its subtree (TPhrasesFile's record form, the row at level 0).
        std::function<QByteArray(QTreeWidgetItem &row)> recordsOf;
        // Puts the records' nodes at the place and focuses the first; moved (when not null) leaves its old
        // place first. False when the records do not read.
        std::function<bool(
            QByteArrayView records, QTreeWidgetItem *target, TPhraseDropPlace place, QTreeWidgetItem *moved)>
            insert;
    };

    explicit TPhrasesTree(QWidget *parent = nullptr);
    void setNodes(Nodes nodes) { m_nodes = std::move(nodes); }

    // What a drag of the focused row carries; the caller owns it. Null without a focused row.
    QMimeData *dragData();
    // The focused row with its subtree onto the clipboard, in the tree's own format.
    void copyFocused();
    // The clipboard's nodes after the focused row (at the end of the top level without one); false when the
    // clipboard holds none.
    bool pasteAfterFocused();

    // A drag with these modifier keys: Alt (alone or with Ctrl) links, Ctrl alone copies, anything else moves.
    static Qt::DropAction dropEffect(Qt::KeyboardModifiers modifiers);

    // Typed letters within this time of each other extend one search.
    static constexpr int TypedSearchTimeoutMs = 3000;
    // Focuses the next row, in tree order and below folded rows too, whose name begins with the letters typed so
    // far, without regard to case.
    void keyboardSearch(const QString &search) override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The row a drop at the point goes to, when a drop may go there.
    QTreeWidgetItem *dropTarget(const QDropEvent &event) const;
    bool fromThisTree(const QDropEvent &event) const;
    TPhraseDropPlace placeAt(const QTreeWidgetItem &target, QPoint point) const;

    Nodes m_nodes;
    TypedLetters m_typed { TypedSearchTimeoutMs };
};
