// The rich document's item table, walks, positions, plain text and words, on hand-written RVF fixtures.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richwords.h"
#include "richtexttesthelpers.h"
#include "support/rvffixtures.h"
#include "tableformatlisting.h"

#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Each line gives the place, index, kind, number, paragraph mark, text, tag and checkpoint of an
// item. The place is "-" at top level or "row,column" in a cell, and a cell's items count from 0
// again. Text items carry their text style as the number, the other kinds a negative one. "P"
// marks an item that starts a paragraph. The lines of the cells stand between items 17 and 18,
// right after their table.
const char *const EveryItemKindDump = R"(- 0 text 0 P "Hello " tag="" cp=-
- 1 text 1 - "world" tag="" cp=-
- 2 text 2 - "link" tag="quillbox://id.7" cp=-
- 3 text 0 P "Anchored" tag="" cp="top"
- 4 listmarker -11 P "1." tag="" cp=-
- 5 text 0 - "First" tag="" cp=-
- 6 listmarker -11 P "2." tag="" cp=-
- 7 text 0 - "Second" tag="" cp=-
- 8 picture -3 P "TPNGObject" tag="" cp=-
- 9 hotpicture -10 - "TPNGObject" tag="http://example.com" cp=-
- 10 bullet -6 - "ImageListNoteBullets:3" tag="" cp=-
- 11 hotspot -4 - "ImageListNoteBullets:1" tag="x" cp=-
- 12 text 0 P "a" tag="" cp=-
- 13 tab -12 - "" tag="" cp=-
- 14 text 0 - "b" tag="" cp=-
- 15 break -1 P "" tag="" cp=-
- 16 control -5 P "TZarnWidget" tag="" cp=-
- 17 table -20 P "" tag="" cp=-
0,0 0 text 0 P "Merged" tag="" cp=-
1,0 0 text 0 P "A" tag="" cp=-
1,1 0 text 0 P "B" tag="" cp="inner"
- 18 text 0 P "" tag="" cp=-
- 19 text 0 P "End" tag="" cp=-
)";

// ASSERT needs a function returning void and leaves just this helper. A test whose load failed is
// reported but goes on with the document as it is.
void loadOrFail(RichDocument &document, const QByteArray &bytes)
{
    ASSERT_EQ(document.loadRvf(bytes), RichLoadResult::Loaded);
}

// Content with a bold text style 1 and an indented paragraph style 1 beside the standard ones.
RichContent contentInBoldAndIndented()
{
    RichContent content;
    TFontInfo bold;
    bold.StyleName = QStringLiteral("Bold");
    bold.Style = 1;
    // Items name a style by its index in this list. The new style gets number 1 because it is
    // appended behind the standard one, so the order of appending matters.
    content.sheet.TextStyles.append(bold);
    TParaInfo indented;
    indented.StyleName = QStringLiteral("Indented");
    indented.LeftIndent = 12;
    content.sheet.ParaStyles.append(indented);
    return content;
}

// The formats of a table inserted after a paragraph of the content.
std::string listingOfInserted(RichContent content, const RichContentItem &table)
{
    // The content is a copy, so the caller's items stay as they are. The paragraph in front makes
    // the table item 1, which is the index asked for below.
    content.items = { textItem(0, QStringLiteral("before"), true), table };
    RichDocument document;
    QTextCursor cursor(&document);
    document.insertContent(cursor, content);
    return TableFormatListing(document.topLevel().table(1)).text();
}

} // namespace

// Loads the hand-written bytes and compares the full listing, so a wrong kind, number, tag or
// paragraph start in any item shows up.
TEST(RichDocument, ItemsOfEveryKindListAsWrittenByHand)
{
    RichDocument document;
    loadOrFail(document, RvfFixture::everyItemKind());
    EXPECT_EQ(RichItemDump::dump(document).toStdString(), EveryItemKindDump);
    // Counts the top level alone, items 0 to 19; the three items in the table's cells are not
    // included.
    EXPECT_EQ(document.itemCount(), 20);
    // paraNo is the number of the paragraph style, not of the paragraph: "Anchored" uses paragraph
    // style 1.
    EXPECT_EQ(document.topLevel().paraNo(3), 1);
    EXPECT_EQ(document.style().TextStyles.size(), 3);
    EXPECT_EQ(document.style().ListStyles.size(), 1);
}

// Goes from bytes to document, back to bytes and to a second document. Equal bytes show that the
// writer loses nothing; the second load shows that its output can be read.
TEST(RichDocument, ItemsAndBytesSurviveSaveAndLoad)
{
    RichDocument first;
    loadOrFail(first, RvfFixture::everyItemKind());
    const QByteArray saved = first.saveRvf();
    EXPECT_TRUE(sameBytes(saved, RvfFixture::everyItemKind())) << "the writer must give the hand-written bytes";

    RichDocument second;
    loadOrFail(second, saved);
    EXPECT_EQ(RichItemDump::dump(second).toStdString(), EveryItemKindDump);
    EXPECT_EQ(second.style(), first.style());
}

TEST(RichDocument, CheckpointsAndCellsCarryTheirValues)
{
    RichDocument document;
    loadOrFail(document, RvfFixture::everyItemKind());
    // Without a list, checkpoint counts items at top level. A cell's items are reached through the
    // cell's own list, as done further down.
    const std::optional<RichCheckpoint> top = document.checkpoint(3);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->name, QStringLiteral("top"));
    EXPECT_FALSE(top->raiseEvent);

    QTextTable *table = document.topLevel().table(17);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    // Qt returns the covering cell for every place of a merged one, so asking for column 1 gives
    // the cell that starts in column 0.
    EXPECT_EQ(table->cellAt(0, 1).columnSpan(), 2) << "the first row is one merged cell";
    // The arguments are the table's item index, then row and column. The list returned numbers its
    // items from 0.
    const RichItemList &cell = document.topLevel().cell(17, 1, 1);
    const std::optional<RichCheckpoint> inner = cell.checkpoint(0);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->tag, QStringLiteral("cell anchor"));
    EXPECT_TRUE(inner->raiseEvent);
}

// Cells given out of order, merged cells, a styled cell of two paragraphs, an empty and a missing cell, two widths in
// one column (the first row's holds) and a cell border colour of its own.
TEST(RichDocument, InsertedTablesGetTheirFormatsCellByCell)
{
    RichContent content = contentInBoldAndIndented();
    // The first number of a text item is its text style and the last its paragraph style. "wide"
    // is thus bold and indented, while "x" continues its paragraph in text style 0.
    RichContentCell merged = cellAt(0, 0,
        { textItem(1, QStringLiteral("wide"), true, 1), textItem(0, QStringLiteral("x")),
            textItem(0, QStringLiteral("second"), true) });
    // Covers place 0,1 as well, which is why the listing goes from 0,0 straight to 0,2.
    merged.columnSpan = 2;
    merged.props.color = 0xFF00FF;
    merged.props.vAlign = RichCellVAlign::Middle;
    RichContentCell tall = cellAt(1, 0, QStringLiteral("tall"));
    // Covers place 2,0 too, so the third row has just columns 1 and 2 left in the listing.
    tall.rowSpan = 2;
    tall.props.bestWidth = 40;
    // Colours hold red in their lowest byte: 0x0000FF comes out as the red border #ffff0000 in F7,
    // and the table's 0x00FFFF as the yellow #ffffff00 in F0.
    tall.props.borderColor = 0x0000FF;
    RichContentCell narrow = cellAt(0, 2, QStringLiteral("narrow"));
    narrow.props.bestWidth = 30;
    RichContentCell wider = cellAt(1, 2, QStringLiteral("wider"));
    // Competes with the 30 of the cell above it. Column 2 is listed with 1:30 in F0, while this
    // cell still keeps its own 90 in F10.
    wider.props.bestWidth = 90;
    // The cells come in no particular order and places 1,1 and 2,2 are left out. Both missing
    // cells end up with the bare format F8, whereas the given but empty cell 2,1 has the borders
    // of a real cell in F11.
    RichContentItem table = tableItem(3, 3, { wider, cellAt(2, 1, RichContentItems()), merged, tall, narrow });
    table.tag = QStringLiteral("grid");
    table.table->props.bestWidth = 300;
    table.table->props.color = 0x00FFFF;
    table.table->props.rowBestHeights = { 0, 20, 0 };
    // Formats are numbered as they first appear and spelled out below the cells, so cells with the
    // same number share one format. For each block the listing gives its block and character
    // format, then each text with the format it has. In a cell's first block the character format
    // equals the cell's own, as with F1 in cell 0,0.
    EXPECT_EQ(listingOfInserted(content, table), R"(table 3x3 F0
0,0 span 1x2 F1 | block F2 chars F1 "wide" F3 "x" F4 | block F5 chars F4 "second" F4
0,2 span 1x1 F6 | block F5 chars F6 "narrow" F4
1,0 span 2x1 F7 | block F5 chars F7 "tall" F4
1,1 span 1x1 F8 | block F9 chars F8
1,2 span 1x1 F10 | block F5 chars F10 "wider" F4
2,1 span 1x1 F11 | block F9 chars F11
2,2 span 1x1 F8 | block F9 chars F8
F0 = type 5: 820=#ffffff00/1 2f00=2 4000=1 4001=2 4003=1:300 4005=2 4006=2 4007=2 4008=2 4009=#ff000000/1 4010=3 4100=3 4101=[1:40,0:0,1:30] 4102=2 4103=2 100002=QVariant(QString, "grid") 100003=0 100006={width 300 border 1/1 padding 2 spacing 2/2/2/2 colours 65535/-2147483640/-2147483640 rows 0 20 0}
F1 = type 2: 0=0 820=#ffff00ff/1 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=700 2004=false 2006=false 2007=false 2021=3 2023=0 2030=false 2f00=3 4811=2 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ff000000/1 481f=#ff000000/1 4820=#ff000000/1 4821=#ff000000/1 100001=1 100007={colour 16711935 border 536870911 width 0 height 0 align 1 picture 0}
F2 = type 1: 1010=17 1030=0 1031=0 1032=12 1033=0 1034=0 100003=1
F3 = type 2: 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=700 2004=false 2006=false 2007=false 2023=0 2030=false 100001=1
F4 = type 2: 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2023=0 2030=false 100001=0
F5 = type 1: 1010=17 1030=0 1031=0 1032=0 1033=0 1034=0 100003=0
F6 = type 2: 0=0 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2021=4 2023=0 2030=false 2f00=3 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ff000000/1 481f=#ff000000/1 4820=#ff000000/1 4821=#ff000000/1 100001=0 100007={colour 536870911 border 536870911 width 30 height 0 align 0 picture 0}
F7 = type 2: 0=0 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2021=4 2023=0 2030=false 2f00=3 4810=2 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ffff0000/1 481f=#ffff0000/1 4820=#ffff0000/1 4821=#ffff0000/1 100001=0 100007={colour 536870911 border 255 width 40 height 0 align 0 picture 0}
F8 = type 2: 0=0 2f00=3
F9 = type 1: 
F10 = type 2: 0=0 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2021=4 2023=0 2030=false 2f00=3 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ff000000/1 481f=#ff000000/1 4820=#ff000000/1 4821=#ff000000/1 100001=0 100007={colour 536870911 border 536870911 width 90 height 0 align 0 picture 0}
F11 = type 2: 0=0 2021=4 2f00=3 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ff000000/1 481f=#ff000000/1 4820=#ff000000/1 4821=#ff000000/1 100007={colour 536870911 border 536870911 width 0 height 0 align 0 picture 0})");
}

// No merged cells: a styled cell of two paragraphs, an empty, a missing and a cell holding a table, two widths in one
// column (the first row's holds), cell colours and borders of their own.
TEST(RichDocument, InsertedGridsGetTheirFormatsCellByCell)
{
    RichContent content = contentInBoldAndIndented();
    // The same three texts as in the merged test, but in a cell of one place. F1 here has no
    // column span and is aligned to the bottom.
    RichContentCell styled = cellAt(0, 0,
        { textItem(1, QStringLiteral("bold"), true, 1), textItem(0, QStringLiteral("x")),
            textItem(0, QStringLiteral("second"), true) });
    styled.props.color = 0xFF00FF;
    styled.props.vAlign = RichCellVAlign::Bottom;
    RichContentCell narrow = cellAt(0, 2, QStringLiteral("narrow"));
    narrow.props.bestWidth = 30;
    RichContentCell wider = cellAt(1, 2, QStringLiteral("wider"));
    // Loses to the 30 of the first row for the column, as in the merged table, but stays in the
    // cell's own format F10.
    wider.props.bestWidth = 90;
    RichContentCell bordered = cellAt(2, 0, { textItem(1, QStringLiteral("bordered"), true) });
    // A negative width gives another kind of length: -40 is listed as 2:40, while 30 is listed as
    // 1:30. The cells above it in column 0 have no width, so the third row decides for the column
    // here.
    bordered.props.bestWidth = -40;
    bordered.props.borderColor = 0x0000FF;
    // The listing shows a block before and one after the nested table, both with format F12, which
    // differs from an ordinary paragraph's F5 by 100004=true.
    RichContentCell nested = cellAt(2, 1, { tableItem(1, 1, { cellAt(0, 0, QStringLiteral("inner")) }) });
    // Places 0,1 and 1,1 are left out and share the bare format F6. Place 1,0 is given but empty
    // and gets F9 with borders, so missing and empty stay distinguishable.
    RichContentItem table = tableItem(3, 3,
        { wider, cellAt(1, 0, RichContentItems()), styled, bordered, narrow, nested,
            cellAt(2, 2, { textItem(1, QStringLiteral("last"), true) }) });
    table.table->props.color = 0x00FFFF;
    // With no merged cell, all nine places appear, in order of rows, whatever order the cells were
    // given in.
    EXPECT_EQ(listingOfInserted(content, table), R"(table 3x3 F0
0,0 span 1x1 F1 | block F2 chars F1 "bold" F3 "x" F4 | block F5 chars F4 "second" F4
0,1 span 1x1 F6 | block F7 chars F6
0,2 span 1x1 F8 | block F5 chars F8 "narrow" F4
1,0 span 1x1 F9 | block F7 chars F9
1,1 span 1x1 F6 | block F7 chars F6
1,2 span 1x1 F10 | block F5 chars F10 "wider" F4
2,0 span 1x1 F11 | block F5 chars F11 "bordered" F3
2,1 span 1x1 F9 | block F12 chars F9 | table 1x1 F13 | block F12 chars F14
2,2 span 1x1 F15 | block F5 chars F15 "last" F3
F0 = type 5: 820=#ffffff00/1 2f00=2 4000=1 4001=2 4005=2 4006=2 4007=2 4008=2 4009=#ff000000/1 4010=3 4100=3 4101=[2:40,0:0,1:30] 4102=2 4103=2 100003=0 100006={width 0 border 1/1 padding 2 spacing 2/2/2/2 colours 65535/-2147483640/-2147483640 rows }
F1 = type 2: 0=0 820=#ffff00ff/1 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=700 2004=false 2006=false 2007=false 2021=5 2023=0 2030=false 2f00=3 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ff000000/1 481f=#ff000000/1 4820=#ff000000/1 4821=#ff000000/1 100001=1 100007={colour 16711935 border 536870911 width 0 height 0 align 2 picture 0}
F2 = type 1: 1010=17 1030=0 1031=0 1032=12 1033=0 1034=0 100003=1
F3 = type 2: 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=700 2004=false 2006=false 2007=false 2023=0 2030=false 100001=1
F4 = type 2: 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2023=0 2030=false 100001=0
F5 = type 1: 1010=17 1030=0 1031=0 1032=0 1033=0 1034=0 100003=0
F6 = type 2: 0=0 2f00=3
F7 = type 1: 
F8 = type 2: 0=0 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2021=4 2023=0 2030=false 2f00=3 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ff000000/1 481f=#ff000000/1 4820=#ff000000/1 4821=#ff000000/1 100001=0 100007={colour 536870911 border 536870911 width 30 height 0 align 0 picture 0}
F9 = type 2: 0=0 2021=4 2f00=3 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ff000000/1 481f=#ff000000/1 4820=#ff000000/1 4821=#ff000000/1 100007={colour 536870911 border 536870911 width 0 height 0 align 0 picture 0}
F10 = type 2: 0=0 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2021=4 2023=0 2030=false 2f00=3 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ff000000/1 481f=#ff000000/1 4820=#ff000000/1 4821=#ff000000/1 100001=0 100007={colour 536870911 border 536870911 width 90 height 0 align 0 picture 0}
F11 = type 2: 0=0 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=700 2004=false 2006=false 2007=false 2021=4 2023=0 2030=false 2f00=3 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ffff0000/1 481f=#ffff0000/1 4820=#ffff0000/1 4821=#ffff0000/1 100001=1 100007={colour 536870911 border 255 width -40 height 0 align 0 picture 0}
F12 = type 1: 1010=17 1030=0 1031=0 1032=0 1033=0 1034=0 100003=0 100004=true
F13 = type 5: 2f00=2 4000=1 4001=2 4005=2 4006=2 4007=2 4008=2 4009=#ff000000/1 4010=3 4100=0 4101=[] 4102=2 4103=2 100003=0 100006={width 0 border 1/1 padding 2 spacing 2/2/2/2 colours 536870911/-2147483640/-2147483640 rows }
F14 = type 2: 0=1 2f00=3
F15 = type 2: 0=0 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=700 2004=false 2006=false 2007=false 2021=4 2023=0 2030=false 2f00=3 4812=2 4813=2 4814=2 4815=2 4816=1 4817=1 4818=1 4819=1 481e=#ff000000/1 481f=#ff000000/1 4820=#ff000000/1 4821=#ff000000/1 100001=1 100007={colour 536870911 border 536870911 width 0 height 0 align 0 picture 0})");
}

namespace {

// Each cell of the content's tables as "row,column rowsxcolumns: texts", nested tables in brackets.
QString cellListing(const RichContentItems &items)
{
    // Calls itself for the items of each cell, so tables nested to any depth are written out
    // inside their cell's brackets.
    QStringList parts;
    for (const RichContentItem &item : items) {
        // An item without a table adds its text even when that is empty, so an empty paragraph
        // still leaves its mark in the joined result.
        if (!item.table) {
            parts.append(item.text);
            continue;
        }
        QStringList cells;
        for (const RichContentCell &cell : item.table->cells) {
            cells.append(QStringLiteral("%1,%2 %3x%4: %5")
                             .arg(cell.row)
                             .arg(cell.column)
                             .arg(cell.rowSpan)
                             .arg(cell.columnSpan)
                             .arg(cellListing(cell.items)));
        }
        parts.append(QLatin1Char('[') + cells.join(QStringLiteral(" | ")) + QLatin1Char(']'));
    }
    // A cell whose items have no text gives nothing after its colon, which is why the expected
    // listing below has "1x1:" followed by two blanks.
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The cells are read in one pass over the table, or from the lists a walk has just kept: both give each cell its
// own paragraphs, merged cells once and a nested table inside its cell.
TEST(RichDocument, TableCellsAreReadAlikeWhetherOrNotAWalkKeptThem)
{
    RichContentCell merged = cellAt(0, 0, QStringLiteral("wide"));
    // The expected listing must show this cell once, as 1x2, and have no entry for place 0,1.
    merged.columnSpan = 2;
    // Text on both sides of the nested table shows whether the paragraphs around it stay in this
    // cell and in their order.
    RichContentCell holder = cellAt(0, 2,
        { textItem(0, QStringLiteral("before"), true),
            tableItem(1, 2, { cellAt(0, 0, QStringLiteral("inner")), cellAt(0, 1, QStringLiteral("next")) }),
            textItem(0, QStringLiteral("after"), true) });
    RichContent content;
    content.items = { tableItem(2, 3,
        { merged, holder, cellAt(1, 0, QStringLiteral("a")), cellAt(1, 1, RichContentItems()),
            cellAt(1, 2, QStringLiteral("c")) }) };
    RichDocument document;
    document.setContent(content);
    const QString expected = QStringLiteral("[0,0 1x2: wide | 0,2 1x1: before [0,0 1x1: inner | 0,1 1x1: next] after"
                                            " | 1,0 1x1: a | 1,1 1x1:  | 1,2 1x1: c]");
    EXPECT_EQ(cellListing(document.content().items), expected);
    // Saved before the walk, to serve as the measure for the bytes saved after it.
    const QByteArray saved = document.saveRvf();

    // The callback lets the walk run to its end. Its effect on the kept lists is what matters
    // here, not what it visits; content and bytes must come out the same afterwards.
    document.walk(RichWalkDirection::Forward, [](const RichItemPosition &) { return true; });
    EXPECT_EQ(cellListing(document.content().items), expected);
    EXPECT_TRUE(sameBytes(document.saveRvf(), saved));
}

// Walks once each way and compares the texts, then breaks a walk off early.
TEST(RichDocument, WalksVisitCellsInBothDirections)
{
    RichDocument document;
    loadOrFail(document, RvfFixture::everyItemKind());
    QStringList forward;
    document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &where) {
        // The position names the list the item stands in, top level or a cell, and its index in
        // that list. An index alone would be ambiguous.
        forward.append(where.list->text(where.index));
        return true;
    });
    QStringList backward;
    document.walk(RichWalkDirection::Backward, [&](const RichItemPosition &where) {
        backward.append(where.list->text(where.index));
        return true;
    });
    // Turned round so that both directions can be compared item by item; a cell entered in the
    // wrong order would show.
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, backward);
    // The 18 items 0 to 17 come first, the table itself among them, and its cells follow before
    // item 18.
    EXPECT_EQ(forward.indexOf(QStringLiteral("Merged")), 18);

    int visited = 0;
    // The callback returns true for the first two items and false for the third. The walk stops
    // there and returns false, so exactly three are visited.
    EXPECT_FALSE(document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &) { return ++visited < 3; }));
    EXPECT_EQ(visited, 3);
}

// A tab becomes a tab character and a list marker its number, whereas pictures, breaks and
// controls add no text but keep their paragraph. After "2. Second" the picture paragraph is thus
// an empty line, and after "a", tab, "b" come two: one for the break and one for the control. Each
// cell counts as a paragraph of its own.
TEST(RichDocument, PlainTextHasCrLfBetweenParagraphs)
{
    RichDocument document;
    loadOrFail(document, RvfFixture::everyItemKind());
    EXPECT_EQ(document.plainText(),
        QStringLiteral("Hello worldlink\r\nAnchored\r\n1. First\r\n2. Second\r\n\r\na\tb\r\n\r\n\r\nMerged\r\nA\r\nB"
                       "\r\n\r\nEnd"));
}

// Both kinds of line end split the text. The second call starts a new paragraph and does not run
// on from "three", which makes four items.
TEST(RichDocument, PlainTextAddsParagraphs)
{
    RichDocument document;
    document.addPlainText(QStringLiteral("one\r\ntwo\nthree"));
    document.addPlainText(QStringLiteral("four"));
    EXPECT_EQ(document.plainText(), QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
    EXPECT_EQ(document.itemCount(), 4);
}

TEST(RichDocument, LinearPositionsSkipCheckpointsAndCountTablesAsOne)
{
    RichDocument document;
    loadOrFail(document, RvfFixture::everyItemKind());
    // "Hello worldlink" is 15 characters, then one paragraph break: "Anchored" starts at 16 despite the
    // checkpoint character before it.
    const RichItem &anchored = document.topLevel().item(3);
    // Checked in both directions, since the two conversions must undo each other wherever a linear
    // position has a place.
    EXPECT_EQ(document.linearFromPosition(anchored.position), 16);
    EXPECT_EQ(document.positionFromLinear(16), anchored.position);

    const RichItem &table = document.topLevel().item(17);
    const int tableLinear = document.linearFromPosition(table.table->firstPosition());
    // The first and last place in the table share one number, so places inside its cells cannot be
    // told apart by linear position.
    EXPECT_EQ(document.linearFromPosition(table.table->lastPosition()), tableLinear);
    const RichItem &empty = document.topLevel().item(18);
    EXPECT_EQ(document.linearFromPosition(empty.position), tableLinear + 2) << "the table and one break";

    // Every linear position has a place in the document except the one right after a table, which Qt does not
    // have (it goes to the start of the next paragraph).
    for (int linear = 0; linear < 60; ++linear) {
        // 60 positions reach across text, objects and the table, and each must survive the way
        // there and back.
        if (linear != tableLinear + 1)
            EXPECT_EQ(document.linearFromPosition(document.positionFromLinear(linear)), linear) << linear;
    }
    // The exception left out above: it lands on the empty paragraph after the table, whose own
    // number is one higher.
    EXPECT_EQ(document.positionFromLinear(tableLinear + 1), empty.position);
}

// Offsets in a text start at 1, offsets at an object at 0.
TEST(RichDocument, ItemOffsetsCountAsTheStoredFilesDo)
{
    RichDocument document;
    loadOrFail(document, RvfFixture::everyItemKind());
    const RichItemList &items = document.topLevel();
    EXPECT_EQ(document.positionOfItemOffset(items, 1, 1), items.item(1).position) << "1 is before a text item";
    // Offset 6 is five characters in, right behind "world"; the offset is one more than the
    // characters before it.
    EXPECT_EQ(document.positionOfItemOffset(items, 1, 6), items.item(1).position + 5);
    EXPECT_EQ(document.positionOfItemOffset(items, 8, 0), items.item(8).position) << "0 is before an object";
    EXPECT_EQ(document.positionOfItemOffset(items, 8, 1), items.item(8).position + 1);
    // The way back from a position to an item: two characters into "world" is still item 1.
    EXPECT_EQ(items.itemAt(items.item(1).position + 2), 1);
}

// Styles of the inserted fragment are matched with the document's own and renumbered; those
// without a match are appended.
TEST(RichDocument, InsertingRvfOfAnotherSheetMatchesOrAppendsStyles)
{
    RichDocument document;
    loadOrFail(document, RvfFixture::everyItemKind());
    QTextCursor cursor(&document);
    // The fragment goes in behind "End", so its first two texts continue that paragraph and carry
    // no "P" in the listing.
    cursor.movePosition(QTextCursor::End);
    ASSERT_TRUE(document.insertRvf(cursor, RvfFixture::otherSheetFragment()));

    const QString dump = RichItemDump::dump(document);
    // Cuts the listing from item 19 on, as the items before it are covered by another test.
    const QString tail = dump.mid(dump.indexOf(QStringLiteral("- 19 ")));
    // "strong" gets the existing style 1. Both red texts get the new style 3, the next free index
    // after 0 to 2, so a style used twice is appended once.
    EXPECT_EQ(tail.toStdString(), R"(- 19 text 0 P "End" tag="" cp=-
- 20 text 3 - "red " tag="" cp=-
- 21 text 1 - "strong" tag="" cp=-
- 22 text 0 P "plain" tag="" cp=-
- 23 text 3 - " more red" tag="" cp=-
)");
    ASSERT_EQ(document.style().TextStyles.size(), 4) << "only the red style is new";
    EXPECT_EQ(document.style().TextStyles[3].StyleName, QStringLiteral("Red"));
    EXPECT_FALSE(document.style().TextStyles[3].Standard);
    EXPECT_EQ(document.style().ParaStyles.size(), 2) << "both paragraph styles matched";
    EXPECT_EQ(document.topLevel().paraNo(22), 0) << "source paragraph style 1 (left) is the note's 0";
}

// The fragment brings four items to the one already there. A single undo must take back all of
// them.
TEST(RichDocument, InsertingIsOneUndoStep)
{
    RichDocument document;
    loadOrFail(document, RvfFixture::oneParagraph());
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    ASSERT_TRUE(document.insertRvf(cursor, RvfFixture::otherSheetFragment()));
    EXPECT_EQ(document.itemCount(), 5);
    document.undo();
    EXPECT_EQ(document.itemCount(), 1);
    EXPECT_EQ(document.itemText(0), QStringLiteral("Hello"));
}

TEST(RichDocument, ForeignRvfIsNotInserted)
{
    RichDocument document;
    loadOrFail(document, RvfFixture::oneParagraph());
    QTextCursor cursor(&document);
    // The refusal has to come before any change: the return value is false and the document still
    // has its one item.
    EXPECT_FALSE(document.insertRvf(cursor, QByteArray("-8 1 3\r\nsomething else")));
    EXPECT_EQ(document.itemCount(), 1);
}

// Edits with a plain Qt cursor instead of the document's own methods; the item table has to follow
// by itself.
TEST(RichDocument, ItemTableFollowsEdits)
{
    RichDocument document;
    loadOrFail(document, RvfFixture::oneParagraph());
    EXPECT_EQ(document.itemCount(), 1);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // The text gets the format of text style 0 and joins the item in front of it, so the count
    // stays at one.
    cursor.insertText(QStringLiteral(" there"), document.style().charFormat(0));
    // A new paragraph without text is an item of its own, with an empty text.
    cursor.insertBlock();
    EXPECT_EQ(document.itemCount(), 2);
    EXPECT_EQ(document.itemText(0), QStringLiteral("Hello there"));
    EXPECT_EQ(document.itemText(1), QString());
}

TEST(RichWords, WordsAreLettersDigitsAndInnerMarks)
{
    struct Case
    {
        const char *text;
        QStringList words;
    };
    // An apostrophe or hyphen belongs to a word only between two word characters. "don't" stays
    // whole and 'quoted' loses its marks. In "a--b" and "x'-y" neither mark has a letter on both
    // sides, so the words part.
    const Case cases[] = {
        { "don't stop", { "don't", "stop" } },
        { "well-known 'quoted' -dash- 42nd", { "well-known", "quoted", "dash", "42nd" } },
        { "a--b x'-y", { "a", "b", "x", "y" } },
        { "Grüße, naïve café.", { "Grüße", "naïve", "café" } },
        { "...", {} },
        // The characters beside ASCII's letters and digits part words.
        { "a@b[c`d{e/f:g 0z9AZ", { "a", "b", "c", "d", "e", "f", "g", "0z9AZ" } },
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QStringList words;
        // The callback gets a start and a length, not a copy; the words are cut from the text
        // here.
        RichWords::forEachWord(text, [&](qsizetype start, qsizetype length) { words.append(text.mid(start, length)); });
        EXPECT_EQ(words, c.words) << c.text;
    }
    qsizetype start = 0;
    qsizetype length = 0;
    // Index 6 is the "n" inside "don't", which starts at 4 and has five characters.
    RichWords::wordAt(u"say don't", 6, &start, &length);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(length, 5);
    // Index 3 is the blank between the words. A length of 0 says that there is no word.
    RichWords::wordAt(u"say don't", 3, &start, &length);
    EXPECT_EQ(length, 0);
}

// "world" and "link" have different styles but no blank between them, so they come out as one
// word. The numbers of list markers and the names of pictures are not words.
TEST(RichDocument, WordsOfTextItemsAreEnumeratedInOrder)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(RvfFixture::everyItemKind()), RichLoadResult::Loaded);
    QStringList words;
    document.enumerateWords([&](const QString &word) { words.append(word); });
    EXPECT_EQ(words,
        QStringList({ "Hello", "worldlink", "Anchored", "First", "Second", "a", "b", "Merged", "A", "B", "End" }))
        << "runs of one word join; tabs, markers and other objects part words";
}

// Item 1 starts without a checkpoint and item 3 with one, so setting, replacing and removing are
// each covered in turn.
TEST(RichDocument, CheckpointsAreSetReplacedAndRemoved)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(RvfFixture::everyItemKind()), RichLoadResult::Loaded);
    document.setCheckpoint(document.topLevel(), 1, RichCheckpoint { QStringLiteral("mid"), QString(), true });
    EXPECT_EQ(document.itemText(1), QStringLiteral("world")) << "the checkpoint adds no item";
    ASSERT_TRUE(document.checkpoint(1));
    EXPECT_EQ(document.checkpoint(1)->name, QStringLiteral("mid"));

    // Item 3 was loaded with the checkpoint "top". Name and tag must both be the new ones.
    document.setCheckpoint(document.topLevel(), 3, RichCheckpoint { QStringLiteral("renamed"), QStringLiteral("t") });
    EXPECT_EQ(document.checkpoint(3)->name, QStringLiteral("renamed"));
    EXPECT_EQ(document.checkpoint(3)->tag, QStringLiteral("t"));

    // An empty optional removes the checkpoint; the item itself stays.
    document.setCheckpoint(document.topLevel(), 1, std::nullopt);
    EXPECT_FALSE(document.checkpoint(1));
    EXPECT_EQ(document.itemCount(), 20);
    // Takes back the removal alone, so the checkpoint set at the start is there again.
    document.undo();
    EXPECT_TRUE(document.checkpoint(1)) << "each change is one undo step";
}

// Saving a long table tells how far it is, cell by cell, and stops at once when the progress
// asks: a stopped save gives nothing, and the next one is whole.
TEST(RichDocument, SavingATableTellsHowFarItIsAndStopsWhenAsked)
{
    // 300 rows of 4 columns make 1200 cells, and with six units for each cell a full save counts
    // to 7200.
    constexpr int Rows = 300;
    constexpr int Columns = 4;
    std::vector<RichContentCell> cells;
    for (int row = 0; row < Rows; ++row) {
        // Each cell has a text of its own made from row and column, so cells written in the wrong
        // place would change the bytes.
        for (int column = 0; column < Columns; ++column)
            cells.push_back(cellAt(row, column, QStringLiteral("%1-%2").arg(row).arg(column)));
    }
    RichContent content;
    content.items = { textItem(0, QStringLiteral("before"), true), tableItem(Rows, Columns, cells) };
    RichDocument document;
    document.setContent(content);
    // Saved without progress, this is what a save that is listened to must give as well.
    const QByteArray whole = document.saveRvf();

    constexpr qint64 Cells = Rows * Columns;
    struct Case
    {
        const char *what;
        qint64 stopPast; // the progress asks to stop once this many units are done; -1 never
    };
    // Each limit is the end of one stage, so the first report past it falls into the next. With 2
    // * Cells, which is 2400, the stop comes between 2401 and 3600, while the cells are being
    // taken out.
    for (const Case &test : { Case { "to the end", -1 }, Case { "stopped while finding the cells", 0 },
             Case { "stopped while gathering them", Cells }, Case { "stopped while taking them out", 2 * Cells },
             Case { "stopped while looking into them", 3 * Cells }, Case { "stopped while writing them", 4 * Cells },
             Case { "stopped while letting them go", 5 * Cells } }) {
        std::vector<std::pair<qint64, qint64>> heard;
        const std::optional<QByteArray> saved = document.saveRvf([&](qint64 done, qint64 total) {
            heard.emplace_back(done, total);
            // True means go on. A report that is exactly at the limit does not stop the save yet.
            return test.stopPast < 0 || done <= test.stopPast;
        });
        // Must end the test when it fails, because heard.back() below needs at least one report.
        ASSERT_FALSE(heard.empty()) << test.what;
        for (size_t step = 0; step < heard.size(); ++step) {
            // The total has to be right from the first report on and must not change, while the
            // units done rise with every report.
            EXPECT_EQ(heard[step].second, 6 * Cells)
                << test.what << ": each cell found, gathered, taken out, looked into, written and let go";
            if (step > 0)
                EXPECT_GT(heard[step].first, heard[step - 1].first) << test.what;
        }
        if (test.stopPast < 0) {
            ASSERT_TRUE(saved) << test.what;
            EXPECT_TRUE(sameBytes(*saved, whole)) << test.what;
            // The last stage runs from 6000 to 7200 units, so a report above 6000 shows that
            // progress does not end with the writing.
            EXPECT_GT(heard.back().first, 5 * Cells) << test.what << ": the letting go is heard too";
        } else {
            EXPECT_FALSE(saved) << test.what;
            // The last report is the one that was answered with a stop, so it lies past the limit.
            EXPECT_GT(heard.back().first, test.stopPast) << test.what;
            EXPECT_LE(heard.back().first, test.stopPast + Cells) << test.what << ": nothing is heard after the stop";
            // The report before the last must still be within the limit. Otherwise the save would
            // have gone on after being told to stop.
            if (heard.size() > 1)
                EXPECT_LE(heard[heard.size() - 2].first, test.stopPast) << test.what;
        }
    }
    // Runs after all the stopped saves. Each of them broke off in another stage, and none may have
    // changed what the document holds.
    EXPECT_TRUE(sameBytes(document.saveRvf(), whole)) << "a stopped save leaves the document as it was";
}
