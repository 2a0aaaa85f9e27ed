// Joining items: scopes, separators, titles, locked items and each kind, against hand-written item dumps.
#include "dialogs/itemjoin.h"
#include "document/outlinedocument.h"
#include "outlinetestitems.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "support/compressionfixtures.h"
#include "support/notefixtures.h"
#include "support/qtprinters.h"
#include "support/rvffixtures.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Alpha; Box (notebook) over " Beta " (compressed), Pic (PNG image), Locked (password "x"), Empty; Gamma (RTF).
struct JoinOutline
{
    // The tree under document owns every node, so the pointers below stay usable only while this
    // JoinOutline lives.
    TOutlineDocument document;
    TOutlineNode *alpha;
    TOutlineNode *box;
    TOutlineNode *beta;
    TOutlineNode *pic;
    TOutlineNode *gamma;

    JoinOutline()
    {
        alpha
            = document.root().appendChild(testItem(ItemKind::Note, "Alpha", NoteFixture::paragraphs({ "Alpha text" })));
        // Box has no content of its own and its title is in none of the expected lists, yet its
        // children are joined.
        box = document.root().appendChild(testItem(ItemKind::Notebook, "Box", {}));
        // The blanks around the title are there to be trimmed: the expected lists below hold
        // "Beta". The compressed content makes the join unpack a note before it can place it.
        beta = box->appendChild(testItem(ItemKind::Note, " Beta ",
            CompressionFixture::compressedContent(NoteFixture::paragraphs({ "Beta one", "Beta two" })),
            ContentFormat::CompressedRichText));
        pic = box->appendChild(testItem(ItemKind::Image, "Pic", RvfFixture::tinyPng(), 0, 102));
        // Built on its own first because the password has to be set before the item goes into the
        // tree.
        TOutlineItem locked = testItem(ItemKind::Note, "Locked", NoteFixture::paragraphs({ "Secret" }));
        locked.Password = "x";
        box->appendChild(locked);
        // A note without content is left out under every scope, even when the password that opens
        // Locked is given.
        box->appendChild(testItem(ItemKind::Note, "Empty", {}));
        gamma = document.root().appendChild(
            testItem(ItemKind::Note, "Gamma", "{\\rtf1\\ansi Gamma text}", ContentFormat::Rtf));
    }
};

// One string per dumped item, so that a dump can be compared with a list. Skipping empty parts
// keeps a closing line break from adding an empty string at the end.
QStringList dumpLines(const RichDocument &document)
{
    return RichItemDump::dump(document).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Keeps the order of the join's result, so comparing these lists checks the sequence of items as
// well as which ones were taken.
QStringList titles(const std::vector<TJoinedItem> &items)
{
    QStringList result;
    for (const TJoinedItem &joined : items)
        result << joined.title;
    return result;
}

} // namespace

TEST(ItemJoin, ScopesTakeTheirItemsAndPassOverLockedAndEmptyOnes)
{
    JoinOutline outline;
    // Scope 0 takes the selected items, 1 takes all, and 2 takes the focused item's level with
    // what lies below it. Focused on Pic, scope 2 gives only Box's children; focused on Gamma it
    // gives the top level, and Beta and Pic come along through Box.
    const struct
    {
        const char *name;
        int scope;
        const TOutlineNode *focused;
        // Ordered by address, so it says nothing about sequence. Gamma is named before Pic in the
        // first case, but the result has to follow the outline: Pic, then Gamma.
        std::set<const TOutlineNode *> selected;
        // Locked has the password "x", so it joins only in the case that passes the same value.
        QByteArray password;
        QStringList joined;
    } cases[] = {
        { "selected", 0, nullptr, { outline.gamma, outline.pic }, {}, { "Pic", "Gamma" } },
        { "all", 1, nullptr, {}, {}, { "Alpha", "Beta", "Pic", "Gamma" } },
        { "all, unlocked", 1, nullptr, {}, "x", { "Alpha", "Beta", "Pic", "Locked", "Gamma" } },
        { "same level, nested", 2, outline.pic, {}, {}, { "Beta", "Pic" } },
        { "same level, top", 2, outline.gamma, {}, {}, { "Alpha", "Beta", "Pic", "Gamma" } },
        { "nothing selected", 0, nullptr, {}, {}, {} },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new target for each case, so that no case sees what an earlier one inserted.
        RichDocument target;
        TJoinRequest request;
        request.scope = testCase.scope;
        request.focused = testCase.focused;
        request.isSelected = [&](const TOutlineNode &node) { return testCase.selected.count(&node) > 0; };
        request.rememberedItemPassword = testCase.password;
        EXPECT_EQ(titles(TItemJoin(outline.document, target).join(request)), testCase.joined);
    }
}

TEST(ItemJoin, SeparatorsAndTitlesGoBeforeEachItem)
{
    JoinOutline outline;
    const std::set<const TOutlineNode *> selected { outline.alpha, outline.pic, outline.gamma };
    const struct
    {
        // Separator and title are written before every item, the first included. Separator 1 with
        // titles gives an empty line, the title and the content for each of three items, hence 9
        // entries numbered 0 to 8. Separator 4 without titles gives a break and the content, hence
        // 6. Separator 0 without titles leaves just the 3 contents.
        int separator;
        bool titles;
        QStringList dump;
    } cases[] = {
        { 0, false,
            { R"(- 0 text 0 P "Alpha text" tag="" cp=-)", R"(- 1 picture -3 P "TPNGObject" tag="" cp=-)",
                R"(- 2 text 1 P "Gamma text" tag="" cp=-)" } },
        { 1, true,
            { R"(- 0 text 0 P "" tag="" cp=-)", R"(- 1 text 0 P "Alpha" tag="" cp=-)",
                R"(- 2 text 0 P "Alpha text" tag="" cp=-)", R"(- 3 text 0 P "" tag="" cp=-)",
                R"(- 4 text 0 P "Pic" tag="" cp=-)", R"(- 5 picture -3 P "TPNGObject" tag="" cp=-)",
                R"(- 6 text 0 P "" tag="" cp=-)", R"(- 7 text 0 P "Gamma" tag="" cp=-)",
                R"(- 8 text 1 P "Gamma text" tag="" cp=-)" } },
        { 4, false,
            { R"(- 0 break -1 P "" tag="" cp=-)", R"(- 1 text 0 P "Alpha text" tag="" cp=-)",
                R"(- 2 break -1 P "" tag="" cp=-)", R"(- 3 picture -3 P "TPNGObject" tag="" cp=-)",
                R"(- 4 break -1 P "" tag="" cp=-)", R"(- 5 text 1 P "Gamma text" tag="" cp=-)" } },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.separator);
        RichDocument target;
        TJoinRequest request;
        // The scope is left at its default here, and the dumps hold just the three selected items.
        request.isSelected = [&](const TOutlineNode &node) { return selected.count(&node) > 0; };
        request.separator = testCase.separator;
        request.showTitles = testCase.titles;
        TItemJoin(outline.document, target).join(request);
        EXPECT_EQ(dumpLines(target), testCase.dump) << RichItemDump::dump(target).toStdString();
    }
    // The medium divider is 2 wide and grey.
    const RichContent divided = [&] {
        // The lambda returns the content by value, so it can still be examined after this target
        // is gone. Scope 1 takes every item, so no isSelected is set.
        RichDocument target;
        TJoinRequest request;
        request.scope = 1;
        request.separator = 4;
        TItemJoin(outline.document, target).join(request);
        return target.content();
    }();
    // An assertion that ends the test, because the next lines read lineBreak through the item's
    // object, which only makes sense for a break.
    ASSERT_EQ(divided.items.front().kind, RichItemKind::Break);
    EXPECT_EQ(divided.items.front().object->lineBreak.width, 2);
    EXPECT_EQ(divided.items.front().object->lineBreak.color, 0x808080);
}

TEST(ItemJoin, SelectedTextKeepsTheFirstNotesStoredSelection)
{
    JoinOutline outline;
    outline.beta->item.SelStart = 5; // "one" of "Beta one"
    outline.beta->item.SelLength = 3;
    RichDocument target;
    TJoinRequest request;
    // Scope 3 takes only the stored selection of the first selected note. Gamma is selected too
    // but adds nothing, and although titles are asked for, the text is "one" alone.
    request.scope = 3;
    request.showTitles = true;
    // Beta's content is compressed, so the stored offsets count in the unpacked text: in "Beta
    // one", characters 5 to 7 are "one".
    request.isSelected = [&](const TOutlineNode &node) { return &node == outline.beta || &node == outline.gamma; };
    EXPECT_EQ(titles(TItemJoin(outline.document, target).join(request)), QStringList { "Beta" });
    EXPECT_EQ(target.plainText(), QStringLiteral("one"));
}

TEST(ItemJoin, PagesTakeTheTitleOfTheItemTheyStartIn)
{
    // The number beside each title is where that item starts. A page takes the last item starting
    // at or before the page's own start: 40 equals the start of Two and gives Two, 60 lies between
    // 40 and 90 and also gives Two, 120 is past 90 and gives Three. The result has one title per
    // page, not per item.
    const std::vector<TJoinedItem> items { { "One", 0 }, { "Two", 40 }, { "Three", 90 } };
    EXPECT_EQ(TItemJoin::PageTitles(items, { 0, 40, 90 }), (QStringList { "One", "Two", "Three" }));
    EXPECT_EQ(TItemJoin::PageTitles(items, { 0, 60, 120 }), (QStringList { "One", "Two", "Three" }));
    EXPECT_EQ(TItemJoin::PageTitles(items, { 0 }), QStringList { "One" });
}

TEST(ItemJoin, NotesOfEveryStoredFormFollowOneAnotherAndUnreadableOnesAreLeftOut)
{
    RichDocument joined;
    QTextCursor end(&joined);
    const QByteArray rvf = RvfFixture::oneParagraph();
    const struct
    {
        int32_t format;
        QByteArray content;
        // Whether InsertNote should report success. The last note lacks its closing brace, so it
        // is expected to be refused.
        bool read;
    } notes[] = {
        { ContentFormat::RichText, rvf, true },
        { ContentFormat::CompressedRichText, CompressionFixture::compressedContent(rvf), true },
        { ContentFormat::Rtf, "{\\rtf1\\ansi Hello}", true },
        { ContentFormat::Rtf, "{\\rtf1 Hello", false },
    };
    for (const auto &note : notes) {
        TOutlineItem item;
        item.ContentFormat = note.format;
        item.ContentStream = note.content;
        // Moved before each insertion so that every note goes after all the text so far, wherever
        // the previous call left the cursor.
        end.movePosition(QTextCursor::End);
        EXPECT_EQ(TItemJoin::InsertNote(joined, end, item), note.read) << note.content.constData();
    }
    // Three of the four notes are readable. A count of 4 would mean that the refused note had
    // still left its text behind.
    EXPECT_EQ(joined.plainText().count(QStringLiteral("Hello")), 3);
}
