// The board's commands and keys on a board model: moving, following, selecting, scattering, looks, background.
#include "editor/board/boardcommands.h"
#include "document/outlineitem.h"
#include "editor/scriptedprompts.h"
#include "pagecontent/board/mindscapemodel.h"
#include "support/picturefixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

using namespace PictureFixtures;

namespace {

// Runs TBoardCommands on a bare MindscapeModel, with the fixture playing the part of the editor
// window around it. The context handed to the commands ties them to the fixture's members:
// callbacks count calls, note arguments or answer from scripted values, and the two picture
// members are written by the commands. A test places cards with addCard, scripts its answers in
// prompts, randoms or items, calls a command or sends a key, and then reads the model and what the
// callbacks noted. The recorders keep growing within a test, so a test that checks twice resets
// them in between.
class BoardCommands : public ::testing::Test
{
protected:
    // The callbacks capture this and the context refers to members, so the commands work on the
    // fixture's live state. A test may change that state after construction and the next command
    // sees it.
    BoardCommands()
        : commands(TBoardContext {
            prompts,
            prompts,
            board,
            pictureChanged,
            lastPicturePath,
            [this] { ++viewUpdates; },
            [this](QPoint offset) { scrolls.push_back(offset); },
            [this] { ++modifications; },
            [this](int32_t id) -> TOutlineItem * {
                // The pointer handed out goes into the vector, so a later push_back to items can
                // leave it dangling. Fill items before running a command that looks one up.
                for (TOutlineItem &item : items)
                    if (item.Id == id)
                        return &item;
                return nullptr;
            },
            [this](int32_t id) { shownIds.push_back(id); },
            [this] { focus.push_back("outline"); },
            [this] {
                focus.push_back("note");
                return noteTakesFocus;
            },
            [this] { focus.push_back("board"); },
            [this](int bound) {
                // The bound is noted even when no value is scripted. A scripted value is handed
                // back as it is, without being held to the bound, and an empty queue answers 0.
                bounds.push_back(bound);
                const int value = randoms.empty() ? 0 : randoms.front();
                if (!randoms.empty())
                    randoms.pop_front();
                return value;
            },
        })
    {
        // The scatter test derives its expected bounds from this size, so changing it changes
        // those numbers too.
        board.ViewSize = QSize(400, 300);
        board.AutoArrange = false;
    }

    // A card of item id at (left, top), 100 x 90.
    TmmObjectBase &addCard(int32_t id, int left, int top, bool selected = false)
    {
        // The board holds each card through a pointer, so a returned reference stays good while
        // further cards are added. It must not be used after board.Clear().
        TmmObjectBase *card = board.AddCell(left, top);
        card->Id = id;
        card->Width = 100;
        card->Height = 90;
        board.SetCellSelected(card, selected);
        return *card;
    }
    // The lookup uses at(), so an index out of range throws; a negative one becomes a huge size_t
    // and throws as well.
    TmmObjectBase &card(int index) { return *board.Cells().at(size_t(index)); }
    // Cards are compared by address, not by Id. A null cell, which is what FocusedCell() gives
    // without a focus, comes out as -1.
    int cardIndex(const TmmObjectBase *cell) const
    {
        for (size_t i = 0; i < board.Cells().size(); ++i)
            if (board.Cells()[i].get() == cell)
                return int(i);
        return -1;
    }

    ScriptedPrompts prompts;
    MindscapeModel board;
    bool pictureChanged = false;
    QString lastPicturePath;
    int viewUpdates = 0;
    int modifications = 0;
    std::vector<QPoint> scrolls;
    std::vector<TOutlineItem> items;
    std::vector<int32_t> shownIds;
    std::vector<std::string> focus;
    // The answer of the note's focus callback; false stands for a page that cannot take the focus.
    bool noteTakesFocus = true;
    // Used up from the front, one value for each time the commands ask.
    std::deque<int> randoms;
    std::vector<int> bounds;
    // Declared last so that it is built after the members its context refers to and destroyed
    // before them.
    TBoardCommands commands;
};

} // namespace

TEST_F(BoardCommands, ArrowKeysMoveTheSelectedCardsByTheirStep)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QPoint expected;
    };
    // The step is 1 pixel on its own, 25 with Shift and 50 with Ctrl. Down with Ctrl takes 10 to
    // 60, while Up with Ctrl would reach -40 and stops at 0.
    const Case cases[] = {
        { Qt::Key_Left, Qt::ShiftModifier, QPoint(0, 10) }, // 25 from 10 stops at 0
        { Qt::Key_Down, Qt::ControlModifier, QPoint(10, 60) },
        { Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, QPoint(10, 0) }, // Ctrl wins
        { Qt::Key_Right, Qt::NoModifier, QPoint(11, 10) },
        { Qt::Key_Right, Qt::ShiftModifier, QPoint(35, 10) },
    };
    for (const Case &c : cases) {
        // Both cards start at the same place and differ only in being selected, so a difference
        // afterwards comes from the selection alone.
        TmmObjectBase &moved = addCard(1, 10, 10, true);
        TmmObjectBase &still = addCard(2, 10, 10, false);
        modifications = 0;
        EXPECT_TRUE(commands.mmKeyDown(c.key, c.modifiers));
        EXPECT_EQ(QPoint(moved.Left, moved.Top), c.expected) << c.key;
        EXPECT_EQ(QPoint(still.Left, still.Top), QPoint(10, 10));
        // One key press reports one modification, also when the card stops at the edge.
        EXPECT_EQ(modifications, 1);
        board.Clear();
    }
}

// The return value tells whether the key belongs to the board, not whether anything moved: an
// arrow gives true with nothing selected, a letter gives false.
TEST_F(BoardCommands, ArrowKeysWithoutASelectedCardChangeNothing)
{
    TmmObjectBase &cell = addCard(1, 10, 10, false);
    EXPECT_TRUE(commands.mmKeyDown(Qt::Key_Down, Qt::NoModifier)) << "the key is swallowed all the same";
    EXPECT_FALSE(commands.mmKeyDown(Qt::Key_A, Qt::NoModifier));
    EXPECT_EQ(QPoint(cell.Left, cell.Top), QPoint(10, 10));
    EXPECT_EQ(modifications, 0);
}

TEST_F(BoardCommands, CardsMovedOutOfSightBringTheScrolledViewAlong)
{
    // Scrolled to 500 with a 100-pixel view: the card just above the view is moved further up.
    board.ViewSize = QSize(200, 100);
    board.ScrollOffset = QPoint(0, 500);
    // With a height of 20 the card ends at 500, exactly where the view begins. At addCard's height
    // of 90 it would reach 570 and already be in sight.
    addCard(1, 10, 480, true).Height = 20;
    commands.mmKeyDown(Qt::Key_Up, Qt::NoModifier);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls.back(), QPoint(0, 479)) << "to the card's board coordinate, not the view's";

    // Far below a 300-pixel view at the top: the view goes down to the card.
    board.Clear();
    // board.Clear() empties the model only; the noted scrolls belong to the fixture and would make
    // the count below 2.
    scrolls.clear();
    board.ViewSize = QSize(200, 300);
    board.ScrollOffset = QPoint(0, 0);
    addCard(1, 10, 700, true).Height = 20;
    commands.mmKeyDown(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(scrolls.size(), 1u);
    // Ctrl moves the card from 700 to 750, and the view is asked to begin at the card's top.
    EXPECT_EQ(scrolls.back(), QPoint(0, 750));

    // A card still in sight leaves the view where it is.
    scrolls.clear();
    // The scroll callback only notes the offset, so the test sets it by hand. The view now covers
    // 700 to 1000, and the card at 750 lies inside it.
    board.ScrollOffset = QPoint(0, 700);
    commands.mmKeyDown(Qt::Key_Left, Qt::NoModifier);
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(BoardCommands, PageKeysHomeAndEndSelectOneCard)
{
    struct Case
    {
        int key;
        int focusedBefore; // -1: none
        int focusedAfter;
    };
    // Without a focused card the search still starts from an end card and steps on from there.
    // Page Down therefore lands on index 1, not 0, and Page Up on index 1, not 2.
    const Case cases[] = {
        { Qt::Key_PageDown, 0, 1 },
        { Qt::Key_PageDown, -1, 1 }, // from the first card
        { Qt::Key_PageDown, 2, 2 }, // none after the last
        { Qt::Key_PageUp, 2, 1 },
        { Qt::Key_PageUp, -1, 1 }, // from the last card
        { Qt::Key_PageUp, 0, 0 },
        { Qt::Key_Home, 2, 0 },
        { Qt::Key_End, 0, 2 },
    };
    for (const Case &c : cases) {
        board.Clear();
        // All three cards start selected, so a count of 1 afterwards shows that the others were
        // deselected.
        for (int i = 0; i < 3; ++i)
            addCard(i + 1, 10 + 110 * i, 10, true);
        board.SetFocusedCell(c.focusedBefore < 0 ? nullptr : &card(c.focusedBefore));
        // These keys act on release, whereas the arrow keys act on the press.
        EXPECT_TRUE(commands.mmKeyUp(c.key, Qt::NoModifier));
        if (c.focusedAfter == c.focusedBefore || (c.focusedBefore < 0 && c.focusedAfter < 0))
            continue; // nothing to move to: the selection stays
        EXPECT_EQ(cardIndex(board.FocusedCell()), c.focusedAfter) << c.key << " from " << c.focusedBefore;
        EXPECT_EQ(board.SelectedCount(), 1);
        EXPECT_TRUE(card(c.focusedAfter).Selected);
    }
}

TEST_F(BoardCommands, EnterGoesToTheFocusedItemThenIntoItsPage)
{
    addCard(7, 10, 10, true);
    board.SetFocusedCell(&card(0));
    EXPECT_TRUE(commands.mmKeyUp(Qt::Key_Return, Qt::NoModifier));
    // The id passed on is that of the focused card, and the outline item is shown before the note
    // is asked to take the focus.
    EXPECT_EQ(shownIds, (std::vector<int32_t> { 7 }));
    EXPECT_EQ(focus, (std::vector<std::string> { "note" }));

    // When the note refuses the focus, the command gives it back to the board, so the keyboard is
    // not left without a place.
    noteTakesFocus = false;
    focus.clear();
    commands.mmKeyUp(Qt::Key_Enter, Qt::NoModifier);
    EXPECT_EQ(focus, (std::vector<std::string> { "note", "board" }));

    focus.clear();
    EXPECT_TRUE(commands.mmKeyUp(Qt::Key_Tab, Qt::ControlModifier));
    // Tab without Ctrl is not handled here, and no focus callback runs for it.
    EXPECT_FALSE(commands.mmKeyUp(Qt::Key_Tab, Qt::NoModifier));
    EXPECT_EQ(focus, (std::vector<std::string> { "outline" }));
}

TEST_F(BoardCommands, ScatterTakesItsPlacesFromTheRandomSource)
{
    // Switched on so that the check below can see scattering switch it off; otherwise the next
    // arrangement could undo the new places.
    board.AutoArrange = true;
    addCard(1, 10, 10, true);
    addCard(2, 10, 10, false);
    randoms = { 40, 30 };
    commands.scatterSelected();
    // The margin of 5 is added to each random value: the first, 40, gives the top 45 and the
    // second, 30, gives the left 35.
    EXPECT_EQ(QPoint(card(0).Left, card(0).Top), QPoint(35, 45));
    EXPECT_EQ(QPoint(card(1).Left, card(1).Top), QPoint(10, 10)) << "not selected";
    // Each bound is the view's side less the card's side and a margin of 5 at both ends: 200 for
    // the top and 290 for the left.
    EXPECT_EQ(bounds, (std::vector<int> { 300 - 90 - 10, 400 - 100 - 10 })) << "top first, then left";
    EXPECT_FALSE(board.AutoArrange);
    EXPECT_EQ(modifications, 1);

    // A card larger than the board has no room: it goes to the margin.
    card(1).Width = 500;
    // Both bounds turn negative for this card, 400 - 500 - 10 = -110 and 300 - 400 - 10 = -110, so
    // there is no range to draw from.
    card(1).Height = 400;
    bounds.clear();
    commands.scatterAll();
    EXPECT_EQ(QPoint(card(1).Left, card(1).Top), QPoint(5, 5));
    EXPECT_EQ(bounds.size(), 2u) << "only the card with room asks the source";
}

TEST_F(BoardCommands, SelectAllSelectsEveryCardAndDropsTheFocus)
{
    addCard(1, 10, 10);
    addCard(2, 120, 10);
    // A focus is set first, so that finding none afterwards shows it was dropped.
    board.SetFocusedCell(&card(0));
    commands.selectAll();
    EXPECT_EQ(board.SelectedCount(), 2);
    EXPECT_EQ(board.FocusedCell(), nullptr);
}

TEST_F(BoardCommands, FittingToTheThumbnailCountsTitleAndBorder)
{
    TmmObjectBase &small = addCard(1, 10, 10, true);
    // The pixels are left unset because only the size of the picture counts here.
    small.Picture = QImage(16, 16, QImage::Format_ARGB32);
    small.TitleHeight = 20;
    small.HasBorder = true;
    small.BorderWidth = 1;
    TmmObjectBase &large = addCard(2, 10, 10, true);
    large.Picture = QImage(64, 40, QImage::Format_ARGB32);
    large.ShowTitle = false;
    large.HasBorder = false;
    TmmObjectBase &bare = addCard(3, 10, 10, true);
    commands.fitToThumbnail();
    // The title band adds its 20 to the height alone, while the border widens both directions.
    EXPECT_EQ(QSize(small.Width, small.Height), QSize(37, 37 + 20));
    // Without title and border the card is 3 pixels larger than its picture each way: 64 x 40
    // becomes 67 x 43.
    EXPECT_EQ(QSize(large.Width, large.Height), QSize(67, 43));
    EXPECT_EQ(QSize(bare.Width, bare.Height), QSize(100, 90)) << "no picture: unchanged";
}

TEST_F(BoardCommands, CardLooksChangeOnlyTheSelectedCards)
{
    TmmObjectBase &chosen = addCard(1, 10, 10, true);
    TmmObjectBase &other = addCard(2, 10, 10, false);
    board.SetFocusedCell(&chosen);
    // A width of 0 switches the border off, and a later width above 0 switches it on again.
    commands.setBorderWidth(0);
    EXPECT_FALSE(chosen.HasBorder);
    commands.setBorderWidth(8);
    EXPECT_TRUE(chosen.HasBorder);
    EXPECT_EQ(chosen.BorderWidth, 8);
    prompts.colors = { QColor(10, 20, 30, 40) };
    commands.chooseBodyColor();
    // The alpha of 40 in the chosen colour is dropped. A fully transparent title is the value 0
    // instead, set by its own command.
    EXPECT_EQ(chosen.BodyColor, color32(10, 20, 30)) << "chosen colours are opaque";
    commands.transparentTitle();
    EXPECT_EQ(chosen.TitleColor, 0u);
    commands.toggleTitle();
    EXPECT_FALSE(chosen.ShowTitle);
    commands.toggleShadow();
    EXPECT_TRUE(chosen.HasShadow);
    EXPECT_TRUE(other.HasBorder);
    EXPECT_EQ(other.BorderWidth, board.Defaults.BorderWidth);
    // Two border widths, the body colour, the transparent title and the two toggles make six, one
    // for each command.
    EXPECT_EQ(modifications, 6);

    board.SelectAll(false);
    modifications = 0;
    commands.setBorderColor(0xFF0000FF);
    EXPECT_EQ(modifications, 0) << "nothing selected: nothing changes";
}

TEST_F(BoardCommands, EditingCommentsWritesThemToTheItemAndTheCard)
{
    TOutlineItem item;
    item.Id = 4;
    item.Comments = QStringLiteral("old");
    // The vector holds a copy, so the checks below read items[0] and not the local item.
    items.push_back(item);
    addCard(4, 10, 10, true);
    board.SetFocusedCell(&card(0));
    prompts.cardComments = { QStringLiteral("new") };
    commands.editComments();
    // The prompt is offered the item's comments as its starting text; the card's own text plays no
    // part.
    EXPECT_EQ(prompts.cardCommentsRequests, (std::vector<QString> { QStringLiteral("old") }));
    EXPECT_EQ(items[0].Comments, QStringLiteral("new"));
    EXPECT_EQ(card(0).Text, QStringLiteral("new"));

    prompts.cardComments = { std::nullopt };
    // Emptied so that the text found after the cancelled prompt can only have come from the item.
    card(0).Text.clear();
    commands.editComments();
    EXPECT_EQ(card(0).Text, QStringLiteral("new")) << "cancelled: the card shows the item's comments";
}

TEST_F(BoardCommands, BackgroundColourRemovesThePictureAndModesNeedOne)
{
    // The picture is looked for before anything is changed, so neither the flag nor the
    // modification count moves.
    commands.setBackgroundMode(2);
    EXPECT_FALSE(pictureChanged) << "no picture: the mode does nothing";
    EXPECT_EQ(modifications, 0);

    board.BackgroundPicture = quadrantPicture();
    board.ShowBackgroundPicture = true;
    commands.setBackgroundMode(2);
    EXPECT_EQ(board.BackgroundMode, 2);
    EXPECT_TRUE(pictureChanged);

    // The flag is only ever raised by the commands, so it is lowered here to see the next change.
    pictureChanged = false;
    prompts.colors = { QColor(Qt::blue) };
    commands.chooseBackgroundColor();
    EXPECT_EQ(board.BackgroundColor, color32(0, 0, 255));
    EXPECT_TRUE(board.BackgroundPicture.isNull());
    EXPECT_TRUE(pictureChanged);
}

TEST_F(BoardCommands, ABackgroundPictureThatDoesNotDecodeChangesNothing)
{
    QTemporaryDir folder;
    const QString damaged = QDir(folder.path()).filePath(QStringLiteral("damaged.png"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closed first, so that the bytes are on disk when the command reads the file.
    file.close();
    prompts.files = { TFileChoice { damaged, 1 } };
    commands.chooseBackgroundPicture();
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages.back().contains(damaged));
    EXPECT_FALSE(pictureChanged);
    EXPECT_EQ(modifications, 0);
    // The folder is stored whether or not the picture can be read, so the next file dialog can
    // start there.
    EXPECT_EQ(lastPicturePath, folder.path()) << "the folder is remembered all the same";
    EXPECT_EQ(
        prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Open Image As Notebook Background"));

    const QString good = QDir(folder.path()).filePath(QStringLiteral("good.png"));
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::WriteOnly));
    goodFile.write(pngOf(quadrantPicture()));
    goodFile.close();
    // Given a path directly, loading needs no file dialog and returns true once the picture has
    // decoded and been put on the board.
    EXPECT_TRUE(commands.loadBackgroundPicture(good));
    EXPECT_EQ(board.BackgroundPicture.size(), quadrantPicture().size());
    EXPECT_EQ(board.BackgroundMode, 0);
    EXPECT_TRUE(pictureChanged);
}
