// TPhrasesPanel: the Common Phrases panel: the tree of phrase folders and phrases above the focused one's editor.
#include "editor/phrases/phrasespanel.h"

#include "platform/richtext/richviewedit.h"
#include "ui/exsplitter.h"

#include <QHeaderView>
#include <QTextBlock>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// NameRole keeps the last name taken, for a rename that is refused.
enum PhraseRole { KindRole = Qt::UserRole, UserNamedRole, ContentRole, NameRole, ExpandedRole };

// Automatic names take the first characters of the phrase's text, the name check of an emptied phrase fewer.
constexpr int AutomaticNameLength = 50;
// storeEditor looks at this many leading characters: a phrase that starts with 30 blanks is
// treated as empty whatever follows.
constexpr int BlankCheckLength = 30;

} // namespace

// One editor serves all rows: a row keeps its content in ContentRole, and the editor's text is
// written back when the focus leaves the row or the tree is read. m_loading silences the handlers
// while the panel itself changes the tree or the editor, and m_naming does so while it writes
// names. Code that sets either flag must clear it again before returning.
TPhrasesPanel::TPhrasesPanel(Pictures pictures, QWidget *parent)
    : QWidget(parent)
    , m_pictures(std::move(pictures))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new TExSplitter(TSplitterAlign::alTop, this);
    m_splitter->setObjectName(QStringLiteral("PhrasesSplitter"));
    TExSplitter *splitter = m_splitter;
    m_tree = new TPhrasesTree(splitter);
    m_tree->setObjectName(QStringLiteral("vstPhrases"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_editor = new RichViewEdit(splitter);
    m_editor->setObjectName(QStringLiteral("rvePhrase"));
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
    setFocusProxy(m_tree);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TPhrasesPanel::focusChanged);
    connect(m_tree, &QTreeWidget::itemChanged, this, &TPhrasesPanel::rowEdited);
    // When the current row lies inside the collapsed branch, the collapsed row becomes current, so
    // the editor does not go on showing a hidden phrase. The walk looks at parents, so collapsing
    // the current row itself changes nothing.
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *collapsed) {
        for (QTreeWidgetItem *row = m_tree->currentItem(); row; row = row->parent())
            if (row->parent() == collapsed) {
                m_tree->setCurrentItem(collapsed);
                break;
            }
    });
    connect(m_editor, &QTextEdit::textChanged, this, &TPhrasesPanel::editorChanged);
    // The tree gets its rows as bytes and gives them back as bytes; through these two functions
    // the panel stays in charge of storing the editor and of building rows.
    m_tree->setNodes({ [this](QTreeWidgetItem &row) { return recordsOf(row); },
        [this](QByteArrayView records, QTreeWidgetItem *target, TPhraseDropPlace place, QTreeWidgetItem *moved) {
            return insertNodes(records, target, place, moved);
        } });
}

// The focused row's editor content is stored first, so that the records carry what the user sees.
QByteArray TPhrasesPanel::recordsOf(QTreeWidgetItem &row)
{
    if (QTreeWidgetItem *focused = m_tree->currentItem())
        storeEditor(*focused);
    return TPhrasesFile::writeRecords({ nodeOf(row) });
}

bool TPhrasesPanel::insertNodes(
    QByteArrayView records, QTreeWidgetItem *target, TPhraseDropPlace place, QTreeWidgetItem *moved)
{
    // The records are read before anything is touched: unreadable or empty ones return false and
    // leave the tree, and the row to be moved, as they were.
    const std::optional<TPhraseTree> nodes = TPhrasesFile::readRecords(records);
    if (!nodes || nodes->empty())
        return false;
    if (QTreeWidgetItem *focused = m_tree->currentItem())
        storeEditor(*focused);
    if (moved) {
        // The moved row leaves first; nothing is stored into it on the way out.
        m_loading = true;
        // target is used after this row is deleted, so it must be neither the moved row nor one of
        // its descendants. A null moved makes the insertion a copy.
        m_tree->setCurrentItem(nullptr);
        delete moved;
        m_loading = false;
    }
    QTreeWidgetItem *parent = nullptr;
    // Positions are worked out after the moved row has gone. Moving row 0 before row 2 finds the
    // target at index 1 by now and inserts there; After would give 2. Without a target the rows go
    // to the end of the top level.
    int index = m_tree->topLevelItemCount();
    if (target && place == TPhraseDropPlace::LastChild) {
        parent = target;
        index = target->childCount();
    } else if (target) {
        parent = target->parent();
        index = (parent ? parent->indexOfChild(target) : m_tree->indexOfTopLevelItem(target))
            + (place == TPhraseDropPlace::After ? 1 : 0);
    }
    QTreeWidgetItem *first = nullptr;
    // The index goes up with each row, so several nodes keep their order: starting at 2 they land
    // at 2, 3 and 4.
    for (const TPhraseNode &node : *nodes) {
        QTreeWidgetItem *row = makeRow(node);
        if (parent)
            parent->insertChild(index++, row);
        else
            m_tree->insertTopLevelItem(index++, row);
        applyExpandedStates(*row);
        if (!first)
            first = row;
    }
    if (parent)
        parent->setExpanded(true);
    m_tree->clearSelection();
    // m_loading is false again, so this runs focusChanged and loads the first new row into the
    // editor. first is set because an empty list has already returned.
    m_tree->setCurrentItem(first);
    first->setSelected(true);
    m_tree->scrollToItem(first);
    emit edited();
    return true;
}

// The row must already be in the tree: Qt keeps the expanded state in the view, so a detached row
// cannot hold it.
void TPhrasesPanel::applyExpandedStates(QTreeWidgetItem &row)
{
    row.setExpanded(row.data(0, ExpandedRole).toBool());
    for (int index = 0; index < row.childCount(); ++index)
        applyExpandedStates(*row.child(index));
}

// Replaces all rows without storing the editor, and without emitting edited(), because m_loading
// is set throughout. No row is made current here and the editor ends up empty.
void TPhrasesPanel::setPhrases(const TPhraseTree &phrases)
{
    m_loading = true;
    m_tree->clear();
    for (const TPhraseNode &node : phrases)
        m_tree->addTopLevelItem(makeRow(node));
    // A row takes its expanded state once it is in the tree.
    for (QTreeWidgetItemIterator row(m_tree); *row; ++row)
        (*row)->setExpanded((*row)->data(0, ExpandedRole).toBool());
    m_editor->clearContent();
    m_loading = false;
}

// Builds a detached row with all its children; the caller must insert it, as nothing owns it until
// then. The name goes into both the text and NameRole, because rowEdited takes a difference
// between the two as a rename by the user.
QTreeWidgetItem *TPhrasesPanel::makeRow(const TPhraseNode &node) const
{
    auto *row = new QTreeWidgetItem;
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    row->setText(0, node.Name);
    row->setData(0, NameRole, node.Name);
    row->setData(0, KindRole, node.Kind);
    row->setData(0, UserNamedRole, node.UserNamed);
    row->setData(0, ContentRole, node.Content);
    const int picture = node.Kind == TPhraseNode::FolderKind ? FolderPicture : PhrasePicture;
    if (m_pictures)
        row->setIcon(0, QIcon(QPixmap::fromImage(m_pictures(picture))));
    for (const TPhraseNode &child : node.Children)
        row->addChild(makeRow(child));
    // Kept as data for now; setPhrases and applyExpandedStates apply it once the row is in the
    // tree.
    row->setData(0, ExpandedRole, node.Expanded != 0);
    return row;
}

TPhraseTree TPhrasesPanel::phrases()
{
    // Without this, the latest typing in the focused phrase would be missing from the result.
    // Storing can emit edited() and rename a phrase that has become blank.
    if (QTreeWidgetItem *focused = m_tree->currentItem())
        storeEditor(*focused);
    TPhraseTree phrases;
    for (int index = 0; index < m_tree->topLevelItemCount(); ++index)
        phrases.push_back(nodeOf(*m_tree->topLevelItem(index)));
    return phrases;
}

// Content is taken from the row's data, not from the editor, so callers store the focused row
// first. The expanded state is read from the live row, since ExpandedRole still holds what it was
// when the row was made.
TPhraseNode TPhrasesPanel::nodeOf(QTreeWidgetItem &row)
{
    TPhraseNode node;
    node.Expanded = row.isExpanded() ? 1 : 0;
    node.UserNamed = row.data(0, UserNamedRole).toInt();
    node.Kind = kindOf(row);
    node.Name = row.text(0);
    node.Content = contentOf(row);
    for (int index = 0; index < row.childCount(); ++index)
        node.Children.push_back(nodeOf(*row.child(index)));
    return node;
}

int32_t TPhrasesPanel::kindOf(const QTreeWidgetItem &row)
{
    return row.data(0, KindRole).toInt();
}

QByteArray TPhrasesPanel::contentOf(const QTreeWidgetItem &row)
{
    return row.data(0, ContentRole).toByteArray();
}

// Loads the content into a temporary view and reads its paragraphs: "a" and "b" give "a\r\nb".
// Empty content gives an empty string.
QString TPhrasesPanel::plainTextOf(const QByteArray &content)
{
    RichView view;
    if (!content.isEmpty())
        view.loadRvf(content);
    QStringList paragraphs;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    return paragraphs.join(QStringLiteral("\r\n"));
}

QTreeWidgetItem *TPhrasesPanel::AddPhraseNode(int32_t kind, QTreeWidgetItem *node, bool asChild)
{
    TPhraseNode fields;
    fields.Kind = kind;
    fields.Name = kind == TPhraseNode::FolderKind ? FolderName : EmptyPhraseName;
    QTreeWidgetItem *row = makeRow(fields);
    // The new row goes last among its siblings. With a null node, or beside a top level row, there
    // is no parent and it joins the top level; asChild has no effect without a node.
    QTreeWidgetItem *parent = node ? (asChild ? node : node->parent()) : nullptr;
    if (parent) {
        parent->addChild(row);
        parent->setExpanded(true);
    } else {
        m_tree->addTopLevelItem(row);
    }
    m_tree->clearSelection();
    // This runs focusChanged, which stores the phrase shown so far and empties the editor for the
    // new row. addPhraseFromClipboard relies on that.
    m_tree->setCurrentItem(row);
    row->setSelected(true);
    emit edited();
    return row;
}

void TPhrasesPanel::deleteFocused()
{
    QTreeWidgetItem *focused = m_tree->currentItem();
    if (!focused)
        return;
    // Must be found while the row still exists. For the topmost row it is null, and the editor is
    // left empty.
    QTreeWidgetItem *before = m_tree->itemAbove(focused);
    // Nothing is stored from the editor into a row that goes.
    m_loading = true;
    m_tree->setCurrentItem(nullptr);
    // Deleting the item takes it out of the tree together with its children.
    delete focused;
    m_editor->clearContent();
    m_loading = false;
    if (before)
        m_tree->setCurrentItem(before);
    emit edited();
}

void TPhrasesPanel::moveFocused(int step)
{
    QTreeWidgetItem *focused = m_tree->currentItem();
    if (!focused)
        return;
    QTreeWidgetItem *parent = focused->parent();
    const int index = parent ? parent->indexOfChild(focused) : m_tree->indexOfTopLevelItem(focused);
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    const int target = index + step;
    // A row moves among its siblings and does not leave its parent; at either end the call does
    // nothing.
    if (target < 0 || target >= count)
        return;
    storeEditor(*focused);
    // Taking the current row out makes the tree choose another one. With m_loading set,
    // focusChanged ignores this, and the editor keeps the moved row's text.
    m_loading = true;
    // The view forgets the expanded state when a row leaves it, so it is noted here and set again
    // after the insertion.
    const bool expanded = focused->isExpanded();
    if (parent) {
        parent->takeChild(index);
        // The target needs no correction after the removal: with three rows, moving index 1 down
        // gives target 2, which is the end of the two that remain.
        parent->insertChild(target, focused);
    } else {
        m_tree->takeTopLevelItem(index);
        m_tree->insertTopLevelItem(target, focused);
    }
    focused->setExpanded(expanded);
    m_tree->setCurrentItem(focused);
    m_loading = false;
    m_tree->scrollToItem(focused, QAbstractItemView::PositionAtCenter);
    emit edited();
}

// The order matters: loading first would replace the editor's text, and the new phrase would then
// be stored in the old row.
void TPhrasesPanel::focusChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    if (m_loading)
        return;
    if (previous)
        storeEditor(*previous);
    loadEditor(current);
}

void TPhrasesPanel::storeEditor(QTreeWidgetItem &row)
{
    const QByteArray content = m_editor->saveRvf();
    // Comparing first keeps a mere change of focus from being reported as an edit when the content
    // is the same.
    if (content != contentOf(row)) {
        row.setData(0, ContentRole, content);
        emit edited();
    }
    // A phrase that has become blank goes back to the standard name, even one the user named;
    // UserNamedRole is left as it is. Folders keep their names.
    if (kindOf(row) == TPhraseNode::PhraseKind && plainTextOf(content).left(BlankCheckLength).trimmed().isEmpty()
        && row.text(0) != EmptyPhraseName)
        setRowName(row, EmptyPhraseName);
}

// Clearing comes first, because a null row or one without content loads nothing and must show an
// empty editor. m_loading keeps the text changes from renaming the row.
void TPhrasesPanel::loadEditor(QTreeWidgetItem *row)
{
    m_loading = true;
    m_editor->clearContent();
    if (row && !contentOf(*row).isEmpty())
        m_editor->loadRvf(contentOf(*row));
    m_loading = false;
}

// Names a phrase after its text as it is typed. Folders and phrases named by the user are left
// alone.
void TPhrasesPanel::editorChanged()
{
    QTreeWidgetItem *focused = m_tree->currentItem();
    if (m_loading || !focused || kindOf(*focused) != TPhraseNode::PhraseKind
        || focused->data(0, UserNamedRole).toInt() != 0)
        return;
    QStringList paragraphs;
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    // Paragraphs are joined by a blank, so "Dear Sir," and "thank you" become "Dear Sir, thank
    // you". The text is cut to 50 characters before it is trimmed, so leading blanks use up part
    // of that length.
    const QString name = paragraphs.join(QLatin1Char(' ')).left(AutomaticNameLength).trimmed();
    setRowName(*focused, name.isEmpty() ? EmptyPhraseName : name);
}

// Writes the text and NameRole together so that they agree. m_naming is needed because both writes
// raise itemChanged, which rowEdited would otherwise handle halfway through. UserNamedRole is not
// touched, so an automatic name stays automatic.
void TPhrasesPanel::setRowName(QTreeWidgetItem &row, const QString &name)
{
    m_naming = true;
    row.setText(0, name);
    row.setData(0, NameRole, name);
    m_naming = false;
    emit edited();
}

void TPhrasesPanel::rowEdited(QTreeWidgetItem *row)
{
    if (m_naming || m_loading || !row)
        return;
    // A rename in place: blanks are refused, a phrase named by the user keeps its name.
    const QString typed = row->text(0);
    // itemChanged is raised for any data of a row, for example when storeEditor writes
    // ContentRole. An unchanged name shows that it was not a rename.
    if (typed == row->data(0, NameRole).toString())
        return;
    if (typed.trimmed().isEmpty()) {
        // NameRole still holds the name from before the edit, so a blank entry is undone from it.
        setRowName(*row, row->data(0, NameRole).toString());
        return;
    }
    m_naming = true;
    row->setData(0, NameRole, typed);
    // From now on editorChanged leaves this phrase's name alone. Folders need no such mark, as
    // they are not named after their text.
    if (kindOf(*row) == TPhraseNode::PhraseKind)
        row->setData(0, UserNamedRole, 1);
    m_naming = false;
    emit edited();
}
