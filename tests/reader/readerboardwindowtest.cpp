// The reader's notebook board worked with the real mouse: cards stay where the book put them, the hand shows over
// them, and the board's frame, corner and edge are painted as the reader's board paints them.
#include "document/passwordscrambler.h"
#include "pagecontent/board/boardpainter.h"
#include "pagecontent/board/mindscape.h"
#include "platform/graphics/color32.h"
#include "platform/richtext/pageobjectfactory.h"
#include "reader/readerpageclasses.h"
#include "readerwindowfixture.h"
#include "support/picturefixtures.h"
#include "support/samplebook.h"
#include "ui/controlsbuild.h"
#include "ui/rangebar.h"

#include <QPainter>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

namespace {

class ReaderBoardWindow : public ReaderWindowFixture
{
protected:
    // The reader's program paints its controls as the reader's build does.
    ReaderBoardWindow()
    {
        registerReaderPageClasses(PageObjectFactory::instance());
        SetControlsBuild(TControlsBuild::Reader);
    }
    ~ReaderBoardWindow() override
    {
        SetControlsBuild(TControlsBuild::Editor);
        PageObjectFactory::instance().setShowUnknown(true);
    }

    // The sample book's window, of the size given, with the notebook's board on its page.
    std::unique_ptr<TMainReaderForm> boardWindow(QSize size)
    {
        auto window = openBook(SampleBook::travelJournal(ScramblePassword(QByteArray("secret"))));
        window->resize(size);
        showStarted(*window);
        focusItem(*window, SampleBook::NotebookId);
        QApplication::processEvents();
        EXPECT_EQ(window->PageArea->currentWidget(), window->PanelNotebook);
        return window;
    }
    static const TmmObjectBase &cardOf(TMainReaderForm &window, int32_t id)
    {
        for (const auto &card : window.Board->board().Cells())
            if (card->Id == id)
                return *card;
        ADD_FAILURE() << "no card " << id;
        return *window.Board->board().Cells().front();
    }
    static QPoint middleOf(const TmmObjectBase &card)
    {
        return { card.Left + card.Width / 2, card.Top + card.Height / 2 };
    }
    static QRgb systemColour(TColor colour) { return color32ToQColor(colorToColor32(colour)).rgb(); }
};

TEST_F(ReaderBoardWindow, DraggingACardMovesNothingAndTheReleaseShowsItsItem)
{
    auto window = boardWindow({ 1000, 760 });
    TMindscape &board = *window->Board;
    const TmmObjectBase &harbour = cardOf(*window, SampleBook::HarbourImageId);
    const QRect before(harbour.Left, harbour.Top, harbour.Width, harbour.Height);
    const struct
    {
        const char *grip;
        QPoint at;
    } drags[] = {
        { "the middle", middleOf(harbour) },
        { "the right edge", { harbour.Left + harbour.Width - 1, harbour.Top + harbour.Height / 2 } },
        { "the bottom edge", { harbour.Left + harbour.Width / 2, harbour.Top + harbour.Height - 1 } },
    };
    for (const auto &d : drags) {
        SCOPED_TRACE(d.grip);
        focusItem(*window, SampleBook::NotebookId);
        // A press soon after the one before is a double click.
        QTest::qWait(MindscapeModel::DoubleClickInterval + 50);
        const TmmObjectBase &card = cardOf(*window, SampleBook::HarbourImageId);
        QTest::mousePress(&board, Qt::LeftButton, {}, d.at);
        for (int step = 1; step <= 6; ++step) {
            QMouseEvent move(QEvent::MouseMove, d.at + QPoint(10 * step, 8 * step),
                board.mapToGlobal(d.at + QPoint(10 * step, 8 * step)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&board, &move);
        }
        EXPECT_EQ(QRect(card.Left, card.Top, card.Width, card.Height), before) << "read-only: no moving or sizing";
        QTest::mouseRelease(&board, Qt::LeftButton, {}, d.at + QPoint(60, 48));
        EXPECT_EQ(window->focusedNode()->item.Id, int32_t(SampleBook::HarbourImageId));
    }
    // The notebook shows its card where it was.
    focusItem(*window, SampleBook::NotebookId);
    QApplication::processEvents();
    const TmmObjectBase &again = cardOf(*window, SampleBook::HarbourImageId);
    EXPECT_EQ(QRect(again.Left, again.Top, again.Width, again.Height), before);
}

TEST_F(ReaderBoardWindow, TheHandShowsOverACardAndNoSizingCursorOverItsEdges)
{
    auto window = boardWindow({ 1000, 760 });
    TMindscape &board = *window->Board;
    const TmmObjectBase &harbour = cardOf(*window, SampleBook::HarbourImageId);
    const struct
    {
        const char *where;
        QPoint at;
        Qt::CursorShape cursor;
    } cases[] = {
        { "the middle of a card", middleOf(harbour), Qt::PointingHandCursor },
        { "a card's right edge", { harbour.Left + harbour.Width - 1, harbour.Top + harbour.Height / 2 },
            Qt::PointingHandCursor },
        { "a card's bottom edge", { harbour.Left + harbour.Width / 2, harbour.Top + harbour.Height - 1 },
            Qt::PointingHandCursor },
        { "the board beside the cards", { board.width() - 30, board.height() - 30 }, Qt::ArrowCursor },
    };
    for (const auto &c : cases) {
        QTest::mouseMove(&board, c.at);
        // On a real display the move comes back from the window system.
        processEventsUntil([&] { return board.cursor().shape() == c.cursor; }, 1000);
        EXPECT_EQ(board.cursor().shape(), c.cursor) << c.where;
    }
}

TEST_F(ReaderBoardWindow, TheSelectionFrameIsHighlightedWhileTheBoardHasTheFocus)
{
    auto window = boardWindow({ 1000, 760 });
    TMindscape &board = *window->Board;
    const TmmObjectBase &harbour = cardOf(*window, SampleBook::HarbourImageId);
    // The frame: two lines around the card, SelectionDistance pixels away.
    const int distance = BoardPainter::SelectionDistance;
    const QPoint frame(harbour.Left + harbour.Width / 2, harbour.Top - distance);
    QTest::mousePress(&board, Qt::LeftButton, {}, middleOf(harbour));
    ASSERT_TRUE(board.hasFocus()) << "the press gives the board the keys";
    EXPECT_EQ(board.grab().toImage().pixel(frame), systemColour(clHighlight));
    // Tab takes the keys to the next control; the frame stays, in the button face colour.
    UserInput::keyClick(&board, Qt::Key_Tab);
    ASSERT_FALSE(board.hasFocus());
    EXPECT_EQ(board.grab().toImage().pixel(frame), systemColour(clBtnFace));
    QTest::mouseRelease(&board, Qt::LeftButton, {}, middleOf(harbour));
}

TEST_F(ReaderBoardWindow, OnlyTheCornerBetweenTwoBarsIsPaintedAndNoEtchedEdge)
{
    auto window = boardWindow({ 500, 330 });
    TMindscape &board = *window->Board;
    ASSERT_TRUE(board.horizontalBar()->isVisible() && board.verticalBar()->isVisible());
    const QRect corner = board.board().BarCorner;
    ASSERT_FALSE(corner.isEmpty());
    const QImage painted = board.grab().toImage();
    EXPECT_EQ(painted.pixel(corner.center()), systemColour(clBtnFace));
    // The left edge, away from the cards: the board's own ground, not the etched edge's shadow line.
    const QPoint edge(0, board.height() / 2);
    EXPECT_NE(painted.pixel(edge), systemColour(clBtnShadow));
    EXPECT_EQ(painted.pixel(edge), painted.pixel(edge + QPoint(0, 3))) << "one ground all down the edge";

    // The editor's board, painted the same way, has the etched edge: the check above sees it.
    SetControlsBuild(TControlsBuild::Editor);
    EXPECT_EQ(board.grab().toImage().pixel(edge), systemColour(clBtnShadow));
}

TEST_F(ReaderBoardWindow, TheNotebooksGroundColourAndPictureArePaintedInTheirMode)
{
    // Left half green, right half blue: where each half lands tells the mode apart.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, 20, 20, Qt::green);
    const TColor32 ground = 0xFF3366CC;
    enum Seen { Ground, Green, Blue };
    struct Case
    {
        const char *look;
        bool withPicture;
        uint32_t mode;
        // Points as fractions of the board's size, or pixels from its top left when above 1.
        std::vector<std::pair<QPointF, Seen>> points;
    };
    const Case cases[] = {
        { "colour alone", false, 0, { { { 5, 5 }, Ground }, { { 0.5, 0.5 }, Ground } } },
        { "tiled with the board", true, 0,
            { { { 5, 5 }, Green }, { { 25, 5 }, Blue }, { { 45, 25 }, Green }, { { 65, 45 }, Blue } } },
        { "tiled fixed to the window", true, 1, { { { 5, 5 }, Green }, { { 25, 5 }, Blue }, { { 45, 25 }, Green } } },
        { "centred", true, 2, { { { 5, 5 }, Ground }, { { 0.51, 0.5 }, Blue }, { { 0.49, 0.5 }, Green } } },
        { "stretched", true, 3, { { { 5, 5 }, Green }, { { 0.25, 0.5 }, Green }, { { 0.75, 0.5 }, Blue } } },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.look);
        DataFileFixture::Document book;
        DataFileFixture::Item notebook;
        notebook.id = SampleBook::NotebookId;
        notebook.name = QStringLiteral("Garden");
        notebook.kind = 0;
        notebook.boardColor = ground;
        notebook.selLength = each.mode;
        if (each.withPicture)
            notebook.content = PictureFixtures::pngOf(picture);
        book.items = { notebook };
        book.focusedId = SampleBook::NotebookId;
        auto window = openBook(book);
        window->resize(500, 330);
        showStarted(*window);
        focusItem(*window, SampleBook::NotebookId);
        QApplication::processEvents();
        ASSERT_EQ(window->PageArea->currentWidget(), window->PanelNotebook);
        TMindscape &board = *window->Board;
        const QImage painted = board.grab().toImage();
        for (const auto &[where, seen] : each.points) {
            const QPoint point = where.x() > 1 ? where.toPoint()
                                               : QPoint(int(where.x() * board.width()), int(where.y() * board.height()));
            const QRgb expected = seen == Ground ? color32ToQColor(ground).rgb()
                : seen == Green                  ? QColor(Qt::green).rgb()
                                                 : QColor(Qt::blue).rgb();
            EXPECT_EQ(painted.pixel(point), expected) << point.x() << "," << point.y();
        }
    }
}

TEST_F(ReaderBoardWindow, ItsBarsScrollTheBoardByArrowTrackHandleAndWheel)
{
    auto window = boardWindow({ 500, 260 });
    TMindscape &board = *window->Board;
    TRangeBar &bar = *board.verticalBar();
    ASSERT_TRUE(bar.isVisible());
    const auto offset = [&] { return board.board().ScrollOffset.y(); };
    const auto zone = [&](TRBHitZone hit) { return bar.core().ZoneRect(hit).center(); };
    const auto click = [&](QPoint at) {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    ASSERT_EQ(offset(), 0);

    click(zone(hzNextButton));
    const int afterArrow = offset();
    EXPECT_GT(afterArrow, 0) << "the down arrow";
    click(zone(hzNextTrack));
    const int afterTrack = offset();
    EXPECT_GT(afterTrack, afterArrow) << "the track below the handle";
    EXPECT_EQ(afterTrack, bar.PositionAsInteger());
    click(zone(hzPrevButton));
    EXPECT_EQ(offset(), afterTrack - afterArrow) << "the up arrow";

    // The handle dragged to the top, then to the bottom.
    QPoint handle = zone(hzHandle);
    QTest::mousePress(&bar, Qt::LeftButton, {}, handle);
    QTest::mouseMove(&bar, handle - QPoint(0, bar.height()));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, handle - QPoint(0, bar.height()));
    QApplication::processEvents();
    EXPECT_EQ(offset(), 0) << "the handle dragged up";
    handle = zone(hzHandle);
    QTest::mousePress(&bar, Qt::LeftButton, {}, handle);
    QTest::mouseMove(&bar, handle + QPoint(0, bar.height()));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, handle + QPoint(0, bar.height()));
    QApplication::processEvents();
    const int bottom = offset();
    EXPECT_GT(bottom, afterTrack) << "the handle dragged down";
    click(zone(hzNextButton));
    EXPECT_EQ(offset(), bottom) << "the handle at the end";

    // The wheel turned over the bar: a positive delta adds to the position, so at the end it scrolls nothing
    // further; a negative one scrolls back by the bar's increment.
    const QPoint middle(bar.width() / 2, bar.height() / 2);
    const auto wheel = [&](int delta) {
        QWheelEvent turn(QPointF(middle), QPointF(bar.mapToGlobal(middle)), QPoint(), QPoint(0, delta),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &turn);
        QApplication::processEvents();
    };
    wheel(120);
    EXPECT_EQ(offset(), bottom);
    wheel(-120);
    EXPECT_EQ(offset(), bottom - bar.Increment());
}

} // namespace
