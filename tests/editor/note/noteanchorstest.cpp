// The anchors of a note: listing, finding, renaming, removing and inserting named checkpoints, table cells
// included.
#include "editor/note/noteanchors.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rvfreader.h"
#include "platform/richtext/rvfwriter.h"

#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Each anchor built here carries tag "7" and a raised event flag. An anchor made by insertAnchor
// has its count as tag and the flag off, so the rename test can tell kept values from rewritten
// ones. Without a name the item gets no checkpoint at all.
RichContentItem paragraph(const QString &text, std::optional<QString> anchor = std::nullopt)
{
    RichContentItem item;
    item.paraStart = true;
    item.text = text;
    if (anchor)
        item.checkpoint = RichCheckpoint { *anchor, QStringLiteral("7"), true };
    return item;
}

// Builds a single row with one column per paragraph. Each cell's list holds exactly one item, so a
// cell's anchor is found at index 0 of the list that cellList returns.
RichContentItem table(std::vector<RichContentItem> cellParagraphs)
{
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = std::make_shared<RichContentTable>();
    item.table->rows = 1;
    item.table->columns = int(cellParagraphs.size());
    for (int column = 0; column < item.table->columns; ++column) {
        RichContentCell cell;
        cell.column = column;
        cell.items = { cellParagraphs[size_t(column)] };
        item.table->cells.push_back(cell);
    }
    return item;
}

// "one" (anchor "first"), a table whose cells hold "c1" (anchor "dup") and "c2" (anchor "inner"), then "two"
// (anchor "dup").
void fill(RichDocument &document, RichContentItems items)
{
    RichContent content;
    // The content takes the document's own style sheet, so setting it swaps the items and keeps
    // the styles the document had.
    content.sheet = document.style();
    content.items = std::move(items);
    document.setContent(content);
}

// At the top level the table counts as one item: "one" is 0, the table 1 and "two" 2. The tests
// rely on these numbers, for instance in table(1). The name "dup" is there twice on purpose, once
// in a cell and once after the table.
RichContentItems withTable()
{
    return { paragraph(QStringLiteral("one"), QStringLiteral("first")),
        table({ paragraph(QStringLiteral("c1"), QStringLiteral("dup")),
            paragraph(QStringLiteral("c2"), QStringLiteral("inner")) }),
        paragraph(QStringLiteral("two"), QStringLiteral("dup")) };
}

QStringList names(const std::vector<AnchorRow> &rows)
{
    QStringList list;
    for (const AnchorRow &row : rows)
        list.append(row.name);
    return list;
}

// The text of the paragraph from the item on.
QString textAt(const RichDocument &document, const std::optional<RichItemRef> &item)
{
    if (!item)
        return {};
    // QTextCursor takes a non-const document, hence the cast. The cursor moves and selects but
    // edits nothing, so the document stays as it was.
    QTextCursor cursor(const_cast<RichDocument *>(&document));
    // The index counts within the list the reference carries, which may be a cell's own list,
    // while the position found there counts from the start of the document. That is why this works
    // for cell anchors too.
    cursor.setPosition(item->list->item(item->index).position);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

} // namespace

TEST(NoteAnchors, CellAnchorsAreListedAfterTheTableAndBeforeWhatFollows)
{
    RichDocument document;
    fill(document, withTable());
    const std::vector<AnchorRow> rows = TNoteAnchors(document).CollectAnchors();
    EXPECT_EQ(names(rows),
        (QStringList {
            QStringLiteral("first"), QStringLiteral("dup"), QStringLiteral("inner"), QStringLiteral("dup") }));
    // Cell items don't add to the numbering around the table: the fourth row is the paragraph
    // "two", still item 2 of the top level although two cell anchors are listed before it.
    EXPECT_EQ(rows[3].itemNo, 2);
    EXPECT_EQ(rows[1].itemNo, 0); // the first item of its cell
}

TEST(NoteAnchors, GoingToAndRenamingTakeTheFirstOfANameRemovingTheLast)
{
    RichDocument document;
    fill(document, withTable());
    TNoteAnchors anchors(document);
    // The cell is listed ahead of the paragraph "two", so its "dup" is the first. Removal below
    // starts from the other end and takes the one at "two", which leaves the cell's anchor as the
    // single "dup" for the rename.
    EXPECT_EQ(textAt(document, anchors.findAnchor(QStringLiteral("dup"))), QStringLiteral("c1"));
    EXPECT_FALSE(anchors.findAnchor(QStringLiteral("Dup"))); // letter case counts

    ASSERT_TRUE(anchors.RemoveAnchor(QStringLiteral("dup")));
    EXPECT_EQ(names(anchors.CollectAnchors()),
        (QStringList { QStringLiteral("first"), QStringLiteral("dup"), QStringLiteral("inner") }));

    ASSERT_TRUE(anchors.RenameAnchor(QStringLiteral("dup"), QStringLiteral("cell_one")));
    const std::optional<RichCheckpoint> renamed = document.cellList(document.topLevel().table(1), 0, 0).checkpoint(0);
    ASSERT_TRUE(renamed);
    // Renaming replaces the name alone: the tag and the event flag are still those that
    // paragraph() gave the anchor.
    EXPECT_EQ(*renamed, (RichCheckpoint { QStringLiteral("cell_one"), QStringLiteral("7"), true }));
    EXPECT_FALSE(anchors.RenameAnchor(QStringLiteral("missing"), QStringLiteral("x")));
    EXPECT_FALSE(anchors.RemoveAnchor(QStringLiteral("missing")));
}

// Listed in order, the three anchors belong to "one", "c1" and "c2". Removal looks for the last
// top-level item that has the name, which is the table, but inside the table it takes the first
// matching cell. So "c1" loses its anchor, not "c2", which is last in the list.
TEST(NoteAnchors, RemovingInsideTheLastTableTakesItsFirstCellOfThatName)
{
    RichDocument document;
    fill(document,
        { paragraph(QStringLiteral("one"), QStringLiteral("dup")),
            table({ paragraph(QStringLiteral("c1"), QStringLiteral("dup")),
                paragraph(QStringLiteral("c2"), QStringLiteral("dup")) }) });
    TNoteAnchors anchors(document);
    ASSERT_TRUE(anchors.RemoveAnchor(QStringLiteral("dup")));
    QTextTable *cells = document.topLevel().table(1);
    EXPECT_FALSE(document.cellList(cells, 0, 0).checkpoint(0));
    EXPECT_TRUE(document.cellList(cells, 0, 1).checkpoint(0));
    EXPECT_TRUE(document.topLevel().checkpoint(0));
}

TEST(NoteAnchors, InsertedAnchorsAreNumberedByHowManyThereAre)
{
    RichDocument document;
    fill(document,
        { paragraph(QStringLiteral("one")), paragraph(QStringLiteral("two")), paragraph(QStringLiteral("three")),
            paragraph(QStringLiteral("four")) });
    TNoteAnchors anchors(document);
    // The position is looked up afresh on each call, because every inserted mark takes up a
    // character and shifts the paragraphs after it. The item indexes stay put, as an anchor at a
    // paragraph's start splits nothing.
    const auto startOf = [&](int index) { return document.topLevel().item(index).position; };
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(anchors.insertAnchor(startOf(index)), TNoteAnchors::InsertResult::Inserted);
    EXPECT_EQ(names(anchors.CollectAnchors()),
        (QStringList { QStringLiteral("Anchor_1"), QStringLiteral("Anchor_2"), QStringLiteral("Anchor_3") }));
    EXPECT_EQ(document.topLevel().checkpoint(1)->tag, QStringLiteral("2"));
    EXPECT_FALSE(document.topLevel().checkpoint(1)->raiseEvent);
    // The caret is at an anchor on either side of its mark.
    EXPECT_EQ(anchors.insertAnchor(startOf(1)), TNoteAnchors::InsertResult::AlreadyThere);
    // An anchored item's position lies just past its mark, so one less is the place before the
    // mark.
    EXPECT_EQ(anchors.insertAnchor(startOf(1) - 1), TNoteAnchors::InsertResult::AlreadyThere);

    // After the first is deleted the next one is numbered 3 again: the name is then shared.
    ASSERT_TRUE(anchors.RemoveAnchor(QStringLiteral("Anchor_1")));
    // Two anchors are left, so the new one gets 2 + 1 = 3, whether or not that name is taken.
    // Finding "Anchor_3" then leads to item 2, the first of the pair, while removing it takes the
    // one at item 3.
    EXPECT_EQ(anchors.insertAnchor(startOf(3)), TNoteAnchors::InsertResult::Inserted);
    EXPECT_EQ(names(anchors.CollectAnchors()),
        (QStringList { QStringLiteral("Anchor_2"), QStringLiteral("Anchor_3"), QStringLiteral("Anchor_3") }));
    EXPECT_EQ(textAt(document, anchors.findAnchor(QStringLiteral("Anchor_3"))), QStringLiteral("three"));
    ASSERT_TRUE(anchors.RemoveAnchor(QStringLiteral("Anchor_3")));
    EXPECT_TRUE(document.topLevel().checkpoint(2));
    EXPECT_FALSE(document.topLevel().checkpoint(3));
}

TEST(NoteAnchors, AnInsertedAnchorMarksTheCaretsPlaceAndIsStoredThere)
{
    struct Case
    {
        const char *place;
        int offset; // of the caret in the paragraph "alpha beta"
        const char *textFromAnchor; // the paragraph's text from the anchor on
    };
    // An anchor inside a paragraph starts a new item there: at offset 3 "alpha beta" becomes "alp"
    // and the anchored "ha beta". At offset 10 nothing follows, so the anchored item has no text.
    const Case cases[] = {
        { "line start", 0, "alpha beta" },
        { "inside a word", 3, "ha beta" },
        { "line end", 10, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.place);
        RichDocument document;
        fill(document, { paragraph(QStringLiteral("alpha beta")), paragraph(QStringLiteral("next")) });
        TNoteAnchors anchors(document);
        const int caret = document.topLevel().item(0).position + c.offset;
        ASSERT_EQ(anchors.insertAnchor(caret), TNoteAnchors::InsertResult::Inserted);
        EXPECT_EQ(textAt(document, anchors.findAnchor(QStringLiteral("Anchor_1"))), QLatin1String(c.textFromAnchor));
        // The paragraph's text is unchanged, and a second insert at the same caret finds the anchor.
        EXPECT_EQ(document.begin().text().remove(QChar::ObjectReplacementCharacter), QStringLiteral("alpha beta"));
        EXPECT_EQ(anchors.insertAnchor(caret), TNoteAnchors::InsertResult::AlreadyThere);

        RichDocument reloaded;
        const RvfReadResult read = RvfReader::read(RvfWriter::write(document.content()));
        ASSERT_TRUE(read.content) << read.error.toStdString();
        reloaded.setContent(*read.content);
        EXPECT_EQ(textAt(reloaded, TNoteAnchors(reloaded).findAnchor(QStringLiteral("Anchor_1"))),
            QLatin1String(c.textFromAnchor));
        EXPECT_EQ(reloaded.begin().text().remove(QChar::ObjectReplacementCharacter), QStringLiteral("alpha beta"));
        // Compared without stripping marks: this shows that an anchor at the line's end has not
        // slipped to the start of the next paragraph on its way through the stored form.
        EXPECT_EQ(reloaded.begin().next().text(), QStringLiteral("next"));
    }
}

TEST(NoteAnchors, TagsAndTypedNames)
{
    // An empty tag and "0" both count as no tag, and blanks become underscores. A typed name gets
    // the same underscores, but one made of blanks alone gives no name at all.
    EXPECT_EQ(TNoteAnchors::AnchorTag(QString()), QString());
    EXPECT_EQ(TNoteAnchors::AnchorTag(QStringLiteral("0")), QString());
    EXPECT_EQ(TNoteAnchors::AnchorTag(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(TNoteAnchors::AnchorTag(QStringLiteral("a b c")), QStringLiteral("a_b_c"));
    EXPECT_EQ(TNoteAnchors::typedName(QStringLiteral("two words")), QStringLiteral("two_words"));
    EXPECT_EQ(TNoteAnchors::typedName(QStringLiteral("   ")), std::nullopt);
}
