// The choose-item dialog's outline copy: placing by depth, the flat index, Find, what may be chosen, anchors and
// the preview of plain and compressed notes.
#include "dialogs/chooseitemtree.h"

#include "core/utils/itemkinds.h"
#include "document/outlinenode.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "support/compressionfixtures.h"
#include "support/rvffixtures.h"

#include "outlinetestitems.h"

#include <gtest/gtest.h>

namespace {

// Alpha (notebook) { Notes one, Notes two { Plan } }, Beta: depths 0, 1, 1, 2, 0.
struct ChooserOutline
{
    // Rows are numbered depth first, so Alpha is row 0 and Beta row 4, and each id is its row plus
    // one. The second append is chained onto the node that the first returns, which puts Plan
    // below Notes two instead of below Alpha.
    ChooserOutline()
    {
        TOutlineNode *alpha = root.appendChild(namedItem(1, ItemKind::Notebook, "Alpha"));
        alpha->appendChild(namedItem(2, ItemKind::Note, "Notes one"));
        alpha->appendChild(namedItem(3, ItemKind::Note, "Notes two"))
            ->appendChild(namedItem(4, ItemKind::Drawing, "Plan"));
        root.appendChild(namedItem(5, ItemKind::Note, "Beta"));
    }
    TOutlineNode root;
};

// Parents are row indexes into the same list, with -1 for a row at the top level.
std::vector<int> parentsOf(const TChooseItemTree &tree)
{
    std::vector<int> parents;
    for (const TChooserNode &node : tree.nodes())
        parents.push_back(node.parent);
    return parents;
}

} // namespace

// A row's parent is the nearest earlier row with a smaller depth. In 0, 2, 1, 0 the row of depth 1
// passes over the one of depth 2 and lands on row 0.
TEST(ChooseItemTree, RowsArePlacedByDepth)
{
    const struct
    {
        std::vector<int> depths;
        std::vector<int> parents;
    } cases[] = {
        { { 0, 1, 1, 2, 0 }, { -1, 0, 0, 2, -1 } },
        { { 0, 2, 1, 0 }, { -1, 0, 0, -1 } }, // two levels deeper is still a child of the row before
        { { 0, 1, 2, 3, 1 }, { -1, 0, 1, 2, 0 } },
        { {}, {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TChooseItemTree::parentsByDepth(c.depths), c.parents);
}

TEST(ChooseItemTree, TreeAndFlatIndexOfTheOutline)
{
    ChooserOutline outline;
    const TChooseItemTree tree = TChooseItemTree::fill(outline.root, true);
    // An assertion that stops the test, because the checks below index up to row 3.
    ASSERT_EQ(tree.nodes().size(), 5u);
    EXPECT_EQ(parentsOf(tree), (std::vector<int> { -1, 0, 0, 2, -1 }));
    EXPECT_EQ(tree.nodes()[0].notesAmongChildren, 2);
    EXPECT_EQ(tree.nodes()[2].notesAmongChildren, 0) << "a drawing is no note";
    EXPECT_EQ(tree.nodes()[3].name, QStringLiteral("Plan"));
    EXPECT_EQ(tree.nodes()[3].outlineNode->item.Id, 4);

    // Without the tree flag the order of rows stays and the nesting goes, so id 5 is still at row
    // 4. An id that no row has gives -1.
    const TChooseItemTree flat = TChooseItemTree::fill(outline.root, false);
    EXPECT_EQ(parentsOf(flat), (std::vector<int> { -1, -1, -1, -1, -1 }));
    EXPECT_EQ(flat.rowOfId(5), 4);
    EXPECT_EQ(flat.rowOfId(99), -1);
}

TEST(ChooseItemTree, FindGoesOnFromTheFocusedRowAndWrapsRound)
{
    ChooserOutline outline;
    const TChooseItemTree tree = TChooseItemTree::fill(outline.root, true);
    // The search starts one row after the focused one, ignores case and matches part of a name.
    // From row 2, "NOTES" passes Plan, Beta and Alpha before it stops at row 1. A focus of -1
    // starts at row 0, and an empty text finds nothing instead of matching every name.
    const struct
    {
        const char *text;
        int focused;
        std::optional<int> found;
    } cases[] = {
        { "notes", 1, 2 },
        { "NOTES", 2, 1 }, // wraps round to a row above
        { "alpha", 3, 0 },
        { "a", -1, 0 },
        { "zzz", 0, std::nullopt },
        { "", 0, std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(tree.find(QString::fromLatin1(c.text), c.focused), c.found) << c.text;
}

TEST(ChooseItemTree, OnlyNotesUnlessAnyKindMayBeChosen)
{
    EXPECT_TRUE(CanChooseItem(ItemKind::Note, false));
    EXPECT_FALSE(CanChooseItem(ItemKind::Notebook, false));
    EXPECT_TRUE(CanChooseItem(ItemKind::Drawing, true));
    EXPECT_EQ(KindTypeText(ItemKind::Painting), QStringLiteral("Painting/Doodle"));
    // A number that is no known kind still gets a text to show.
    EXPECT_EQ(KindTypeText(77), QStringLiteral("Unknown"));
}

TEST(ChooseItemTree, CompressedNotesPreviewAsPlainOnesWithTheirAnchors)
{
    TOutlineItem plain = namedItem(2, ItemKind::Note, "Note");
    plain.ContentStream = RvfFixture::everyItemKind();
    // The copy differs from the plain note in format and stream alone, so a difference between the
    // dumps can come only from unpacking.
    TOutlineItem packed = plain;
    packed.ContentFormat = ContentFormat::CompressedRichText;
    packed.ContentStream = CompressionFixture::compressedContent(plain.ContentStream);

    RichDocument first;
    RichDocument second;
    ASSERT_TRUE(LoadNotePreview(plain, first));
    ASSERT_TRUE(LoadNotePreview(packed, second));
    EXPECT_EQ(RichItemDump::dump(second), RichItemDump::dump(first));
    // The order counts here: "inner" comes second, after "top".
    EXPECT_EQ(NoteAnchors(second),
        (std::vector<TChooserAnchor> { { 3, QStringLiteral("top") }, { 0, QStringLiteral("inner") } }));

    TOutlineItem damaged = packed;
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first one. The load goes into the document that still holds the packed note, so the check
    // below also shows that the old content is cleared.
    damaged.ContentStream = QByteArray("\x10\x00\x00\x00garbage", 11);
    EXPECT_FALSE(LoadNotePreview(damaged, second));
    EXPECT_EQ(second.itemCount(), 1) << "a note that does not read leaves the preview empty";
}
