// The anchors of a note: walks over the document's items (table cells included) for named checkpoints.
#include "editor/note/noteanchors.h"

#include "platform/richtext/richanchors.h"
#include "platform/richtext/richdocument.h"

#include <QTextCursor>
#include <QTextTable>

namespace {

QString withUnderscores(QString text)
{
    return text.replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

TNoteAnchors::TNoteAnchors(RichDocument &document)
    : m_document(document)
{
}

QString TNoteAnchors::AnchorTag(const QString &text)
{
    if (text.isEmpty() || text == QStringLiteral("0"))
        return {};
    return withUnderscores(text);
}

std::optional<QString> TNoteAnchors::typedName(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return withUnderscores(text);
}

std::vector<RichItemRef> TNoteAnchors::anchorItems() const
{
    std::vector<RichItemRef> items;
    m_document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &at) {
        if (at.list->checkpoint(at.index))
            items.push_back({ at.list, at.index });
        return true;
    });
    return items;
}

std::vector<AnchorRow> TNoteAnchors::CollectAnchors() const
{
    std::vector<AnchorRow> rows;
    for (const RichItemRef &item : anchorItems())
        rows.push_back({ 1, item.index, item.list->checkpoint(item.index)->name.left(MaxRowName) });
    return rows;
}

std::optional<RichItemRef> TNoteAnchors::findAnchor(const QString &name) const
{
    return FindRichAnchor(m_document, name);
}

bool TNoteAnchors::RenameAnchor(const QString &oldName, const QString &newName)
{
    const std::optional<RichItemRef> found = findAnchor(oldName);
    if (!found)
        return false;
    RichCheckpoint checkpoint = *found->list->checkpoint(found->index);
    checkpoint.name = newName;
    checkpoint.tag = AnchorTag(checkpoint.tag);
    m_document.setCheckpoint(*found->list, found->index, checkpoint);
    return true;
}

// The items are taken from the last to the first; a table item's own checkpoint comes before those of its cells,
// which keep their normal order. A forward walk gives that order once the matches are grouped by the top-level
// item they belong to and the last group is taken.
bool TNoteAnchors::RemoveAnchor(const QString &name)
{
    int topLevelIndex = -1;
    int removedGroup = -1;
    std::optional<RichItemRef> removed;
    m_document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &at) {
        if (at.list == &m_document.topLevel())
            topLevelIndex = at.index;
        const auto checkpoint = at.list->checkpoint(at.index);
        if (checkpoint && checkpoint->name == name && topLevelIndex != removedGroup) {
            removed = RichItemRef { at.list, at.index };
            removedGroup = topLevelIndex;
        }
        return true;
    });
    if (!removed)
        return false;
    m_document.setCheckpoint(*removed->list, removed->index, std::nullopt);
    return true;
}

std::optional<RichItemRef> TNoteAnchors::itemAtPosition(int position) const
{
    QTextCursor cursor(&m_document);
    cursor.setPosition(position);
    const RichItemList *list = &m_document.topLevel();
    if (QTextTable *table = cursor.currentTable()) {
        const QTextTableCell cell = table->cellAt(position);
        list = &m_document.cellList(table, cell.row(), cell.column());
    }
    int index = list->itemAt(position);
    // A caret just before an item's checkpoint character is at that item.
    if (index + 1 < list->count() && list->item(index + 1).checkpointPosition == position)
        ++index;
    if (index < 0)
        return std::nullopt;
    return RichItemRef { list, index };
}

TNoteAnchors::InsertResult TNoteAnchors::insertAnchor(int position)
{
    if (m_document.isForeign())
        return InsertResult::Refused;
    const std::optional<RichItemRef> found = itemAtPosition(position);
    if (!found || found->list->kind(found->index) == RichItemKind::Table)
        return InsertResult::Refused;
    // A checkpoint belongs to the item it stands before: the caret is at it on either side of its character.
    const RichItem &item = found->list->item(found->index);
    if (item.checkpointObject && (position == item.position || position == item.checkpointPosition))
        return InsertResult::AlreadyThere;
    const QString text = QString::number(CollectAnchors().size() + 1);
    m_document.insertCheckpoint(position, RichCheckpoint { NamePrefix + text, AnchorTag(text), false });
    return InsertResult::Inserted;
}
