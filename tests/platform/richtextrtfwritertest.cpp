// RTF written from documents: golden RTF written by hand, and RTF that reads back to the same items.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "richtexttesthelpers.h"
#include "support/rtffixtures.h"
#include "support/rvffixtures.h"

#include <gtest/gtest.h>

namespace {

// The kind and the style number stand both in the item and in its object, and the two must agree.
RichContentItem tabItem(int styleNo)
{
    RichContentItem item;
    item.kind = RichItemKind::Tab;
    item.styleNo = styleNo;
    item.object = std::make_shared<RichObject>();
    item.object->kind = RichItemKind::Tab;
    item.object->tabStyle = styleNo;
    return item;
}

// Normal; bold red Times New Roman 12; a blue underlined hyperlink style. Paragraphs: left; centred, indented.
RVStyle styledSheet()
{
    // A new sheet already holds text style 0 and paragraph style 0. The styles appended here are
    // therefore text styles 1 and 2 and paragraph style 1, the numbers the items below refer to.
    RVStyle sheet;
    TFontInfo heading;
    heading.FontName = QStringLiteral("Times New Roman");
    heading.Size = 12;
    heading.Style = RichFontStyle::Bold;
    heading.Color = rgbColor(255, 0, 0);
    sheet.TextStyles.append(heading);
    TFontInfo link;
    link.Jump = true;
    link.Style = RichFontStyle::Underline;
    link.Color = rgbColor(0, 0, 255);
    sheet.TextStyles.append(link);
    TParaInfo centred;
    centred.Alignment = RichAlignment::Center;
    centred.LeftIndent = 20;
    sheet.ParaStyles.append(centred);
    return sheet;
}

// Writes the document as RTF, loads that into a second document and dumps it. If loading fails,
// the message shows the RTF as well, and the dump of the unfilled copy then fails the caller's
// comparison.
std::string dumpAfterRoundTrip(RichDocument &document)
{
    const QByteArray rtf = document.saveRtf();
    RichDocument copy;
    QString error;
    EXPECT_TRUE(copy.loadRtf(rtf, &error)) << error.toStdString() << "\n" << rtf.toStdString();
    return RichItemDump::dump(copy).toStdString();
}

} // namespace

TEST(RtfWriter, OneParagraphGivesTheHandWrittenRtf)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(RvfFixture::oneParagraph()), RichLoadResult::Loaded);
    const QByteArray expected = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                                "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                                "{\\colortbl;}\r\n"
                                "\\pard\\plain\\f0\\fs20 {\\plain\\f0\\fs20 Hello}\\par\r\n"
                                "}";
    EXPECT_TRUE(sameBytes(document.saveRtf(), expected));
}

TEST(RtfWriter, StylesEscapesTabsLinksAndCheckpointsGiveTheHandWrittenRtf)
{
    RichContent content;
    content.sheet = styledSheet();
    // Text style 2 in paragraph style 1, starting a paragraph. Its tag makes the writer wrap it in
    // a HYPERLINK field, and its checkpoint becomes a bookmark.
    RichContentItem link = textItem(2, QStringLiteral("link"), true, 1);
    link.tag = QStringLiteral("http://x/");
    link.checkpoint = RichCheckpoint { QStringLiteral("c"), QString(), false };
    content.items = { textItem(0, QStringLiteral("Hi {x}\\ "), true), textItem(1, QStringLiteral("caf\u00e9\u03a9")),
        tabItem(0), link };
    RichDocument document;
    document.setContent(content);
    const QByteArray expected
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
          "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Times New Roman;}}\r\n"
          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
          "\\pard\\plain\\f0\\fs20 {\\plain\\f0\\fs20 Hi \\{x\\}\\\\ }{\\plain\\f1\\fs24\\b\\cf1 caf\\'e9\\u937?}"
          "{\\plain\\f0\\fs20\\tab}\\par\r\n"
          "\\pard\\qc\\li300\\plain\\f0\\fs20\\ul\\cf2 {\\*\\bkmkstart c}{\\*\\bkmkend c}"
          "{\\field{\\*\\fldinst HYPERLINK \"http://x/\"}{\\fldrslt {\\plain\\f0\\fs20\\ul\\cf2 link}}}\\par\r\n"
          "}";
    EXPECT_TRUE(sameBytes(document.saveRtf(), expected));
}

TEST(RtfWriter, TableGivesTheHandWrittenRows)
{
    auto table = std::make_shared<RichContentTable>();
    table->rows = 1;
    table->columns = 2;
    // The first two numbers of a cell are its row and column. Each cell has items of its own, and
    // the first of them starts a paragraph.
    table->cells = { RichContentCell { 0, 0, 1, 1, {}, { textItem(0, QStringLiteral("a"), true) } },
        RichContentCell { 0, 1, 1, 1, {}, { textItem(0, QStringLiteral("b"), true) } } };
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = table;
    RichContent content;
    content.items = { item };
    RichDocument document;
    document.setContent(content);
    // 15 twips are one pixel. The same border is written for the top, left, bottom and right of
    // each cell.
    const QByteArray border = "\\brdrs\\brdrw15\\brdrcf0";
    const QByteArray cellBorders
        = "\\clbrdrt" + border + "\\clbrdrl" + border + "\\clbrdrb" + border + "\\clbrdrr" + border;
    // \cellx gives the right edge of a cell and not its width: the two columns share 9360 twips,
    // so the edges are 4680 and 9360. The \pard after the row ends the table's paragraph settings.
    const QByteArray expected = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                                "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                                "{\\colortbl;}\r\n"
                                "\\trowd\\trgaph30"
        + cellBorders + "\\cellx4680" + cellBorders
        + "\\cellx9360\r\n"
          "\\pard\\intbl\\plain\\f0\\fs20 {\\plain\\f0\\fs20 a}\\cell\r\n"
          "\\pard\\intbl\\plain\\f0\\fs20 {\\plain\\f0\\fs20 b}\\cell\r\n"
          "\\row\r\n"
          "\\pard\r\n"
          "}";
    EXPECT_TRUE(sameBytes(document.saveRtf(), expected));
}

TEST(RtfWriter, WrittenRtfReadsBackToTheSameItems)
{
    const struct
    {
        const char *what;
        QByteArray rtf;
    } cases[] = {
        { "styled text", RtfFixture::styledText() },
        { "unicode", RtfFixture::unicodeText() },
        { "merged table", RtfFixture::mergedTable() },
        { "vertical table", RtfFixture::verticalTable() },
        { "pictures", RtfFixture::pictures() },
        { "hyperlinks", RtfFixture::hyperlinks() },
    };
    // The first load fixes what is expected: the items after writing and reading again are
    // compared with those before, not the RTF with the fixture, as the writer may put the same
    // content in other words.
    for (const auto &c : cases) {
        RichDocument document;
        ASSERT_TRUE(document.loadRtf(c.rtf)) << c.what;
        EXPECT_EQ(dumpAfterRoundTrip(document), RichItemDump::dump(document).toStdString()) << c.what;
    }
}

TEST(RtfWriter, PicturesAndStylesSurviveTheRoundTrip)
{
    RichDocument document;
    ASSERT_TRUE(document.loadRtf(RtfFixture::pictures()));
    RichDocument copy;
    ASSERT_TRUE(copy.loadRtf(document.saveRtf()));
    const RichContent before = document.content();
    const RichContent after = copy.content();
    ASSERT_EQ(after.items.size(), before.items.size());
    // The dump names only a picture's type, so lost bytes or a changed size would show here and
    // not in the test above.
    for (size_t index = 0; index < before.items.size(); ++index)
        EXPECT_EQ(after.items[index].object->picture, before.items[index].object->picture) << index;

    RichDocument styled;
    ASSERT_TRUE(styled.loadRtf(RtfFixture::styledText()));
    RichDocument styledCopy;
    ASSERT_TRUE(styledCopy.loadRtf(styled.saveRtf()));
    // A dump shows style numbers only, so the looks behind the numbers are compared here. value()
    // gives a style with default settings where the copy's sheet is shorter, instead of reading
    // beyond its end.
    for (int index = 0; index < styled.style().TextStyles.size(); ++index)
        EXPECT_TRUE(styledCopy.style().TextStyles.value(index).isEqualLook(styled.style().TextStyles[index])) << index;
    for (int index = 0; index < styled.style().ParaStyles.size(); ++index)
        EXPECT_TRUE(styledCopy.style().ParaStyles.value(index).isEqualLook(styled.style().ParaStyles[index])) << index;
}

TEST(RtfWriter, LoadingDamagedRtfLeavesTheDocumentUnchanged)
{
    RichDocument document;
    document.addPlainText(QStringLiteral("Kept"));
    QString error;
    // The text is cut before its closing brace, so the fault shows only at the end. The words
    // already read must not have replaced the document's content by then.
    EXPECT_FALSE(document.loadRtf("{\\rtf1 cut", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(document.plainText(), QStringLiteral("Kept"));
}

TEST(RtfWriter, PageBreaksAreWrittenAndReadBack)
{
    RichDocument document;
    // The first \page stands inside a paragraph and splits it, the second follows a \par; either
    // way the break is kept as a flag on the item after it.
    ASSERT_TRUE(document.loadRtf("{\\rtf1 one\\page two\\par\\page three\\par}"));
    const RichContent read = document.content();
    ASSERT_EQ(read.items.size(), 3u);
    EXPECT_FALSE(read.items[0].pageBreakBefore);
    EXPECT_TRUE(read.items[1].pageBreakBefore);
    EXPECT_TRUE(read.items[2].pageBreakBefore);
    RichDocument copy;
    // Reading the written RTF again shows that the flags reach the file and that the first item
    // gains no break on the way.
    ASSERT_TRUE(copy.loadRtf(document.saveRtf()));
    const RichContent again = copy.content();
    ASSERT_EQ(again.items.size(), 3u);
    EXPECT_TRUE(again.items[1].pageBreakBefore && again.items[2].pageBreakBefore);
    EXPECT_FALSE(again.items[0].pageBreakBefore);
}
