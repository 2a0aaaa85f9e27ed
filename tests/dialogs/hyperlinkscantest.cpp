// The hyperlink scan on hand-written notes: addresses become links, automatic links turn back, user links stay.
#include "dialogs/html/hyperlinkscan.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"

#include <gtest/gtest.h>

namespace {

// The sheet: 0 plain, 1 its link, 2 a single-byte plain style, 3 its link.
enum : int { Plain = 0, Link = 1, Ansi = 2, AnsiLink = 3 };

// The order of the styles is the contract here: items hold style numbers, and these are places in
// TextStyles that must agree with the enum above.
RVStyle fixtureSheet()
{
    RVStyle sheet;
    TFontInfo link;
    link.StyleName = QStringLiteral("Link");
    link.Color = 0xFF0000;
    link.Style = RichFontStyle::Underline;
    link.Jump = true;
    TFontInfo ansi;
    ansi.StyleName = QStringLiteral("Ansi");
    ansi.Unicode = false;
    // Copied only after link has its colour, underline and Jump, so that both link styles differ
    // in nothing but name and Unicode.
    TFontInfo ansiLink = link;
    ansiLink.StyleName = QStringLiteral("AnsiLink");
    ansiLink.Unicode = false;
    // The plain style is the one a new sheet already has at place 0; the other three are put
    // behind it.
    sheet.TextStyles = { sheet.TextStyles[0], link, ansi, ansiLink };
    return sheet;
}

// The rule the scan asks for the style to change to. Both directions must undo each other, or
// clearing would not restore the text: Ansi (2) becomes AnsiLink (3) and goes back to 2. A style
// outside the asked direction is returned unchanged.
int styleOf(int styleNo, bool toHyperlink)
{
    if (toHyperlink)
        return styleNo == Plain ? Link : styleNo == Ansi ? AnsiLink : styleNo;
    return styleNo == Link ? Plain : styleNo == AnsiLink ? Ansi : styleNo;
}

// An empty tag on a link style is what makes an automatic link in these tests; a link with a
// target in its tag belongs to the user.
RichContentItem text(int styleNo, const char *text, bool paraStart = false, const char *tag = "")
{
    RichContentItem item;
    item.styleNo = styleNo;
    item.text = QString::fromLatin1(text);
    item.paraStart = paraStart;
    item.tag = QString::fromLatin1(tag);
    return item;
}

// One row of two cells, each holding a single paragraph. The first two numbers of a cell are its
// row and column, which the dump prints as "0,0" and "0,1".
RichContentItem table(const char *left, const char *right)
{
    auto cells = std::make_shared<RichContentTable>();
    cells->rows = 1;
    cells->columns = 2;
    cells->cells
        = { { 0, 0, 1, 1, {}, { text(Plain, left, true) } }, { 0, 1, 1, 1, {}, { text(Plain, right, true) } } };
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = cells;
    return item;
}

// A note as a user leaves it: addresses typed into text and a cell, a link made with "Hyperlink...", and an
// automatic link edited so that it is no address any more ("www.site" was "www.site.com").
RichContent typedNote()
{
    // The sheet travels with the items because their style numbers mean nothing without it.
    RichContent content;
    content.sheet = fixtureSheet();
    content.items = {
        text(Plain, "See www.example.com. Or (http://example.org/a).", true),
        text(Plain, "Mail bob@example.com", true),
        text(Link, "Home", true, "quillbox://id.7"),
        text(Plain, " and "),
        text(Link, "www.site"),
        text(Plain, " end"),
        table("www.example.zz", "none here"),
        text(Ansi, "SEEHTTP://EXAMPLE.COM", true),
        text(Plain, "Last", true),
    };
    return content;
}

// Each line gives the place (a dash for the note itself, row and column for a cell), the item
// number counted anew in each cell, the kind, the style number, P where a paragraph starts, the
// text and the tag.
const char *const TypedNoteDump = R"(- 0 text 0 P "See www.example.com. Or (http://example.org/a)." tag="" cp=-
- 1 text 0 P "Mail bob@example.com" tag="" cp=-
- 2 text 1 P "Home" tag="quillbox://id.7" cp=-
- 3 text 0 - " and " tag="" cp=-
- 4 text 1 - "www.site" tag="" cp=-
- 5 text 0 - " end" tag="" cp=-
- 6 table -20 P "" tag="" cp=-
0,0 0 text 0 P "www.example.zz" tag="" cp=-
0,1 0 text 0 P "none here" tag="" cp=-
- 7 text 2 P "SEEHTTP://EXAMPLE.COM" tag="" cp=-
- 8 text 0 P "Last" tag="" cp=-
)";

// The trailing full stop and the parentheses stay plain, the unknown domain is linked in the cell (cells are never
// domain-checked), the user's link keeps its style and the edited automatic link is plain and joined to its
// neighbours. The single-byte paragraph finds the scheme in capitals inside the word.
const char *const ScannedNoteDump = R"(- 0 text 0 P "See " tag="" cp=-
- 1 text 1 - "www.example.com" tag="" cp=-
- 2 text 0 - ". Or (" tag="" cp=-
- 3 text 1 - "http://example.org/a" tag="" cp=-
- 4 text 0 - ")." tag="" cp=-
- 5 text 0 P "Mail " tag="" cp=-
- 6 text 1 - "bob@example.com" tag="" cp=-
- 7 text 1 P "Home" tag="quillbox://id.7" cp=-
- 8 text 0 - " and www.site end" tag="" cp=-
- 9 table -20 P "" tag="" cp=-
0,0 0 text 1 P "www.example.zz" tag="" cp=-
0,1 0 text 0 P "none here" tag="" cp=-
- 10 text 2 P "SEE" tag="" cp=-
- 11 text 3 - "HTTP://EXAMPLE.COM" tag="" cp=-
- 12 text 0 P "Last" tag="" cp=-
)";

class HyperlinkScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document.setContent(typedNote());
        // Compared before each test, so that a note stored wrongly stops the test here and is not
        // blamed on the scan.
        ASSERT_EQ(RichItemDump::dump(document).toStdString(), TypedNoteDump);
    }

    RichDocument document;
};

} // namespace

TEST_F(HyperlinkScan, MarksAddressesAndKeepsWhatTheUserLinked)
{
    // The first flag chooses between marking (false) and clearing (true). The result says whether
    // the document was changed.
    EXPECT_TRUE(ScanHyperlinks(document, false, true, styleOf));
    EXPECT_EQ(RichItemDump::dump(document).toStdString(), ScannedNoteDump);
}

TEST_F(HyperlinkScan, SecondScanChangesNothingAndEditsNothing)
{
    ASSERT_TRUE(ScanHyperlinks(document, false, true, styleOf));
    int edits = 0;
    // The runner gets each change as a function and has to carry it out itself. This one counts
    // and still applies it, so an unexpected edit would show both in the number and in the dump.
    const RichEditRunner count = [&](const std::function<void(QTextCursor &)> &change) {
        ++edits;
        QTextCursor cursor(&document);
        change(cursor);
    };
    // The scan must find that the note is already as it should be before it asks for an edit;
    // turning links back and marking them again would give the same dump but not zero edits.
    EXPECT_FALSE(ScanHyperlinks(document, false, true, styleOf, count));
    EXPECT_FALSE(ConvertUrlsToHyperlinks(document, true, styleOf, count));
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(RichItemDump::dump(document).toStdString(), ScannedNoteDump);
}

TEST_F(HyperlinkScan, ClearingTurnsOnlyAutomaticLinksBackAndJoinsThem)
{
    // Marks the addresses first, as clearing needs automatic links to turn back.
    ASSERT_TRUE(ScanHyperlinks(document, false, true, styleOf));
    EXPECT_TRUE(ClearHyperlinks(document, styleOf));
    EXPECT_EQ(RichItemDump::dump(document).toStdString(),
        R"(- 0 text 0 P "See www.example.com. Or (http://example.org/a)." tag="" cp=-
- 1 text 0 P "Mail bob@example.com" tag="" cp=-
- 2 text 1 P "Home" tag="quillbox://id.7" cp=-
- 3 text 0 - " and www.site end" tag="" cp=-
- 4 table -20 P "" tag="" cp=-
0,0 0 text 0 P "www.example.zz" tag="" cp=-
0,1 0 text 0 P "none here" tag="" cp=-
- 5 text 2 P "SEEHTTP://EXAMPLE.COM" tag="" cp=-
- 6 text 0 P "Last" tag="" cp=-
)");
    EXPECT_FALSE(ScanHyperlinks(document, true, true, styleOf)) << "nothing is left to clear";
}

TEST_F(HyperlinkScan, ConvertingAloneLeavesTheEditedLinkAsItIs)
{
    // Converting only adds links. Turning back a link whose text is no address any more is the
    // part that ScanHyperlinks does in addition.
    EXPECT_TRUE(ConvertUrlsToHyperlinks(document, true, styleOf));
    const std::string dump = RichItemDump::dump(document).toStdString();
    const std::string editedLink = R"(- 9 text 1 - "www.site" tag="")";
    EXPECT_NE(dump.find(editedLink), std::string::npos) << dump;
}

TEST_F(HyperlinkScan, UserLinksAloneAreNoChange)
{
    RichContent content;
    content.sheet = fixtureSheet();
    // The text is itself an address, but the tag leads elsewhere, so neither marking nor clearing
    // may touch it. Both report no change.
    content.items = { text(Link, "www.example.com", true, "http://elsewhere.org") };
    document.setContent(content);
    EXPECT_FALSE(ScanHyperlinks(document, false, true, styleOf));
    EXPECT_FALSE(ClearHyperlinks(document, styleOf));
}

TEST_F(HyperlinkScan, TheScanIsOneUndoStep)
{
    ASSERT_TRUE(ScanHyperlinks(document, false, true, styleOf));
    // A single undo has to take back everything: the split items, the link in the cell and the
    // joining of the edited link.
    document.undo();
    EXPECT_EQ(RichItemDump::dump(document).toStdString(), TypedNoteDump);
}
