// Style sheets: finding and appending styles, deleting unused ones and renumbering the text.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richitemdump.h"
#include "support/rvffixtures.h"

#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Builds style sheets by hand or takes them from loaded fixtures, then checks three things:
// looking up a style by its look, deleting styles nobody uses, and rebuilding the text from a
// changed sheet. The sheet tests work on RVStyle alone, where deletion returns a map from old to
// new style numbers. The document tests go through RichDocument, whose items carry those numbers
// and must follow when styles move. A change made to the sheet of a document is followed by
// restyle() or deleteUnusedStyles() before the text is checked.
TFontInfo fontInfo(const char *name, int size, int style = 0)
{
    TFontInfo info;
    info.StyleName = QString::fromLatin1(name);
    info.Size = size;
    info.Style = style;
    return info;
}

} // namespace

TEST(RVStyle, FindsAnEqualLookFromAnIndexOnIgnoringNameAndStandardFlag)
{
    RVStyle sheet;
    sheet.TextStyles = { fontInfo("Normal", 10), fontInfo("Big", 14), fontInfo("Big again", 14) };
    TFontInfo wanted = fontInfo("Whatever", 14);
    wanted.Standard = false;
    // Styles 1 and 2 look the same, so the start index decides: the plain search gives 1, and a
    // search from 2 gives 2.
    EXPECT_EQ(sheet.findTextStyle(wanted), 1);
    EXPECT_EQ(sheet.findTextStyle(wanted, 2), 2);
    EXPECT_EQ(sheet.findTextStyle(fontInfo("Normal", 10), 2), 0) << "the search goes round to the start";
    // Bold is part of the look, so a style of equal size does not match and the search gives -1.
    EXPECT_EQ(sheet.findTextStyle(fontInfo("Bold", 10, RichFontStyle::Bold)), -1);
    TFontInfo link = fontInfo("Normal", 10);
    link.Jump = true;
    EXPECT_EQ(sheet.findTextStyle(link), -1) << "the hyperlink flag counts";
}

TEST(RVStyle, ApplyingASharedStyleTwiceCopiesItOnce)
{
    RVStyle shared;
    shared.TextStyles.append(fontInfo("Heading", 18, RichFontStyle::Bold));
    RVStyle note;
    // A new sheet already holds style 0, so the heading lands at index 1 in the shared sheet and
    // its copy at index 1 in the note. The second call finds that copy although its Standard flag
    // now differs, because the search ignores the flag.
    const int first = note.findOrAppendTextStyle(shared.TextStyles[1]);
    const int second = note.findOrAppendTextStyle(shared.TextStyles[1]);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(note.TextStyles.size(), 2);
    EXPECT_FALSE(note.TextStyles[1].Standard) << "a copied style is non-standard";
    EXPECT_TRUE(shared.TextStyles[1].Standard) << "the shared sheet keeps its own";
}

TEST(RVStyle, DeletingUnusedStylesKeepsStyleZeroAndStandardStyles)
{
    RVStyle sheet;
    sheet.TextStyles = { fontInfo("Normal", 10), fontInfo("Unused", 11), fontInfo("Kept", 12), fontInfo("Used", 13) };
    sheet.TextStyles[1].Standard = false;
    sheet.TextStyles[3].Standard = false;
    // The flags say, by old index, which styles are in use. Style 0 stays although it is unused,
    // "Unused" goes because it is neither used nor standard, "Kept" stays because it is standard,
    // and "Used" stays because it is used. The map is therefore 0, -1, 1, 2, with -1 for a deleted
    // style.
    const StyleRenumbering renumbering = sheet.deleteUnusedStyles({ false, false, false, true }, { true }, {});
    EXPECT_EQ(renumbering.text, (std::vector<int> { 0, -1, 1, 2 }));
    ASSERT_EQ(sheet.TextStyles.size(), 3);
    EXPECT_EQ(sheet.TextStyles[2].StyleName, QStringLiteral("Used"));
}

TEST(RichDocument, DeletingUnusedStylesRenumbersItems)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(RvfFixture::everyItemKind()), RichLoadResult::Loaded);
    RVStyle &sheet = document.style();
    sheet.TextStyles[1].Standard = false; // "Bold", used by "world"
    // Inserting at 1 moves "Bold" to 2 and the link's style to 3, which is why the items are given
    // formats 2 and 3 below.
    sheet.TextStyles.insert(1, fontInfo("Spare", 20));
    sheet.TextStyles[1].Standard = false;
    // The items still say 1 and 2: renumber them to the inserted sheet by hand, as an edit would have.
    document.style() = sheet;
    QTextCursor cursor(&document);
    const RichItem &world = document.topLevel().item(1);
    cursor.setPosition(world.position);
    cursor.setPosition(world.position + world.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(sheet.charFormat(2));
    const RichItem &link = document.topLevel().item(2);
    cursor.setPosition(link.position);
    cursor.setPosition(link.position + link.length, QTextCursor::KeepAnchor);
    QTextCharFormat linkFormat = sheet.charFormat(3);
    // setCharFormat replaces the whole format, so the tag has to be put on the new one or the link
    // would lose it before the deletion is tested.
    linkFormat.setProperty(RichProperty::Tag, QStringLiteral("quillbox://id.7"));
    cursor.setCharFormat(linkFormat);
    // Makes sure the link really stands at 3 beforehand; otherwise the 2 expected after the
    // deletion would prove nothing.
    EXPECT_EQ(document.itemStyleNo(2), 3);

    // Only "Spare" is both unused and non-standard. With it gone, the numbers above 1 move down by
    // one: "world" goes from 2 to 1 and the link from 3 to 2.
    document.deleteUnusedStyles();
    ASSERT_EQ(document.style().TextStyles.size(), 3);
    EXPECT_EQ(document.style().TextStyles[1].StyleName, QStringLiteral("Bold"));
    EXPECT_EQ(document.itemStyleNo(1), 1);
    EXPECT_EQ(document.itemStyleNo(2), 2);
    EXPECT_EQ(document.itemTag(2), QStringLiteral("quillbox://id.7"));
}

TEST(RichDocument, DeletingUnusedStylesDropsUnusedNonStandardOnes)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(RvfFixture::oneParagraph()), RichLoadResult::Loaded);
    // fontInfo leaves the Standard flag at its default, and deletion spares standard styles, so
    // the size of 1 expected below also relies on the append making the style non-standard.
    document.style().appendTextStyle(fontInfo("Leftover", 30));
    TParaInfo centred;
    centred.Alignment = RichAlignment::Center;
    document.style().appendParaStyle(centred);
    document.deleteUnusedStyles();
    EXPECT_EQ(document.style().TextStyles.size(), 1);
    EXPECT_EQ(document.style().ParaStyles.size(), 1);
}

TEST(RichDocument, RestylingKeepsTheTablesCellsAsTheyWere)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(RvfFixture::everyItemKind()), RichLoadResult::Loaded);
    // Takes copies of the cell formats, row by row, for the tables directly under the root frame.
    // A cell that spans several places is met once for each place it covers, so a changed span
    // shows up in the list as well.
    const auto cellFormats = [&document] {
        QList<QTextTableCellFormat> formats;
        for (QTextFrame *frame : document.rootFrame()->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(frame)) {
                for (int row = 0; row < table->rows(); ++row) {
                    for (int column = 0; column < table->columns(); ++column) {
                        const QTextTableCell cell = table->cellAt(row, column);
                        formats << cell.format().toTableCellFormat();
                        // Packs both spans into one number kept on the copy only: a plain cell
                        // gives 11, one that is two columns wide gives 21. The document itself is
                        // not touched.
                        formats.back().setProperty(
                            QTextFormat::UserProperty + 999, cell.columnSpan() * 10 + cell.rowSpan());
                    }
                }
            }
        }
        return formats;
    };
    const QList<QTextTableCellFormat> before = cellFormats();
    // Without a table in the fixture both lists would be empty and the comparison would pass
    // without checking a cell.
    ASSERT_FALSE(before.isEmpty());
    document.style().TextStyles[0].Size = 24;
    // Changing the sheet does not by itself reach the text. This call rewrites the character
    // formats, and the cells' spans, backgrounds and borders must come through it unchanged.
    document.restyle();
    const QList<QTextTableCellFormat> after = cellFormats();
    ASSERT_EQ(after.size(), before.size());
    for (int index = 0; index < before.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(after[index].property(QTextFormat::UserProperty + 999),
            before[index].property(QTextFormat::UserProperty + 999));
        EXPECT_EQ(after[index].background(), before[index].background());
        EXPECT_EQ(after[index].leftBorder(), before[index].leftBorder());
    }
}

TEST(RichDocument, RestylingShowsAChangedStyle)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(RvfFixture::oneParagraph()), RichLoadResult::Loaded);
    document.style().TextStyles[0].Size = 24;
    document.style().TextStyles[0].Style = RichFontStyle::Italic;
    document.restyle();
    const QTextCharFormat format = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(format.fontPointSize(), 24);
    EXPECT_TRUE(format.fontItalic());
    // The look has changed but the item must still name style 0, or a later change to that style
    // would no longer reach it.
    EXPECT_EQ(document.itemStyleNo(0), 0);
}
