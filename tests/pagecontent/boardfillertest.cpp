// Filling a notebook's board from its children: positions, fonts, looks, and cards of protected items.
#include "pagecontent/board/boardfiller.h"
#include "document/outlinenode.h"
#include "pagecontent/board/mindscape.h"
#include "support/picturefixtures.h"

#include <gtest/gtest.h>

namespace {

// Builds a notebook node with child items, lets BoardFiller::fill turn them into cards, and reads
// the cards back from the board. The helper makes items with a card height of 60 and comments
// derived from the name; tests change only the fields they are about. Fill options supply the
// tree's font as a fallback and, in one test, the check whether a protected item is open. Several
// tests fill the same board twice, relying on each fill to empty it first.
TOutlineItem child(int32_t id, int32_t kind, const QString &name)
{
    TOutlineItem item;
    item.Id = id;
    item.Kind = kind;
    item.Name = name;
    item.Comments = name + QStringLiteral(" comments");
    item.CardHeight = 60;
    return item;
}

class BoardFill : public ::testing::Test
{
protected:
    BoardFill()
    {
        notebook.item.Kind = ItemKind::Notebook;
        // Automatic arranging is off, so the positions checked are the ones the filler assigns.
        notebook.item.BoardAutoArrange = 0;
        board.resize(400, 300);
        options.treeFont = QFont(QStringLiteral("Sans"), 9);
    }
    // Fetch the card anew after each fill, because filling empties the board. at() throws if there
    // is no such card.
    const TmmObjectBase &card(int index) const { return *board.board().Cells().at(size_t(index)); }

    TOutlineNode notebook;
    TMindscape board;
    BoardFillOptions options;
};

} // namespace

TEST_F(BoardFill, CardsWithoutAPositionStandInOneColumn)
{
    for (int i = 0; i < 3; ++i)
        notebook.appendChild(child(10 + i, ItemKind::Note, QStringLiteral("N%1").arg(i)));
    BoardFiller::fill(board, notebook, options);
    ASSERT_EQ(board.board().Cells().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(card(i).Left, 50);
        // 60 + 10 makes steps of 70, so the cards start at 5, 75 and 145.
        EXPECT_EQ(card(i).Top, 5 + i * 70) << "each card CardHeight + 10 below the one before";
        EXPECT_EQ(card(i).Id, 10 + i);
        EXPECT_EQ(card(i).Title, QStringLiteral("N%1").arg(i));
    }
}

TEST_F(BoardFill, OnlyNotebooksNotesImagesPaintingsAndDrawingsBecomeCards)
{
    // The file comes first so that skipping it matters: if positions counted children instead of
    // cards, the image would start at 75 rather than 5.
    notebook.appendChild(child(1, ItemKind::File, QStringLiteral("file")));
    notebook.appendChild(child(2, ItemKind::Image, QStringLiteral("image")));
    notebook.appendChild(child(3, ItemKind::Drawing, QStringLiteral("drawing")));
    BoardFiller::fill(board, notebook, options);
    ASSERT_EQ(board.board().Cells().size(), 2u);
    EXPECT_EQ(card(0).PicturePosition, 2) << "images show their picture above the text";
    EXPECT_EQ(card(0).Top, 5) << "cards count from 0 among the cards";
    EXPECT_EQ(card(1).Top, 75);
}

TEST_F(BoardFill, AKeptPositionAndTheItemsLookAreUsed)
{
    TOutlineItem item = child(5, ItemKind::Note, QStringLiteral("Kept"));
    item.CardLeft = 120;
    item.CardTop = 80;
    item.CardWidth = 150;
    item.CardTitleBackColor = 0xFF112233;
    item.CardBackColor = 0xFF445566;
    item.CardBorderWidth = 3;
    item.CardShadowShown = 1;
    item.FontName = QStringLiteral("Serif");
    item.FontSize = 600; // outside 1 .. 499: the tree's size
    item.Bold = 1;
    item.FontColor = 0x000000FF;
    notebook.appendChild(item);
    // Sets no font or colour of its own, to show the fallbacks next to an item that has them.
    TOutlineItem plain = child(6, ItemKind::Note, QStringLiteral("Plain"));
    notebook.appendChild(plain);
    BoardFiller::fill(board, notebook, options);
    const TmmObjectBase &kept = card(0);
    // The height of 60 comes from child(); the other three values are set above.
    EXPECT_EQ(QRect(kept.Left, kept.Top, kept.Width, kept.Height), QRect(120, 80, 150, 60));
    EXPECT_EQ(kept.TitleColor, 0xFF112233u);
    EXPECT_EQ(kept.BodyColor, 0xFF445566u);
    EXPECT_EQ(kept.BorderWidth, 3);
    EXPECT_TRUE(kept.HasShadow);
    EXPECT_EQ(kept.TitleFont.family(), QStringLiteral("Serif"));
    // 600 is out of range, so the size is the 9 points of options.treeFont, while the family and
    // bold style still come from the item.
    EXPECT_EQ(kept.TitleFont.pointSize(), 9);
    EXPECT_TRUE(kept.TitleFont.bold());
    EXPECT_EQ(kept.TitleFontColor, TColor(0x000000FF));
    EXPECT_EQ(card(1).TitleFont.family(), QStringLiteral("Sans"));
    EXPECT_EQ(card(1).TitleFontColor, clWindowText) << "an item without a font colour keeps a visible title";
}

TEST_F(BoardFill, AProtectedChildShowsNeitherCommentsNorPreviewUntilItsPasswordIsGiven)
{
    TOutlineItem secret = child(7, ItemKind::Note, QStringLiteral("Secret"));
    secret.Password = "scrambled";
    // This picture does decode, as the second fill shows, so its absence after the first fill can
    // only be due to the password.
    secret.PreviewStream = PictureFixtures::quadrantBmp();
    notebook.appendChild(secret);
    bool given = false;
    // Captures by reference, so setting given to true later changes the answer without assigning
    // the callback again.
    options.isOpen = [&](const TOutlineItem &item) { return item.Password.isEmpty() || given; };

    BoardFiller::fill(board, notebook, options);
    // The title stays visible while the item is locked; only comments and preview are withheld.
    EXPECT_EQ(card(0).Title, QStringLiteral("Secret"));
    EXPECT_TRUE(card(0).Text.isEmpty());
    EXPECT_FALSE(card(0).ShowPicture);
    EXPECT_TRUE(card(0).Picture.isNull());

    given = true;
    BoardFiller::fill(board, notebook, options);
    EXPECT_EQ(card(0).Text, QStringLiteral("Secret comments"));
    EXPECT_TRUE(card(0).ShowPicture);
    EXPECT_EQ(card(0).Picture.size(), QSize(2, 2));
}

TEST_F(BoardFill, APreviewThatDoesNotDecodeLeavesTheCardWithoutAPicture)
{
    TOutlineItem item = child(8, ItemKind::Note, QStringLiteral("Broken"));
    // Starts with the two letters of a bitmap file but has no valid header after them, so
    // recognising the signature is not enough to show a picture.
    item.PreviewStream = "BM not really";
    notebook.appendChild(item);
    BoardFiller::fill(board, notebook, options);
    EXPECT_FALSE(card(0).ShowPicture);
}

TEST_F(BoardFill, TheNotebooksOwnRecordSetsTheBoard)
{
    notebook.item.BoardAutoArrange = 1;
    notebook.item.BoardColor = 0xFF203040;
    // For a notebook, SelLength carries the board's background mode and ContentStream its
    // background picture, as the checks below show.
    notebook.item.SelLength = 2;
    notebook.item.ContentStream = PictureFixtures::pngOf(PictureFixtures::quadrantPicture());
    notebook.appendChild(child(1, ItemKind::Note, QStringLiteral("a")));
    BoardFiller::fill(board, notebook, options);
    // One reference serves both fills, since the filler changes this model in place.
    const MindscapeModel &model = board.board();
    EXPECT_TRUE(model.AutoArrange);
    EXPECT_EQ(model.BackgroundColor, 0xFF203040u);
    EXPECT_EQ(model.BackgroundMode, 2);
    EXPECT_TRUE(model.ShowBackgroundPicture);
    EXPECT_EQ(model.BackgroundPicture.size(), QSize(2, 2));

    notebook.item.BoardColor = 0;
    // With no stream left, the picture from the first fill must not remain on the board.
    notebook.item.ContentStream.clear();
    BoardFiller::fill(board, notebook, options);
    EXPECT_EQ(model.BackgroundColor, colorToColor32(clWindow)) << "0 is the window colour";
    EXPECT_FALSE(model.ShowBackgroundPicture) << "the board was emptied first";
}
