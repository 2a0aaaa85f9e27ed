// TOutlineEditing: renaming items in place, moving them, and deleting them after a question.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

struct TOutlineContext;
class TOutlineNode;
class TOutlineSorting;

namespace OutlineTexts {
inline const QString DeleteOne = QStringLiteral("Are you sure you want to delete, ");
inline const QString DeleteMany = QStringLiteral("Are you sure you want to delete the %1 items?");
inline const QString DeletingTopic = QStringLiteral("::/Application Dialog Messages/Deleting note.htm");
} // namespace OutlineTexts

class TOutlineEditing : public QObject
{
    Q_OBJECT

public:
    TOutlineEditing(const TOutlineContext &context, TOutlineSorting &sorting, QObject *parent = nullptr);

    // "Rename": the focused node's name is edited in place.
    void qbaRenameNavItemExecute();
    void vstEditing(TOutlineNode *node);
    // A blank name (after trimming) changes nothing; any other is kept as typed.
    void vstNewText(TOutlineNode *node, const QString &text);
    void vstEdited(TOutlineNode *node);

    void qbaMoveUpExecute();
    void qbaMoveDownExecute();
    void qbaMoveLeftExecute();
    void qbaMoveRightExecute();

    // The "Change Character Case" commands on every selected item: tag 0 upper case, 1 lower case, 2 capitals at
    // the starts of words (after the note editor's word delimiters).
    void changeCase(int tag);
    // "Set Outline Name to Selected Text": the note's selected text, at most 1000 characters, trimmed.
    void setNameToSelectedText(const QString &selected);
    // "Paste As Plain Text" on the outline: the focused item takes the name.
    void renameFocused(const QString &name);

    // "Delete": the focused item, or every selected one, after the question.
    void qbaDeleteNavItemExecute();
    // Deletes the nodes with their subtrees and focuses the node that came before the first of them.
    void deleteNodes(const std::vector<TOutlineNode *> &nodes);

    // The selected nodes in outline order without those whose parent (or any ancestor) is selected too.
    static std::vector<TOutlineNode *> topmostNodes(std::vector<TOutlineNode *> nodes);
    // The node before node in outline order: the last node below its previous sibling, else its parent; nullptr
    // for the first top-level node.
    TOutlineNode *nodeBefore(const TOutlineNode *node) const;

signals:
    // An item took a new name (the window's header shows it).
    void itemRenamed(TOutlineNode *node);

private:
    void rename(TOutlineNode &node, const QString &name);
    bool askDelete(const QString &text) const;
    void finishMove(TOutlineNode *moved);
    static bool searchBoxFocused();
    std::vector<TOutlineNode *> selectedNodes() const;

    const TOutlineContext &m_context;
    TOutlineSorting &m_sorting;
};
