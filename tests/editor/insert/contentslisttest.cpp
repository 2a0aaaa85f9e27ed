// Tables of contents: which items each list takes, the HTML fragment with its names escaped, and the lists as they
// land in a note, each one undo step.
#include "editor/insert/contentslist.h"

#include "core/settings/programsettings.h"
#include "document/outlinenode.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richviewedit.h"

#include <QTextBlock>
#include <gtest/gtest.h>

using ContentsList::TContentsEntry;
using ContentsList::TContentsScope;

namespace {

// Projects (1)
//   Plan (2)
//     Week <1> & more (3)
//   Budget (4)
// Archive (5)
class ContentsListTest : public ::testing::Test
{
protected:
    ContentsListTest()
    {
        projects = add(root, "Projects", 1);
        plan = add(*projects, "Plan", 2);
        week = add(*plan, "Week <1> & more", 3);
        budget = add(*projects, "Budget", 4);
        archive = add(root, "Archive", 5);
    }
    // Returns the node as it sits in the tree, so that the result can serve as the parent of the
    // next call. The fixture keeps these pointers only for looking up and never deletes them.
    static TOutlineNode *add(TOutlineNode &parent, const char *name, qint32 id)
    {
        TOutlineItem item;
        item.Name = QString::fromUtf8(name);
        item.Id = id;
        return parent.appendChild(std::move(item));
    }
    // One line per item with its kind, style, text and tag. Comparing two dumps shows whether an
    // undo or a reload gave back the same items.
    QString dump() const { return RichItemDump::dump(editor.richDocument()); }

    TOutlineNode root;
    TOutlineNode *projects;
    TOutlineNode *plan;
    TOutlineNode *week;
    TOutlineNode *budget;
    TOutlineNode *archive;
    TProgramSettings settings;
    RichViewEdit editor;
};

TContentsEntry entry(int indent, const char *name, qint32 id)
{
    return { indent, QString::fromUtf8(name), id };
}

RichContentItem textAt(int styleNo, const char *text, bool paraStart, int paraNo)
{
    RichContentItem item;
    item.styleNo = styleNo;
    item.paraNo = paraNo;
    item.paraStart = paraStart;
    item.text = QString::fromUtf8(text);
    return item;
}

RichContentItem numberMarker()
{
    RichContentItem item;
    item.kind = RichItemKind::ListMarker;
    item.paraStart = true;
    item.object = std::make_shared<RichObject>();
    // The kind is held both by the item and by its object, and the two have to agree.
    item.object->kind = RichItemKind::ListMarker;
    return item;
}

// A centred paragraph "TopTail" in bold, then a numbered paragraph "Next".
RichContent styledNote()
{
    // The appended styles get index 1, behind the default ones at 0, and the items below rely on
    // that: "TopTail" uses text and paragraph style 1, "Next" uses 0. The marker opens the
    // numbered paragraph, so "Next" itself doesn't start one.
    RichContent note;
    TFontInfo bold;
    bold.Style = RichFontStyle::Bold;
    note.sheet.TextStyles.append(bold);
    TParaInfo centred;
    centred.Alignment = RichAlignment::Center;
    note.sheet.ParaStyles.append(centred);
    TListInfo numbers;
    TListLevel level;
    level.ListType = RichListType::Decimal;
    // The placeholder takes the number of the paragraph, so the first one shows as "1.".
    level.FormatString = QStringLiteral("%0:s.");
    numbers.Levels.append(level);
    note.sheet.ListStyles.append(numbers);
    note.items = { textAt(1, "TopTail", true, 1), numberMarker(), textAt(0, "Next", false, 0) };
    return note;
}

} // namespace

TEST_F(ContentsListTest, EachScopeTakesItsItemsWithTheirIndent)
{
    struct Case
    {
        const char *what;
        TOutlineNode *focused;
        TContentsScope scope;
        std::vector<TContentsEntry> expected;
    };
    // The indent counts from the level where the list starts, not from the root: "Week <1> & more"
    // has indent 2 among all items but 1 below "Projects". Without a focused item the sub-items
    // are those of the root, which gives the same list as all items.
    const std::vector<Case> cases = {
        { "all items", plan, TContentsScope::AllItems,
            { entry(0, "Projects", 1), entry(1, "Plan", 2), entry(2, "Week <1> & more", 3), entry(1, "Budget", 4),
                entry(0, "Archive", 5) } },
        { "all sub-items indent by depth below the focused item", projects, TContentsScope::AllSubItems,
            { entry(0, "Plan", 2), entry(1, "Week <1> & more", 3), entry(0, "Budget", 4) } },
        { "all sub-items without a focused item", nullptr, TContentsScope::AllSubItems,
            { entry(0, "Projects", 1), entry(1, "Plan", 2), entry(2, "Week <1> & more", 3), entry(1, "Budget", 4),
                entry(0, "Archive", 5) } },
        { "all sub-items of an item without children stop above the children's level", week,
            TContentsScope::AllSubItems, {} },
        { "same level: the focused item's siblings", budget, TContentsScope::SameLevel,
            { entry(0, "Plan", 2), entry(0, "Budget", 4) } },
        { "same level of a top item", archive, TContentsScope::SameLevel,
            { entry(0, "Projects", 1), entry(0, "Archive", 5) } },
        { "next level: the children only", projects, TContentsScope::SubItemsNextLevel,
            { entry(0, "Plan", 2), entry(0, "Budget", 4) } },
    };
    for (const Case &test : cases)
        EXPECT_EQ(ContentsList::Entries(root, test.focused, test.scope), test.expected) << test.what;
}

TEST_F(ContentsListTest, TheChildrenFragmentEscapesNamesSoThatTheyStayText)
{
    TOutlineNode parent;
    add(parent, "<img src=\"http://x/y.png\"> & co", 7);
    add(parent, "Plain", 8);
    // Angle brackets, quotes and ampersands of a name are all escaped, so a name that looks like a
    // picture tag stays text inside its link. Each link carries the item's id and ends with its
    // own line break.
    EXPECT_EQ(ContentsList::ChildrenHtml(parent),
        QStringLiteral("<a href=\"quillbox://id.7\">&lt;img src=&quot;http://x/y.png&quot;&gt; &amp; co</a><br>\r\n"
                       "<a href=\"quillbox://id.8\">Plain</a><br>\r\n"));
}

TEST_F(ContentsListTest, TheOutlineContentsGoInAsLinksInOneUndoStep)
{
    editor.insertText(QStringLiteral("Top"));
    // Taken after "Top" is typed, so the single undo below must remove the whole list and leave
    // the typed text.
    const QString before = dump();
    ASSERT_TRUE(ContentsList::InsertHtml(editor, ContentsList::ChildrenHtml(*plan)));
    const QString after = dump();
    // The name reads as it does in the outline, since the escapes of the fragment are resolved
    // when it is inserted.
    EXPECT_TRUE(after.contains(QStringLiteral("\"Week <1> & more\" tag=\"quillbox://id.3\""))) << after.toStdString();
    editor.undo();
    EXPECT_EQ(dump(), before);
}

TEST_F(ContentsListTest, AnIndentedListIsTabsAndLinksOnTheirOwnLinesUndoneAtOnce)
{
    // The line break puts the caret in an empty second paragraph. The list starts right there,
    // without a blank line in front, and an empty paragraph is left behind it.
    editor.insertText(QStringLiteral("Top\r\n"));
    const QString before = dump();
    const int plainStyle = editor.curTextStyleNo();
    ContentsList::InsertIndented(editor, ContentsList::Entries(root, projects, TContentsScope::AllSubItems), settings);
    // "P" marks an item that opens a paragraph and "-" one that continues it. "Plan" and "Budget"
    // have indent 0, so their links open the lines; "Week <1> & more" has indent 1, so a tab opens
    // its line and the link follows.
    EXPECT_EQ(dump().toStdString(),
        std::string("- 0 text 0 P \"Top\" tag=\"\" cp=-\n"
                    "- 1 text 1 P \"Plan\" tag=\"quillbox://id.2\" cp=-\n"
                    "- 2 tab -12 P \"\" tag=\"\" cp=-\n"
                    "- 3 text 1 - \"Week <1> & more\" tag=\"quillbox://id.3\" cp=-\n"
                    "- 4 text 1 P \"Budget\" tag=\"quillbox://id.4\" cp=-\n"
                    "- 5 text 0 P \"\" tag=\"\" cp=-\n"));
    const TFontInfo &link = editor.style().TextStyles[1];
    EXPECT_TRUE(link.Jump);
    EXPECT_EQ(link.Color, TColor(settings.DefURLFontColor));
    // The link style must not stay current, or text typed next would look like a link.
    EXPECT_EQ(editor.curTextStyleNo(), plainStyle);
    editor.undo();
    EXPECT_EQ(dump(), before);
}

TEST_F(ContentsListTest, AnIndentedListTakesTheCaretsStylesAndSplitsItsParagraph)
{
    editor.richDocument().setContent(styledNote());
    QTextCursor caret(&editor.richDocument());
    // Three characters in, the caret stands between "Top" and "Tail", in bold text of a centred
    // paragraph.
    caret.setPosition(editor.richDocument().firstBlock().position() + 3);
    editor.setTextCursor(caret);
    ContentsList::InsertIndented(editor, ContentsList::Entries(root, projects, TContentsScope::AllSubItems), settings);
    // The link style is number 2 here because the bold one already holds 1. The first entry
    // continues the line of "Top", and "Tail" moves to a paragraph of its own behind the list. The
    // numbered paragraph is left as it was.
    EXPECT_EQ(dump().toStdString(),
        std::string("- 0 text 1 P \"Top\" tag=\"\" cp=-\n"
                    "- 1 text 2 - \"Plan\" tag=\"quillbox://id.2\" cp=-\n"
                    "- 2 tab -12 P \"\" tag=\"\" cp=-\n"
                    "- 3 text 2 - \"Week <1> & more\" tag=\"quillbox://id.3\" cp=-\n"
                    "- 4 text 2 P \"Budget\" tag=\"quillbox://id.4\" cp=-\n"
                    "- 5 text 1 P \"Tail\" tag=\"\" cp=-\n"
                    "- 6 listmarker -11 P \"1.\" tag=\"\" cp=-\n"
                    "- 7 text 0 - \"Next\" tag=\"\" cp=-\n"));
    const TFontInfo &link = editor.style().TextStyles[2];
    EXPECT_TRUE(link.Jump);
    EXPECT_EQ(link.bold(), settings.DefURLFontBold) << "the link look over the caret's bold";
    std::vector<int> paragraphStyles;
    int tabStyle = -1;
    for (const RichContentItem &item : editor.richDocument().content().items) {
        if (item.paraStart)
            paragraphStyles.push_back(item.paraNo);
        // A tab item has no text style number of its own in the dump, only -12, so the style it is
        // drawn with is read from its object. The starting value of -1 would remain if no tab were
        // found.
        if (item.kind == RichItemKind::Tab)
            tabStyle = item.object->tabStyle;
    }
    // The four paragraphs made from the split one, from "Top" to "Tail", all keep the centred
    // style 1; the last 0 is the numbered paragraph.
    EXPECT_EQ(paragraphStyles, (std::vector<int> { 1, 1, 1, 1, 0 }));
    EXPECT_EQ(tabStyle, 1) << "tabs in the caret's text style";
    EXPECT_EQ(editor.curTextStyleNo(), 1);
    // Blocks count from 0: "Top" with "Plan", "Week <1> & more", "Budget", then "Tail" as block 3.
    EXPECT_EQ(editor.textCursor().position(), editor.richDocument().findBlockByNumber(3).position())
        << "the caret before the text that followed it";
}

TEST_F(ContentsListTest, DeeperItemsGetATabPerLevelThatSavesAndLoadsAsSeparateTabs)
{
    ContentsList::InsertIndented(editor, ContentsList::Entries(root, nullptr, TContentsScope::AllItems), settings);
    const QString inserted = dump();
    // "Projects" is item 0, and "Plan" takes 1 and 2 with its tab. "Week <1> & more" has indent 2,
    // so two tabs come before it as items 3 and 4, and only the first of them opens the paragraph.
    EXPECT_TRUE(inserted.contains(QStringLiteral("- 3 tab -12 P \"\" tag=\"\" cp=-\n"
                                                 "- 4 tab -12 - \"\" tag=\"\" cp=-\n"
                                                 "- 5 text 1 - \"Week <1> & more\"")))
        << inserted.toStdString();
    RichDocument reloaded;
    reloaded.loadRvf(editor.richDocument().saveRvf());
    // Equal dumps mean that neighbouring tabs are neither merged nor lost on the way through the
    // saved form.
    EXPECT_EQ(RichItemDump::dump(reloaded), inserted);
}
