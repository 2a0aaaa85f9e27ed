// RTF read into items: hand-written RTF against hand-written item dumps; damaged RTF gives an error.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/rtfreader.h"
#include "support/rtffixtures.h"
#include "support/rvffixtures.h"

#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// A failed read is recorded with the reader's message and gives empty content, so the calling test
// goes on to its own comparisons without touching an empty optional. The sheet is the one whose
// styles the reader may reuse.
RichContent readOrFail(const QByteArray &rtf, const RVStyle &sheet = RVStyle())
{
    RtfReadResult result = RtfReader::read(rtf, sheet);
    EXPECT_TRUE(result.content.has_value()) << result.error.toStdString();
    return result.content.value_or(RichContent());
}

// The dump is made from a document, so the content passes through setContent first. A line gives
// the place ("-" at top level, or row,column of a cell), the item's index there, its kind, its
// style number, P where a paragraph starts, then text, tag and checkpoint.
std::string dumpOf(const RichContent &content)
{
    RichDocument document;
    document.setContent(content);
    return RichItemDump::dump(document).toStdString();
}

// Adds the RTF header and the outer braces, so that the cases hold only what they are about.
QString plainTextOf(const QByteArray &body)
{
    RichDocument document;
    document.setContent(readOrFail("{\\rtf1\\ansi " + body + "}"));
    return document.plainText();
}

// The reference points into the object that the content's item holds, so the content must outlive
// it. An index out of range throws, and a missing object is not checked for.
const RichPicture &pictureOf(const RichContent &content, size_t index)
{
    return content.items.at(index).object->picture;
}

} // namespace

TEST(RtfReader, StyledTextFindsOrAppendsStyles)
{
    const RichContent content = readOrFail(RtfFixture::styledText());
    // Text that looks like style 0 keeps that number, also after other runs; bold and red get the
    // numbers 1 and 2 in the order in which they first occur.
    EXPECT_EQ(dumpOf(content), R"(- 0 text 0 P "Plain " tag="" cp=-
- 1 text 1 - "bold" tag="" cp=-
- 2 text 0 - " " tag="" cp=-
- 3 text 2 - "red" tag="" cp=-
- 4 text 0 P "Centred" tag="" cp=-
)");
    // The sheet begins with one text style, so two were appended. The sizes are asserted because
    // the lines below index into the list.
    ASSERT_EQ(content.sheet.TextStyles.size(), 3);
    const TFontInfo &bold = content.sheet.TextStyles[1];
    EXPECT_EQ(bold.FontName, "Arial");
    EXPECT_EQ(bold.Size, 10);
    EXPECT_EQ(bold.Style, RichFontStyle::Bold);
    EXPECT_FALSE(bold.Standard);
    const TFontInfo &red = content.sheet.TextStyles[2];
    EXPECT_EQ(red.FontName, "Times New Roman");
    EXPECT_EQ(red.Size, 12);
    EXPECT_EQ(red.Color, rgbColor(255, 0, 0));
    EXPECT_EQ(red.Style, RichFontStyle::Italic);
    ASSERT_EQ(content.sheet.ParaStyles.size(), 2);
    const TParaInfo &centred = content.sheet.ParaStyles[1];
    EXPECT_EQ(centred.Alignment, RichAlignment::Center);
    EXPECT_EQ(centred.LeftIndent, 20); // 300 twips at 96 pixels per inch
    EXPECT_EQ(centred.SpaceBefore, 10);
    EXPECT_EQ(content.items.back().paraNo, 1);
}

TEST(RtfReader, StylesEqualToTheSheetsAreTakenNotAppended)
{
    RVStyle sheet;
    TFontInfo bold;
    bold.Style = RichFontStyle::Bold;
    sheet.TextStyles.append(bold);
    // The size in \fs is in half points, so \fs20 is 10 points. Arial at 10 points is also the
    // look of an untouched TFontInfo, which is why the plain run matches style 0 and the bold run
    // the style added above.
    const RichContent content = readOrFail("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs20 plain {\\b bold}\\par}", sheet);
    EXPECT_EQ(content.sheet.TextStyles.size(), 2);
    EXPECT_EQ(dumpOf(content), R"(- 0 text 0 P "plain " tag="" cp=-
- 1 text 1 - "bold" tag="" cp=-
)");
}

TEST(RtfReader, UnicodeEscapesAndCodePagesGiveTheirCharacters)
{
    const RichContent content = readOrFail(RtfFixture::unicodeText());
    // The emoji lies beyond U+FFFF and takes two UTF-16 units, which must come out as one
    // character. The Cyrillic run gets a style of its own and so becomes an item of its own.
    EXPECT_EQ(dumpOf(content),
        "- 0 text 0 P \"caf\u00e9 \u20ac\u2014\U0001F600 \" tag=\"\" cp=-\n"
        "- 1 text 1 - \"\u041f\u0440\u0438\" tag=\"\" cp=-\n");
}

TEST(RtfReader, SpecialCharactersAndSkippedGroups)
{
    // In "x\bin2 ab y" the space ends the control word and the two bytes "ab" are skipped, which
    // leaves "x y". The last \par only closes its paragraph: "one\par" has no empty line after it,
    // and a second \par adds just one. \line and \par both show as CR LF in the plain text.
    const struct
    {
        const char *rtf;
        QString text;
    } cases[] = {
        { "a\\tab b", QStringLiteral("a\tb") },
        { "\\ldblquote x\\rdblquote \\emdash", QStringLiteral("\u201cx\u201d\u2014") },
        { "a\\~b\\_c\\-d", QStringLiteral("a\u00a0b\u2011cd") },
        { "{\\v hidden}shown", QStringLiteral("shown") },
        { "a\\line b\\par c", QStringLiteral("a\r\nb\r\nc") },
        { "{\\*\\unknowndestination junk {nested}}x", QStringLiteral("x") },
        { "{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}x", QStringLiteral("x") },
        { "a\\\\b\\{c\\}", QStringLiteral("a\\b{c}") },
        { "x\\bin2 ab y", QStringLiteral("x y") },
        { "one\\par", QStringLiteral("one") },
        { "one\\par\\par", QStringLiteral("one\r\n") },
        { "", QString() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(plainTextOf(c.rtf), c.text) << c.rtf;
}

TEST(RtfReader, RowsBecomeATableWithMergedCells)
{
    const RichContent content = readOrFail(RtfFixture::mergedTable());
    // The merged cell is listed once at 0,0 and nothing appears for 0,1. Cell 1,1 holds two
    // paragraphs, so its items are numbered 0 and 1 within the cell.
    EXPECT_EQ(dumpOf(content), R"(- 0 table -20 P "" tag="" cp=-
0,0 0 text 0 P "Merged" tag="" cp=-
1,0 0 text 0 P "A" tag="" cp=-
1,1 0 text 0 P "B" tag="" cp=-
1,1 1 text 0 P "C" tag="" cp=-
- 1 text 0 P "After" tag="" cp=-
)");
    const RichContentTable &table = *content.items.front().table;
    EXPECT_EQ(table.rows, 2);
    EXPECT_EQ(table.columns, 2);
    ASSERT_EQ(table.cells.size(), 3u);
    EXPECT_EQ(table.cells[0].columnSpan, 2);
    // Twips become pixels by dividing by 15, as 1440 twips and 96 pixels make an inch: 30 / 15 =
    // 2.
    EXPECT_EQ(table.props.cellPadding, 2); // \trgaph30
    EXPECT_EQ(table.props.borderWidth, 1);
}

TEST(RtfReader, VerticallyMergedCellsSpanRows)
{
    const RichContent content = readOrFail(RtfFixture::verticalTable());
    // "V" covers both rows of the first column, so there is no line for 1,0.
    EXPECT_EQ(dumpOf(content), R"(- 0 table -20 P "" tag="" cp=-
0,0 0 text 0 P "V" tag="" cp=-
0,1 0 text 0 P "X" tag="" cp=-
1,1 0 text 0 P "Y" tag="" cp=-
)");
    const RichContentTable &table = *content.items.front().table;
    ASSERT_EQ(table.cells.size(), 3u);
    EXPECT_EQ(table.cells[0].rowSpan, 2);
    EXPECT_EQ(table.props.borderWidth, 0); // no border named
}

TEST(RtfReader, ACellThatAMergeGrewOverGivesItsTextToTheMergedCell)
{
    // "A" spans both columns and, merged down, both rows: the second row's own cell "B" lies under it.
    const RichContent content = readOrFail("{\\rtf1\\ansi"
                                           "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\intbl A\\cell\\cell\\row"
                                           "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell B\\cell\\row}");
    // The text has style 1 because the RTF names neither font nor size: what it then gets does not
    // look like style 0 and is appended. "B" follows "A" as a second paragraph, so no text is
    // lost.
    EXPECT_EQ(dumpOf(content), R"(- 0 table -20 P "" tag="" cp=-
0,0 0 text 1 P "A" tag="" cp=-
0,0 1 text 1 P "B" tag="" cp=-
)");
    const RichContentTable &table = *content.items.front().table;
    // One cell covers all four places of the grid; a cell left under it would overlap the merged
    // one.
    ASSERT_EQ(table.cells.size(), 1u);
    EXPECT_EQ(table.cells[0].rowSpan, 2);
    EXPECT_EQ(table.cells[0].columnSpan, 2);
}

TEST(RtfReader, RowsWithFewerCellsAreFilledUp)
{
    const RichContent content = readOrFail(
        "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\trowd\\cellx1000\\intbl c\\cell\\row}");
    const RichContentTable &table = *content.items.front().table;
    // The row with the most cells sets the column count. The second row defines one cell, and an
    // empty one is added to it, so 2 x 2 places give four cells.
    EXPECT_EQ(table.rows, 2);
    EXPECT_EQ(table.columns, 2);
    EXPECT_EQ(table.cells.size(), 4u);
}

TEST(RtfReader, PicturesKeepTheirBytes)
{
    const RichContent content = readOrFail(RtfFixture::pictures());
    // For pictures the dump shows the type name and not the data, so the bytes are compared one by
    // one below. Only the first has a P: all four stand in one paragraph.
    EXPECT_EQ(dumpOf(content), R"(- 0 picture -3 P "TPNGObject" tag="" cp=-
- 1 picture -3 - "TBitmap" tag="" cp=-
- 2 picture -3 - "TJPEGImage" tag="" cp=-
- 3 picture -3 - "TMetafile" tag="" cp=-
)");
    EXPECT_EQ(pictureOf(content, 0).bytes, RvfFixture::tinyPng());
    EXPECT_EQ(pictureOf(content, 0).width, 20);
    EXPECT_EQ(pictureOf(content, 0).height, 10);
    EXPECT_EQ(pictureOf(content, 1).bytes, RtfFixture::tinyBmpFile());
    EXPECT_EQ(pictureOf(content, 1).width, 0);
    EXPECT_EQ(pictureOf(content, 2).bytes, QByteArray::fromHex("ffd8ffd9"));
    EXPECT_EQ(pictureOf(content, 3).bytes, QByteArray::fromHex("010009000003"));
}

TEST(RtfReader, HyperlinkFieldsBecomeJumpItemsAndBookmarksCheckpoints)
{
    const RichContent content = readOrFail(RtfFixture::hyperlinks());
    // The target of a link goes into the tag, with "#" before the name of a bookmark in the same
    // text. The bookmark itself becomes the checkpoint of the item it stands at, here "Top".
    EXPECT_EQ(dumpOf(content), R"(- 0 text 0 P "See " tag="" cp=-
- 1 text 1 - "example" tag="http://example.com/" cp=-
- 2 text 0 - " and " tag="" cp=-
- 3 text 2 - "here" tag="#top" cp=-
- 4 text 0 - "." tag="" cp=-
- 5 text 0 P "Top" tag="" cp="top"
)");
    // Jump belongs to the text style and not to the item, so linked text needs a style apart from
    // that of the text around it.
    const TFontInfo &link = content.sheet.TextStyles[1];
    EXPECT_TRUE(link.Jump);
    EXPECT_EQ(link.Color, rgbColor(0, 0, 255));
    EXPECT_TRUE(link.underline());
    EXPECT_TRUE(content.sheet.TextStyles[2].Jump);
}

TEST(RtfReader, PictureInsideAHyperlinkIsAHotPicture)
{
    const RichContent content = readOrFail("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x/\"}{\\fldrslt "
                                           "{\\pict\\pngblip "
        + RvfFixture::tinyPng().toHex() + "}}}}");
    // Asserted first, as the lines below read item 0.
    ASSERT_FALSE(content.items.empty());
    EXPECT_EQ(content.items[0].kind, RichItemKind::HotPicture);
    EXPECT_EQ(content.items[0].tag, "http://x/");
}

TEST(RtfReader, DamagedInputGivesAnErrorAndNoContent)
{
    // The 300 inner groups and the outer one are all closed by the 301 braces, so the depth is the
    // only fault.
    const QByteArray deep = QByteArray("{\\rtf1") + QByteArray(300, '{') + QByteArray(301, '}');
    // Ten digits can pass a check of the digit count and still be too large: 9999999999 is above
    // 2147483647. "\cell " has six characters, so each group of six x's becomes one cell, 300 in
    // all.
    const struct
    {
        const char *what;
        QByteArray rtf;
    } cases[] = {
        { "not RTF", "Hello" },
        { "empty", "" },
        { "cut before the last brace", "{\\rtf1 Hello" },
        { "broken hex byte", "{\\rtf1 \\'zz}" },
        { "hex byte cut", "{\\rtf1 \\'4" },
        { "groups nested too deeply", deep },
        { "binary data longer than the file", "{\\rtf1{\\pict\\pngblip\\bin100 ab}}" },
        { "a parameter of eleven digits", "{\\rtf1\\fs12345678901 x}" },
        { "a parameter beyond 32 bits", "{\\rtf1\\fs9999999999 x}" },
        { "a control word of 40 letters", "{\\rtf1\\abcdefghijabcdefghijabcdefghijabcdefghij x}" },
        { "a backslash at the end", "{\\rtf1 \\" },
        { "a row of too many cells",
            "{\\rtf1\\trowd\\intbl " + QByteArray(300 * 6, 'x').replace("xxxxxx", "\\cell ") + "\\row}" },
    };
    for (const auto &c : cases) {
        const RtfReadResult result = RtfReader::read(c.rtf);
        // Both halves of the result are checked: damaged input must not give part of the content,
        // nor fail without a message.
        EXPECT_FALSE(result.content.has_value()) << c.what;
        EXPECT_FALSE(result.error.isEmpty()) << c.what;
    }
}

TEST(RtfReader, TextAfterTheLastGroupIsIgnored)
{
    // The length is given because the text holds zero bytes. It is 9 for the RTF, 2 for the line
    // end, 2 zeros, 7 letters and the literal's own closing zero.
    const RtfReadResult result = RtfReader::read(QByteArray("{\\rtf1 x}\r\n\0\0garbage", 21));
    ASSERT_TRUE(result.content.has_value());
    EXPECT_EQ(result.content->items.size(), 1u);
}

TEST(RtfReader, ParagraphSpacingBordersAndShadingBecomeTheParagraphStyle)
{
    // The entry before the first semicolon of the colour table is number 0, so \brdrcf1 and
    // \cbpat1 both mean the green one. \brdrt opens a second side after the bottom one has been
    // described; the style keeps one line look for all its sides.
    const RichContent content = readOrFail("{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}"
                                           "\\pard\\qj\\fi-150\\ri450\\sa75\\sl360\\slmult1\\brdrb\\brdrdb\\brdrw30"
                                           "\\brdrcf1\\brdrt\\cbpat1 x\\par"
                                           "\\pard\\sl-300\\slmult0 y\\par}");
    ASSERT_EQ(content.sheet.ParaStyles.size(), 3);
    const TParaInfo &first = content.sheet.ParaStyles[1];
    EXPECT_EQ(first.Alignment, RichAlignment::Justify);
    // At 15 twips a pixel, -150 gives -10, 450 gives 30 and 75 gives 5.
    EXPECT_EQ(first.FirstIndent, -10);
    EXPECT_EQ(first.RightIndent, 30);
    EXPECT_EQ(first.SpaceAfter, 5);
    // With \slmult1 the spacing is a multiple of a single line of 240: 360 / 240 is 150 percent.
    EXPECT_EQ(first.LineSpacing, 150);
    EXPECT_EQ(first.LineSpacingType, RichLineSpacing::Percent);
    EXPECT_EQ(first.BorderSides, RichBorderSide::Bottom | RichBorderSide::Top);
    EXPECT_EQ(first.BorderStyle, 2);
    EXPECT_EQ(first.BorderWidth, 2);
    EXPECT_EQ(first.BorderColor, rgbColor(0, 128, 0));
    EXPECT_EQ(first.BackgroundColor, rgbColor(0, 128, 0));
    const TParaInfo &second = content.sheet.ParaStyles[2];
    // With \slmult0 the value is a height: 300 / 15 = 20 pixels. The minus sign is not carried
    // into the style.
    EXPECT_EQ(second.LineSpacing, 20);
    EXPECT_EQ(second.LineSpacingType, RichLineSpacing::Pixels);
    EXPECT_EQ(second.BorderStyle, 0) << "\\pard ends the border";
}

TEST(RtfReader, InsertedRtfAddsOnlyTheStylesTheNoteLacksAndUndoesInOneStep)
{
    RichDocument document;
    document.addPlainText(QStringLiteral("Hello"));
    const QString before = RichItemDump::dump(document);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    ASSERT_TRUE(document.insertRtf(cursor, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs20  and {\\b bold}}"));
    // The inserted " and " looks like the text before it and joins that item; only the bold run
    // needs a new style and an item.
    EXPECT_EQ(RichItemDump::dump(document).toStdString(), R"(- 0 text 0 P "Hello and " tag="" cp=-
- 1 text 1 - "bold" tag="" cp=-
)");
    EXPECT_EQ(document.style().TextStyles.size(), 2);
    // A single undo must take back the whole insertion, however many runs it brought.
    document.undo();
    EXPECT_EQ(RichItemDump::dump(document), before);
    QString error;
    // Damaged RTF must be refused before anything is inserted, since the dump afterwards has to be
    // the one from before.
    EXPECT_FALSE(document.insertRtf(cursor, "{\\rtf1 {", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(RichItemDump::dump(document), before);
}
