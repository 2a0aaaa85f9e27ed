// The note editor's hyperlink edits: the scan joined to the typing's undo step, the link look of scanned items,
// making a link from the selection or at the caret, the link at the caret and "Clear Hyperlink".
#include "editor/links/notehyperlinks.h"

#include "core/settings/programsettings.h"
#include "dialogs/hyperlinktarget.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richviewedit.h"

#include <gtest/gtest.h>

namespace {

// Loads short documents of styled items into an editor, runs one hyperlink edit and reads back the
// items' text, tags and styles. load() replaces the whole content and gives it a three-style
// sheet, which the constants here index. The caret or selection in the shared editor decides what
// an edit acts on, so tests set it before the call. Undo is used to check which changes belong to
// one step.
enum : int { Plain = 0, Link = 1, Bold = 2 };

// The first item of each loaded document passes paraStart as true. A link made by hand carries its
// target in the tag.
RichContentItem text(int styleNo, const char *text, bool paraStart = false, const char *tag = "")
{
    RichContentItem item;
    item.styleNo = styleNo;
    item.text = QString::fromLatin1(text);
    item.paraStart = paraStart;
    item.tag = QString::fromLatin1(tag);
    return item;
}

// The sheet: 0 plain, 1 a user's link style, 2 bold.
class NoteHyperlinksTest : public ::testing::Test
{
protected:
    void load(std::vector<RichContentItem> items)
    {
        RichContent content;
        TFontInfo link;
        link.StyleName = QStringLiteral("Link");
        link.Jump = true;
        TFontInfo bold;
        bold.StyleName = QStringLiteral("Bold");
        bold.Style = RichFontStyle::Bold;
        // Plain, Link and Bold are positions in this list, so its order must match them. Style 0
        // is kept from the default sheet.
        content.sheet.TextStyles = { content.sheet.TextStyles[0], link, bold };
        content.items = std::move(items);
        editor.richDocument().setContent(content);
    }
    QString dump() const { return RichItemDump::dump(editor.richDocument()); }
    // The reference points into the sheet's style list, which may move when a style is added, so
    // read it before the next edit.
    const TFontInfo &styleOfItem(int index) const
    {
        const RichItemList &items = editor.richDocument().topLevel();
        return editor.style().TextStyles[items.styleNo(index)];
    }

    TProgramSettings settings;
    RichViewEdit editor;
};

} // namespace

TEST_F(NoteHyperlinksTest, TheScanLinksTypedAddressesInTheTypingsUndoStep)
{
    load({ text(Plain, "Go ", true) });
    editor.moveCursor(QTextCursor::End);
    editor.insertText(QStringLiteral("to www.example.com now"));
    EXPECT_TRUE(ScanNoteHyperlinks(editor, false, settings));
    // The address splits the one plain item into "Go to ", the link and " now", hence index 1 for
    // the link.
    ASSERT_EQ(editor.richDocument().topLevel().count(), 3);
    const TFontInfo &link = styleOfItem(1);
    EXPECT_TRUE(link.Jump);
    EXPECT_EQ(link.Color, settings.DefURLFontColor);
    EXPECT_TRUE(link.underline());
    EXPECT_FALSE(link.Standard);
    // Linking must not move the caret: it stays at 25, the end of the typed text.
    EXPECT_EQ(editor.caretPosition(), QStringLiteral("Go to www.example.com now").size());
    EXPECT_FALSE(ScanNoteHyperlinks(editor, false, settings)) << "a second scan changes nothing";

    // A single undo removes the links and the typing together, back to the loaded "Go ".
    editor.undo();
    EXPECT_EQ(editor.richDocument().plainText(), QStringLiteral("Go "));
}

TEST_F(NoteHyperlinksTest, NoScanWhileTextIsSelectedAndClearingKeepsTheUsersLinks)
{
    load({ text(Plain, "www.example.com ", true), text(Link, "Home", false, "quillbox://id.7") });
    editor.selectAll();
    EXPECT_FALSE(ScanNoteHyperlinks(editor, false, settings));
    // Placing the caret drops the selection, after which the same scan goes through.
    editor.setCaretPosition(0);
    ASSERT_TRUE(ScanNoteHyperlinks(editor, false, settings));
    const QString scanned = dump();

    // With true the call takes the link look off scanned addresses instead of adding it.
    ASSERT_TRUE(ScanNoteHyperlinks(editor, true, settings));
    const RichItemList &items = editor.richDocument().topLevel();
    EXPECT_FALSE(styleOfItem(0).Jump);
    EXPECT_EQ(styleOfItem(0).Color, settings.DefScribFontColor);
    // The user's link is found from the end of the list, because scanning may split the text
    // before it and shift its index.
    EXPECT_EQ(items.tag(items.count() - 1), QLatin1String("quillbox://id.7"));
    EXPECT_TRUE(editor.jumpTarget({ &items, items.count() - 1 }) == QLatin1String("quillbox://id.7"));
    EXPECT_NE(dump(), scanned);
}

TEST_F(NoteHyperlinksTest, ScannedItemsReuseAnEqualStyle)
{
    load({ text(Bold, "x", true) });
    RVStyle &sheet = editor.style();
    // The first call adds style 3 to the three loaded ones. The second finds it equal and returns
    // the same index, so the sheet stays at four.
    const int first = HyperlinkTextStyle(sheet, Bold, true, settings);
    EXPECT_EQ(HyperlinkTextStyle(sheet, Bold, true, settings), first);
    EXPECT_EQ(sheet.TextStyles.size(), 4u);
    EXPECT_FALSE(sheet.TextStyles[first].bold()) << "bold comes from the link look only";
    EXPECT_EQ(HyperlinkTextStyle(sheet, first, false, settings), HyperlinkTextStyle(sheet, first, false, settings));
}

TEST_F(NoteHyperlinksTest, HyperlinkMakesTheSelectionTheLinkAtTheCaretOrANewLink)
{
    TShapeHyperlinkResult link;
    link.target = QStringLiteral("quillbox://id.4");
    link.textColor = clNavy;
    link.hoverTextColor = clMaroon;

    load({ text(Plain, "Read the plan today", true) });
    // The arguments are start and length: "Read " takes 0 to 5, so 5 and 8 select "the plan".
    editor.setSelection(5, 8);
    ApplyHyperlink(editor, link);
    ASSERT_EQ(editor.richDocument().topLevel().count(), 3);
    EXPECT_EQ(editor.richDocument().topLevel().text(1), QLatin1String("the plan"));
    EXPECT_EQ(editor.richDocument().topLevel().tag(1), link.target);
    EXPECT_TRUE(styleOfItem(1).Jump);
    EXPECT_EQ(styleOfItem(1).Color, clNavy);
    EXPECT_EQ(styleOfItem(1).HoverColor, clMaroon);

    // Position 7 lies inside the link, which covers 5 to 13. With nothing selected, applying a
    // link changes that link's target and keeps its text.
    editor.setCaretPosition(7);
    EXPECT_EQ(HyperlinkTargetAtCaret(editor), link.target);
    link.target = QStringLiteral("www.example.com");
    ApplyHyperlink(editor, link);
    EXPECT_EQ(editor.richDocument().topLevel().tag(1), QLatin1String("www.example.com"));
    EXPECT_EQ(editor.richDocument().topLevel().text(1), QLatin1String("the plan"));

    editor.undo();
    EXPECT_EQ(editor.richDocument().topLevel().tag(1), QLatin1String("quillbox://id.4")) << "one undo step";

    editor.setCaretPosition(2);
    EXPECT_TRUE(HyperlinkTargetAtCaret(editor).isEmpty());
    // At the end there is neither a selection nor a link, so a new link is inserted with its
    // target as the shown text.
    editor.moveCursor(QTextCursor::End);
    ApplyHyperlink(editor, link);
    const RichItemList &items = editor.richDocument().topLevel();
    EXPECT_EQ(items.text(items.count() - 1), QLatin1String("www.example.com"));
    EXPECT_EQ(items.tag(items.count() - 1), QLatin1String("www.example.com"));
}

TEST_F(NoteHyperlinksTest, ClearHyperlinkTakesTheNearestPlainStyle)
{
    const struct
    {
        std::vector<RichContentItem> items;
        // The caret is a text position, while item is an index in the list. In the second case "a"
        // covers 0 to 1 and "bc" 1 to 3, so caret 2 picks item 1; the item before it is a link
        // too, and the style comes from " d" after it.
        int caret;
        int item;
        int style;
        const char *name;
    } cases[] = {
        { { text(Bold, "bold ", true), text(Link, "link", false, "x") }, 7, 1, Bold, "the plain text before" },
        { { text(Link, "a", true, "x"), text(Link, "bc", false, "y"), text(Bold, " d") }, 2, 1, Bold,
            "the plain text after" },
        { { text(Link, "a", true, "x"), text(Link, "bc", false, "y") }, 2, 1, Plain, "every item a link: style 0" },
        { { text(Link, "first", true, "x"), text(Bold, " b") }, 2, 0, Link, "the first item: nothing" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.items);
        editor.setCaretPosition(c.caret);
        // The whole item is selected first, so that clearing covers all of the link's text and the
        // item keeps its index.
        editor.selectCurrentItem();
        ClearHyperlink(editor);
        EXPECT_EQ(editor.richDocument().topLevel().styleNo(c.item), c.style);
    }
}
