// Outline editing: names typed in place, the four moves and deleting with a question.
#include "editor/outline/outlineediting.h"

#include "core/utils/texttools.h"
#include "editor/outline/outlinecontext.h"
#include "editor/outline/outlinesorting.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace {

// The tree must be at least this wide for a name to be edited in it.
constexpr int LeastEditingWidth = 20;

// The characters after which the note editor starts a new word.
const QString NoteWordDelimiters = QStringLiteral(" .;,:(){}\"/\\<>!?[]\u2013\u2014");
// Counted in UTF-16 units and applied before line ends are replaced: a full 1000 with three
// paragraph separators inside grows to 1003.
constexpr qsizetype LongestNameFromSelection = 1000;

// changeCase receives these values as a plain int, so the numbers must match the tags its callers
// pass.
enum CaseTag { UpperCase = 0, LowerCase = 1, ProperCase = 2 };

} // namespace

TOutlineEditing::TOutlineEditing(const TOutlineContext &context, TOutlineSorting &sorting, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_sorting(sorting)
{
}

// --- renaming ---

void TOutlineEditing::qbaRenameNavItemExecute()
{
    // Only opens the editor in the tree; storing the typed name is the part of vstNewText.
    TOutlineNode *focused = m_context.focusedNode();
    TOutlineTreeView &tree = m_context.tree;
    if (focused && tree.isEnabled() && tree.focusPolicy() != Qt::NoFocus && tree.isVisible()
        && tree.width() > LeastEditingWidth)
        tree.edit(m_context.model().indexOf(focused));
}

// The model keeps this node as the edited one until vstEdited clears it.
void TOutlineEditing::vstEditing(TOutlineNode *node)
{
    m_context.model().setEditedNode(node);
}

// Blank text leaves the old name in place. The trimming serves that test alone: "Plan " is stored
// with its trailing space.
void TOutlineEditing::vstNewText(TOutlineNode *node, const QString &text)
{
    // A name confirmed as it was is no change.
    if (!node || text.trimmed().isEmpty() || text == node->item.Name)
        return;
    node->item.Name = text;
    m_context.model().nodeChanged(node);
    emit itemRenamed(node);
    m_context.markModified();
}

// Siblings are sorted here and not in vstNewText, so the row does not move while its name is still
// being stored. This also runs when the name stayed the same.
void TOutlineEditing::vstEdited(TOutlineNode *node)
{
    m_context.model().setEditedNode(nullptr);
    if (node)
        m_sorting.sortChildren(node->parent());
}

// --- letter case and names from the note ---

void TOutlineEditing::changeCase(int tag)
{
    // The names of all selected nodes change, not just the focused one, yet without a focused node
    // nothing happens.
    const std::vector<TOutlineNode *> selected = selectedNodes();
    if (selected.empty() || !m_context.focusedNode())
        return;
    for (TOutlineNode *node : selected) {
        QString &name = node->item.Name;
        if (tag == UpperCase)
            name = name.toUpper();
        else if (tag == LowerCase)
            name = name.toLower();
        else if (tag == ProperCase)
            name = CapitalizeWords(name, NoteWordDelimiters);
        m_context.model().nodeChanged(node);
        emit itemRenamed(node);
    }
    m_context.markModified();
}

void TOutlineEditing::setNameToSelectedText(const QString &selected)
{
    TOutlineNode *focused = m_context.focusedNode();
    if (!focused || focused->item.Kind != ItemKind::Note || selected.isEmpty())
        return;
    QString text = selected.left(LongestNameFromSelection);
    // Qt separates the paragraphs of a text selection with U+2029, which would otherwise end up in
    // the name.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    rename(*focused, text.trimmed());
}

void TOutlineEditing::renameFocused(const QString &name)
{
    if (TOutlineNode *focused = m_context.focusedNode())
        rename(*focused, name);
}

// Unlike vstNewText this does not skip a name that is unchanged, and it does not sort the siblings
// afterwards.
void TOutlineEditing::rename(TOutlineNode &node, const QString &name)
{
    node.item.Name = name;
    m_context.model().nodeChanged(&node);
    emit itemRenamed(&node);
    m_context.markModified();
}

// --- moving ---

// The quick search box keeps its keys (Alt+arrows among them) to itself: no item moves while it has the focus.
bool TOutlineEditing::searchBoxFocused()
{
    // Walks up the parents because the focus may sit in a child of the box, such as the line edit
    // inside a combo box.
    for (const QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (widget->objectName() == QLatin1String("cbNotesSearchTerm"))
            return true;
    return false;
}

void TOutlineEditing::qbaMoveUpExecute()
{
    TOutlineNode *focused = m_context.focusedNode();
    if (!focused || searchBoxFocused())
        return;
    // The first sibling stays where it is, but finishMove still runs, so even then the document is
    // marked modified.
    if (const size_t row = focused->row(); row > 0)
        m_context.model().moveNode(focused, focused->parent(), row - 1);
    finishMove(focused);
}

void TOutlineEditing::qbaMoveDownExecute()
{
    TOutlineNode *focused = m_context.focusedNode();
    if (!focused || searchBoxFocused())
        return;
    // The target index counts the node at its old place. Among A, B, C, moving A from row 0 passes
    // 2, meaning before C, and gives B, A, C; row + 1 would be the spot it already holds.
    if (const size_t row = focused->row(); row + 1 < focused->parent()->children().size())
        m_context.model().moveNode(focused, focused->parent(), row + 2);
    finishMove(focused);
}

void TOutlineEditing::qbaMoveRightExecute()
{
    TOutlineNode *focused = m_context.focusedNode();
    if (!focused || searchBoxFocused())
        return;
    // The sibling directly above becomes the new parent and takes the node as its last child; a
    // first child has no such sibling and stays.
    if (const size_t row = focused->row(); row > 0) {
        TOutlineNode *newParent = focused->parent()->children()[row - 1].get();
        m_context.model().moveNode(focused, newParent, newParent->children().size());
    }
    finishMove(focused);
}

void TOutlineEditing::qbaMoveLeftExecute()
{
    TOutlineNode *focused = m_context.focusedNode();
    if (!focused || searchBoxFocused())
        return;
    // The node lands right after its former parent. One that is already at the top level goes to
    // the end instead: B moved left among A, B, C gives A, C, B.
    TOutlineNode *parent = focused->parent();
    TOutlineNode &root = m_context.document().root();
    if (parent == &root)
        m_context.model().moveNode(focused, &root, root.children().size());
    else
        m_context.model().moveNode(focused, parent->parent(), parent->row() + 1);
    finishMove(focused);
}

// Expects the node at its final place, since the parent read here is the new one. That parent's
// sort mode is switched off so that automatic sorting does not undo the order made by hand; for
// top-level nodes no mode is touched.
void TOutlineEditing::finishMove(TOutlineNode *moved)
{
    TOutlineTreeView &tree = m_context.tree;
    tree.focusNode(moved, QAbstractItemView::PositionAtCenter);
    if (moved->parent() != &m_context.document().root())
        moved->parent()->item.ChildSortMode = ChildSort::None;
    m_context.markModified();
}

// --- deleting ---

std::vector<TOutlineNode *> TOutlineEditing::selectedNodes() const
{
    std::vector<TOutlineNode *> nodes;
    for (const QModelIndex &row : m_context.tree.selectionModel()->selectedRows())
        nodes.push_back(m_context.model().nodeOf(row));
    return nodes;
}

// Any answer but mrYes counts as a refusal.
bool TOutlineEditing::askDelete(const QString &text) const
{
    return m_context.prompts.askThreeChoices(
               TMessageKind::Confirmation, text, DeleteChoices(), OutlineTexts::DeletingTopic)
        == mrYes;
}

void TOutlineEditing::qbaDeleteNavItemExecute()
{
    // With fewer than two rows selected the focused node is the one to delete, and its name
    // appears in the question.
    const std::vector<TOutlineNode *> selected = selectedNodes();
    if (selected.size() < 2) {
        TOutlineNode *focused = m_context.focusedNode();
        if (focused && askDelete(OutlineTexts::DeleteOne + focused->item.Name))
            deleteNodes({ focused });
        return;
    }
    if (askDelete(OutlineTexts::DeleteMany.arg(selected.size())))
        deleteNodes(selected);
}

void TOutlineEditing::deleteNodes(const std::vector<TOutlineNode *> &nodes)
{
    const std::vector<TOutlineNode *> deleted = topmostNodes(nodes);
    if (deleted.empty())
        return;
    // Found before anything is taken out, because it depends on the node's parent and row. As
    // deleted is in outline order and holds no nested nodes, the node before its first entry lies
    // in none of the branches being removed.
    TOutlineNode *before = nodeBefore(deleted.front());
    for (TOutlineNode *node : deleted)
        m_context.model().takeNode(node);
    if (before)
        m_context.tree.focusNode(before);
    m_context.markModified();
}

// Drops nodes that lie below another one in the list, as they leave with their ancestor and must
// not be taken a second time; duplicates go too. A notebook, a note inside it and a separate note
// give just the notebook and the separate note.
std::vector<TOutlineNode *> TOutlineEditing::topmostNodes(std::vector<TOutlineNode *> nodes)
{
    std::vector<TOutlineNode *> topmost;
    for (TOutlineNode *node : nodes) {
        const bool belowAnother = std::any_of(nodes.begin(), nodes.end(),
            [node](const TOutlineNode *other) { return other != node && node->isInside(other); });
        if (node && !belowAnother && std::find(topmost.begin(), topmost.end(), node) == topmost.end())
            topmost.push_back(node);
    }
    // Outline order: the order of the paths from the top.
    const auto path = [](const TOutlineNode *node) {
        // Rows from the top down, counted from zero: the third child of the second top-level node
        // gives 1, 2, which sorts after 1 and before 2. The loop ends at the root, which has no
        // parent and adds no row.
        std::vector<size_t> rows;
        for (; node->parent(); node = node->parent())
            rows.insert(rows.begin(), node->row());
        return rows;
    };
    std::stable_sort(topmost.begin(), topmost.end(),
        [&path](const TOutlineNode *a, const TOutlineNode *b) { return path(a) < path(b); });
    return topmost;
}

// Gives the node one line up in a fully expanded outline, or nullptr for the first top-level node.
// If the previous sibling B has children B1 and B2, and B2 has the child B2a, the result is B2a; a
// first child gives its parent.
TOutlineNode *TOutlineEditing::nodeBefore(const TOutlineNode *node) const
{
    TOutlineNode *parent = node->parent();
    const size_t row = node->row();
    if (row == 0)
        return parent == &m_context.document().root() ? nullptr : parent;
    TOutlineNode *before = parent->children()[row - 1].get();
    while (!before->children().empty())
        before = before->children().back().get();
    return before;
}
