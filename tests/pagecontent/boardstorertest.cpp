// Storing a notebook's board: only what changed on the board reaches the records.
#include "pagecontent/board/boardstorer.h"
#include "document/outlinenode.h"
#include "pagecontent/board/boardfiller.h"
#include "pagecontent/board/mindscape.h"
#include "support/picturefixtures.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace PictureFixtures;

namespace {

// Position, fonts, colours and preview keep the defaults of a new item, so filling the board has
// to derive them. That lets the tests see whether derived values leak back into the record.
TOutlineItem child(int32_t id, const QString &name)
{
    TOutlineItem item;
    item.Id = id;
    item.Kind = ItemKind::Note;
    item.Name = name;
    item.Comments = name + QStringLiteral(" comments");
    return item;
}

class BoardStore : public ::testing::Test
{
protected:
    BoardStore()
    {
        notebook.item.Kind = ItemKind::Notebook;
        notebook.item.BoardAutoArrange = 0;
        board.resize(400, 300);
        fillOptions.treeFont = QFont(QStringLiteral("Sans"), 9);
        // Filling and storing must get the same outline font: it is the reference by which a title
        // font that was merely derived is told from one that was changed.
        storeOptions.treeFont = fillOptions.treeFont;
        // The children are searched at each call, so a child removed after filling gives null. The
        // lambda refers to the fixture's notebook and returns a pointer into the node, which is
        // good as long as that child stays in the tree.
        storeOptions.findItem = [this](int32_t id) -> TOutlineItem * {
            for (const auto &node : notebook.children())
                if (node->item.Id == id)
                    return &node->item;
            return nullptr;
        };
    }
    TOutlineItem &record(int index) { return notebook.children().at(size_t(index))->item; }
    TmmObjectBase &card(int index) { return *board.board().Cells().at(size_t(index)); }
    void fill() { BoardFiller::fill(board, notebook, fillOptions); }
    void store() { BoardStorer::store(board.board(), notebook.item, storeOptions); }

    TOutlineNode notebook;
    TMindscape board;
    BoardFillOptions fillOptions;
    BoardStoreOptions storeOptions;
};

} // namespace

TEST_F(BoardStore, ShowingAndStoringKeepsWhatTheBoardDidNotChange)
{
    TOutlineItem plain = child(1, QStringLiteral("Plain"));
    plain.PreviewStream = QByteArray("not a picture"); // fails to read: kept as it is
    notebook.appendChild(plain);
    TOutlineItem locked = child(2, QStringLiteral("Locked"));
    locked.Password = "secret";
    locked.PreviewStream = pngOf(quadrantPicture());
    notebook.appendChild(locked);
    notebook.item.ContentStream = QByteArray("background bytes");
    // Items with a password count as closed, so the second card is filled without its text and
    // picture. Storing must not take those blanks for the user's changes.
    fillOptions.isOpen = [](const TOutlineItem &item) { return item.Password.isEmpty(); };
    fill();
    store();

    EXPECT_EQ(record(0).FontSize, 0) << "a title font the item derived keeps following the outline";
    EXPECT_TRUE(record(0).FontName.isEmpty());
    EXPECT_EQ(record(0).FontColor, NoItemFontColor);
    EXPECT_EQ(record(0).PreviewStream, QByteArray("not a picture"));
    EXPECT_EQ(record(0).Comments, QStringLiteral("Plain comments"));
    EXPECT_EQ(record(1).Comments, QStringLiteral("Locked comments")) << "a protected card's hidden text";
    EXPECT_EQ(record(1).PreviewStream, pngOf(quadrantPicture()));
    EXPECT_EQ(notebook.item.BoardColor, 0u) << "the window colour shown for 0 stays 0";
    EXPECT_EQ(notebook.item.ContentStream, QByteArray("background bytes"));
    EXPECT_EQ((QPoint(record(0).CardLeft, record(0).CardTop)), QPoint(50, 5)) << "unplaced cards keep their column";
    // The first card is at a top of 5, and the next follows after the card's height and a gap of
    // 10, hence the height plus 15.
    EXPECT_EQ((QPoint(record(1).CardLeft, record(1).CardTop)), QPoint(50, record(1).CardHeight + 15));
}

TEST_F(BoardStore, CardChangesGoBackIntoTheChildRecords)
{
    notebook.appendChild(child(1, QStringLiteral("Moved")));
    notebook.appendChild(child(2, QStringLiteral("Gone")));
    fill();
    card(0).Left = 140;
    card(0).Top = 90;
    // The record holds the opposite of this flag, so a title switched off is stored as 1.
    card(0).ShowTitle = false;
    card(0).HasShadow = true;
    card(0).BodyColor = 0x80102030;
    card(0).Text = QStringLiteral("new text");
    // Starting from the card's own font keeps the family equal to the outline's. Just the weight
    // and the size differ, and just these two may reach the record.
    QFont bold = card(0).TitleFont;
    bold.setBold(true);
    bold.setPointSize(14);
    card(0).TitleFont = bold;
    card(0).Picture = QImage(8, 6, QImage::Format_ARGB32);
    card(0).Picture.fill(Qt::red);
    card(0).PictureChanged = true;
    // The card is still on the board, but findItem returns null for its id, so storing has to pass
    // over it and go on.
    notebook.takeChild(1); // its card is skipped
    store();

    const TOutlineItem &moved = record(0);
    EXPECT_EQ((QPoint(moved.CardLeft, moved.CardTop)), QPoint(140, 90));
    EXPECT_EQ(moved.CardTitleHidden, 1);
    EXPECT_EQ(moved.CardShadowShown, 1);
    EXPECT_EQ(moved.CardBackColor, 0x80102030u);
    EXPECT_EQ(moved.Comments, QStringLiteral("new text"));
    EXPECT_EQ(moved.FontSize, 14);
    EXPECT_EQ(moved.Bold, 1);
    EXPECT_TRUE(moved.FontName.isEmpty()) << "the outline's font name is not repeated";
    EXPECT_EQ(QImage::fromData(moved.PreviewStream).size(), QSize(8, 6));
}

TEST_F(BoardStore, TheBackgroundIsWrittenOnlyAfterItChanged)
{
    notebook.item.ContentStream = QByteArray("old picture");
    fill();
    board.board().BackgroundColor = 0xFF00FF00;
    board.board().AutoArrange = true;
    store();
    EXPECT_EQ(notebook.item.BoardColor, 0xFF00FF00u);
    EXPECT_EQ(notebook.item.BoardAutoArrange, 1);
    // The picture flag in the options is still off, so the stream keeps its bytes, even though
    // they are not a readable picture and the colour next to them was rewritten.
    EXPECT_EQ(notebook.item.ContentStream, QByteArray("old picture")) << "unchanged: kept";

    board.board().BackgroundPicture = quadrantPicture();
    board.board().BackgroundMode = 3;
    storeOptions.pictureChanged = true;
    store();
    // Naming the format makes the read fail for anything but PNG, so this checks the encoding as
    // well as the size.
    EXPECT_EQ(QImage::fromData(notebook.item.ContentStream, "PNG").size(), quadrantPicture().size());
    // For a notebook this field carries the background mode set above.
    EXPECT_EQ(notebook.item.SelLength, 3);

    // The picture flag is still on from the previous step. That is what makes a null picture mean
    // removed; with the flag off the stream would be kept.
    board.board().BackgroundPicture = QImage();
    store();
    EXPECT_TRUE(notebook.item.ContentStream.isEmpty()) << "a cleared picture empties the stream";
}
