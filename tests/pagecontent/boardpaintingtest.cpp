// Painting of the notebook board: background, grid, cards with title, picture, border, shadow, grips and frame.
#include "pagecontent/board/boardpainter.h"
#include "pagecontent/board/mindscapemodel.h"
#include "platform/clock/fakeclock.h"
#include "support/testoutput.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// Solid fills are exact; the tolerance covers blending and the blur's rounding.
constexpr int Tolerance = 2;

::testing::AssertionResult colourNear(const QImage &image, QPoint at, QRgb expected, const char *part)
{
    const QRgb actual = image.pixel(at);
    // The largest difference of a single channel counts, not the sum, so a clear error in one
    // channel cannot hide behind three that match. Alpha is compared too, which catches pixels
    // that were left transparent.
    const int worst = std::max({ std::abs(qRed(actual) - qRed(expected)), std::abs(qGreen(actual) - qGreen(expected)),
        std::abs(qBlue(actual) - qBlue(expected)), std::abs(qAlpha(actual) - qAlpha(expected)) });
    if (worst <= Tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << part << " at (" << at.x() << ", " << at.y() << ") is "
                                         << QString::number(actual, 16).toStdString() << ", expected "
                                         << QString::number(expected, 16).toStdString();
}

QImage solidPicture(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// One card of 120 x 90 at (40, 30) on a 300 x 200 view, with every part of its look switched on.
class BoardPainting : public ::testing::Test
{
protected:
    // The later tests rely on these numbers: the card covers x 40 to 159 and y 30 to 119, its
    // border of 2 px lies outside that, and the shadow is the same area shifted by 10, so it ends
    // at 170 and 130 before blurring.
    BoardPainting()
    {
        board.ViewSize = QSize(300, 200);
        board.AutoArrange = false;
        card = board.AddCell(40, 30);
        card->Width = 120;
        card->Height = 90;
        card->Title = QStringLiteral("A & B");
        card->Text = QStringLiteral("Some words that wrap over the lines of the body of this card");
        card->TitleColor = 0xFFFFFF00;
        card->BodyColor = 0xFFFFFFFF;
        card->BorderColor = 0xFF000000;
        card->BorderWidth = 2;
        card->HasBorder = true;
        card->HasShadow = true;
        card->ShadowColor = 0xFF000080;
        card->ShadowOffsetX = 10;
        card->ShadowOffsetY = 10;
        card->ShadowBlur = 4;
        card->ShadowOpacity = 255;
        card->Picture = solidPicture(20, 20, 0xFFFF0000);
        card->ShowPicture = true;
    }

    QImage paint(bool onScreen = false)
    {
        // QImage leaves the memory of a new image uninitialised, so PaintBoard has to cover the
        // whole view, background included, for the checks to be meaningful.
        QImage image(board.ViewSize, QImage::Format_ARGB32);
        BoardPainter(board).PaintBoard(image, onScreen);
        return image;
    }

    FakeClock clock;
    MindscapeModel board;
    TmmObjectBase *card;
};

} // namespace

TEST_F(BoardPainting, CardShowsTitleBodyPictureBorderAndShadow)
{
    const QImage image = paint();
    image.save(testOutputPath("board-card.png"));
    const int titleHeight = card->TitleHeight;
    // The sample points in the body are computed from this height, so the test stops here if it is
    // implausible instead of reporting a series of wrong colours.
    ASSERT_GE(titleHeight, 20);
    const int bodyTop = 30 + titleHeight;
    EXPECT_TRUE(colourNear(image, { 5, 5 }, 0xFFFFFFFF, "background"));
    EXPECT_TRUE(colourNear(image, { 155, 32 }, 0xFFFFFF00, "right end of the title band"));
    EXPECT_TRUE(colourNear(image, { 155, 115 }, 0xFFFFFFFF, "lower right of the body"));
    EXPECT_TRUE(colourNear(image, { 43 + 10, bodyTop + 3 + 10 }, 0xFFFF0000, "picture, 3 px inside the body"));
    EXPECT_TRUE(colourNear(image, { 43 + 10, bodyTop + 2 }, 0xFFFFFFFF, "body above the picture"));
    EXPECT_TRUE(colourNear(image, { 39, 60 }, 0xFF000000, "inner border line"));
    EXPECT_TRUE(colourNear(image, { 38, 60 }, 0xFF000000, "outer border line"));
    EXPECT_TRUE(colourNear(image, { 37, 60 }, 0xFFFFFFFF, "outside the border"));
    // The card's border ends at x = 161 and the shadow's edge is at 170, so 166 is pure shadow,
    // clear of the border and of the blur. Below the card the same holds for y = 126, while 134 is
    // 4 px past the edge and beyond the blur.
    EXPECT_TRUE(colourNear(image, { 166, 80 }, 0xFF000080, "shadow beside the card"));
    EXPECT_TRUE(colourNear(image, { 100, 126 }, 0xFF000080, "shadow below the card"));
    EXPECT_TRUE(colourNear(image, { 100, 134 }, 0xFFFFFFFF, "beyond the blurred shadow"));
    // Half way across the blurred edge of the shadow the colour is a mix of shadow and background.
    const QRgb soft = image.pixel(170, 80);
    // The shadow has no red and the background has 255, so a red value well between the two proves
    // a soft edge. The wide limits leave room for the exact shape of the blur.
    EXPECT_GT(qRed(soft), 40);
    EXPECT_LT(qRed(soft), 215);

    // Dark pixels are counted instead of compared one by one, because the glyph shapes depend on
    // the installed fonts. The yellow band has a grey value of 215 and the body 255, so neither
    // counts as ink.
    int titleInk = 0;
    int bodyInk = 0;
    for (int y = 30; y < bodyTop; ++y)
        for (int x = 42; x < 100; ++x)
            titleInk += qGray(image.pixel(x, y)) < 128;
    // The columns start at 66 because the picture covers 43 to 62. Its red has a grey value of
    // about 79 to 87 at most and would be counted as ink.
    for (int y = bodyTop; y < 120; ++y)
        for (int x = 66; x < 158; ++x)
            bodyInk += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(titleInk, 10) << "the title text";
    EXPECT_GT(bodyInk, 10) << "the body text right of the picture";
}

TEST_F(BoardPainting, ZeroShadowColourStillCastsANearBlackShadow)
{
    card->ShadowColor = 0;
    const QImage image = paint();
    // A colour of 0 is drawn as almost black and fully opaque, and does not mean that there is no
    // shadow.
    EXPECT_TRUE(colourNear(image, { 166, 80 }, 0xFF010101, "shadow"));
}

TEST_F(BoardPainting, OpaqueBlackShadowIsNotTakenForTheTransparentKey)
{
    card->ShadowColor = 0xFF000000;
    // The tolerance does not separate 0x010101 from pure black. What the check tells apart is a
    // shadow that is there from one that was keyed out, where the white background would show.
    EXPECT_TRUE(colourNear(paint(), { 166, 80 }, 0xFF010101, "shadow"));
}

TEST_F(BoardPainting, ShadowOpacityBlendsTheShadowOverTheBackground)
{
    card->ShadowColor = 0xFF000000;
    card->ShadowOpacity = 128;
    const QImage image = paint();
    // At an opacity of 128 the white background keeps 127 / 255 of its strength, about 127, and
    // the near-black shadow adds next to nothing. The expected 126 is within the tolerance of
    // that.
    EXPECT_TRUE(colourNear(image, { 166, 80 }, qRgb(126, 126, 126), "half-transparent shadow"));
}

TEST_F(BoardPainting, ResizingLeavesTheShadowOutAndMovingKeepsTheCache)
{
    paint();
    ASSERT_TRUE(card->ShadowValid);
    const QImage cache = card->ShadowCache;
    // The cache is 50 px larger than the card in both directions: 120 + 50 and 90 + 50.
    EXPECT_EQ(cache.size(), QSize(170, 140));
    board.MouseDown({ 100, 100 }, Qt::NoModifier);
    // A move by 10 px changes the position but not the size, so the cached shadow still fits and
    // must stay valid.
    board.MouseMove({ 110, 100 }, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(card->ShadowValid);
    board.MouseUp({ 110, 100 });
    // Without this the next press would count as a double click and would not start the resize.
    clock.tick(1000);
    board.MouseDown({ 100, 122 }, Qt::NoModifier); // bottom edge strip
    board.MouseMove({ 100, 132 }, Qt::LeftButton, Qt::NoModifier);
    // Painted in the middle of the drag, before the release. The card now ends at x = 170 and its
    // shadow would reach 180, so (176, 110) shows the background only if the shadow is left out.
    const QImage resizing = paint();
    EXPECT_TRUE(colourNear(resizing, { 176, 110 }, 0xFFFFFFFF, "no shadow while resizing"));
    // The second paint checks that the first one did not build the shadow after all and make it
    // appear a frame later.
    EXPECT_TRUE(colourNear(paint(), { 176, 110 }, 0xFFFFFFFF, "still none"));
    board.MouseUp({ 100, 132 });
    // After the release the shadow is built again for the new height: the card grew from 90 to
    // 100, so the cache grows from 140 to 150.
    paint();
    EXPECT_EQ(card->ShadowCache.size(), QSize(170, 150));
}

TEST_F(BoardPainting, FocusedCardShowsGripsAndSelectionShowsTheFrame)
{
    // On green, the white rim of the grips and the gaps between border, grips and frame can be
    // told from the background.
    board.BackgroundColor = 0xFF00FF00;
    board.SetCellSelected(card, true);
    board.SetFocusedCell(card);
    const QImage image = paint();
    image.save(testOutputPath("board-focused.png"));
    // Grips sit on the card grown by 4 px: top centre (100, 26), left centre (36, 75); the selection frame
    // and the border cross them.
    EXPECT_TRUE(colourNear(image, { 100, 27 }, 0xFF0000FF, "blue centre of the top grip"));
    EXPECT_TRUE(colourNear(image, { 96, 22 }, 0xFFFFFFFF, "white rim of the top grip"));
    EXPECT_TRUE(colourNear(image, { 37, 75 }, 0xFF0000FF, "blue centre of the left grip"));
    const QRgb face = colorToColor32(clBtnFace);
    EXPECT_TRUE(colourNear(image, { 35, 110 }, face, "inner frame line, 5 px left of the card"));
    EXPECT_TRUE(colourNear(image, { 34, 110 }, face, "outer frame line"));
    EXPECT_TRUE(colourNear(image, { 33, 110 }, 0xFF00FF00, "outside the frame"));
    EXPECT_TRUE(colourNear(image, { 80, 24 }, face, "frame line above the card"));

    board.HasFocus = true;
    EXPECT_TRUE(colourNear(paint(), { 35, 110 }, colorToColor32(clHighlight), "frame with the focus"));
    // At y = 27 the point lies between the border, which starts at 28, and the frame lines at 24
    // and 25. Without a grip nothing covers it, so the background shows.
    board.ReadOnly = true;
    EXPECT_TRUE(colourNear(paint(), { 100, 27 }, 0xFF00FF00, "no grips on a read-only board"));
}

TEST_F(BoardPainting, TwoSelectedCardsShareOneFrame)
{
    card->HasShadow = false;
    TmmObjectBase *second = board.AddCell(170, 100);
    board.SelectAll(true);
    const QImage image = paint();
    const QRgb face = colorToColor32(clBtnFace);
    // At y = 150 the first card has already ended, at 120, and the point checked next at y = 60 is
    // above the second card, which starts at 100. Frames round each card would not reach either
    // point; one frame round both does.
    EXPECT_TRUE(colourNear(image, { 35, 150 }, face, "left side of the shared frame"));
    EXPECT_TRUE(colourNear(image, { second->Left + second->Width + 5, 60 }, face, "right side of the shared frame"));
    EXPECT_TRUE(colourNear(image, { 180, 24 }, face, "top of the shared frame"));
    EXPECT_TRUE(colourNear(image, { 180, 88 }, 0xFFFFFFFF, "no frame between the cards"));
}

TEST_F(BoardPainting, CardLargerThanTheViewWithEveryCornerOutsideIsPainted)
{
    card->Width = 400;
    card->Height = 300;
    card->HasShadow = false;
    // On the view the card now runs from (-50, -50) to (350, 250), so no corner of it lies within
    // 300 x 200. A visibility test that looked at the corners alone would leave it out.
    board.ScrollOffset = QPoint(90, 80);
    const QImage image = paint();
    EXPECT_TRUE(colourNear(image, { 150, 120 }, 0xFFFFFFFF, "body"));
    EXPECT_TRUE(colourNear(image, { 0, 0 }, 0xFFFFFFFF, "body at the view's corner"));
    // Green tells the background from the white body of the card.
    board.BackgroundColor = 0xFF00FF00;
    board.ScrollOffset = QPoint(0, 500);
    EXPECT_TRUE(colourNear(paint(), { 150, 120 }, 0xFF00FF00, "a card scrolled out of sight leaves the background"));
}

TEST_F(BoardPainting, GridLinesAreFaintAndScrollWithTheBoard)
{
    board.Clear();
    board.ShowGrid = true;
    // With this offset each sample point lies on one line at most: (7, 1) is board point (10, 5),
    // (1, 6) is (4, 10), and (8, 8) is (11, 12), which is on neither.
    board.ScrollOffset = QPoint(3, 4);
    const QImage image = paint();
    // Black at alpha 16 over white.
    EXPECT_TRUE(colourNear(image, { 7, 1 }, qRgb(239, 239, 239), "vertical line at x = 10 - 3"));
    EXPECT_TRUE(colourNear(image, { 1, 6 }, qRgb(239, 239, 239), "horizontal line at y = 10 - 4"));
    EXPECT_TRUE(colourNear(image, { 8, 8 }, 0xFFFFFFFF, "between lines"));
}

TEST_F(BoardPainting, BackgroundPictureByMode)
{
    board.Clear();
    QImage tile(10, 10, QImage::Format_ARGB32);
    tile.fill(0xFF0000FF);
    // One red pixel marks the origin of each tile, so a single sample shows where the tiling
    // starts.
    tile.setPixel(0, 0, 0xFFFF0000);
    board.BackgroundPicture = tile;
    board.ShowBackgroundPicture = true;
    board.ScrollOffset = QPoint(13, 4);

    board.BackgroundMode = 0; // tiles fixed to the board: board point (20, 10) is a tile's corner
    QImage image = paint();
    EXPECT_TRUE(colourNear(image, { 7, 6 }, 0xFFFF0000, "tile corner scrolled"));
    EXPECT_TRUE(colourNear(image, { 299, 199 }, 0xFF0000FF, "tiles reach the far corner"));
    // The tiles now ignore the scroll offset. If they still followed it, (10, 10) would be board
    // point (23, 14), which is blue.
    board.BackgroundMode = 1;
    image = paint();
    EXPECT_TRUE(colourNear(image, { 10, 10 }, 0xFFFF0000, "tile corner fixed to the window"));
    // Drawn once in the middle of the view: (300 - 10) / 2 = 145 and (200 - 10) / 2 = 95 is its
    // top left pixel.
    board.BackgroundMode = 2;
    image = paint();
    EXPECT_TRUE(colourNear(image, { 145, 95 }, 0xFFFF0000, "centred picture"));
    EXPECT_TRUE(colourNear(image, { 10, 10 }, 0xFFFFFFFF, "once only"));
    // Ten pixels stretched over 300 x 200 become blocks of 30 x 20, so the red pixel fills the
    // view from (0, 0) to (29, 19).
    board.BackgroundMode = 3;
    image = paint();
    EXPECT_TRUE(colourNear(image, { 20, 15 }, 0xFFFF0000, "stretched corner pixel"));
    EXPECT_TRUE(colourNear(image, { 200, 150 }, 0xFF0000FF, "stretched"));
    board.ShowBackgroundPicture = false;
    EXPECT_TRUE(colourNear(paint(), { 10, 10 }, 0xFFFFFFFF, "picture switched off"));
}

TEST_F(BoardPainting, OnScreenAddsTheBarCornerAndAnEtchedEdge)
{
    board.Clear();
    const QImage image = paint(true);
    // The cleared board leaves this area to the background, so the button colour can come from the
    // on-screen corner alone. The export at the end shows plain white at the same point.
    EXPECT_TRUE(colourNear(image, { 290, 190 }, colorToColor32(clBtnFace), "corner behind the bars"));
    EXPECT_TRUE(colourNear(image, { 0, 100 }, colorToColor32(clBtnShadow), "sunken outer line"));
    EXPECT_TRUE(colourNear(image, { 1, 100 }, colorToColor32(clBtnHighlight), "raised inner line"));
    EXPECT_TRUE(colourNear(paint(false), { 290, 190 }, 0xFFFFFFFF, "no corner in an export"));
}

TEST(BoardColourKey, KeyedPixelsBecomeTransparentAndOthersAreMasked)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFF102030);
    image.setPixel(1, 0, 0x80102030);
    image.setPixel(2, 0, 0xFFFFFFFF);
    // The key is compared without alpha, so the opaque and the half-transparent pixel both match;
    // they keep their colour bits and get alpha 0. Any other pixel is combined with the mask bit
    // by bit: 0xFFFFFFFF becomes 0xFF00FF00.
    ClearColourKey(image, 0x00102030, 0xFF00FF00);
    EXPECT_EQ(image.pixel(0, 0), 0x00102030u);
    EXPECT_EQ(image.pixel(1, 0), 0x00102030u);
    EXPECT_EQ(image.pixel(2, 0), 0xFF00FF00u);
}

TEST_F(BoardPainting, ArrangedBoardShowsEveryCardInItsRow)
{
    board.Clear();
    board.ViewSize = QSize(420, 260);
    board.Defaults.HasShadow = true;
    board.Defaults.ShadowOffsetX = 5;
    board.Defaults.ShadowOffsetY = 5;
    board.Defaults.BorderWidth = 1;
    board.Defaults.TitleColor = 0xFFFFFFAA;
    board.Margins.HorizontalSpacing = 20;
    board.Margins.VerticalSpacing = 20;
    for (int i = 0; i < 6; ++i) {
        TmmObjectBase *cell = board.AddCell(0, 0);
        cell->Text = QStringLiteral("Comments of card %1 & more").arg(i + 1);
    }
    // The cards were all added at the same point and automatic arranging is off, so the rows come
    // from this call. Columns are 100 + 20 = 120 apart and rows 75 + 20 = 95.
    board.ArrangeCells();
    board.SetCellSelected(board.Cells()[4].get(), true);
    board.SetFocusedCell(board.Cells()[4].get());
    const QImage image = paint(true);
    image.save(testOutputPath("board-arranged.png"));
    // Three cards of 100 fit a row (10 + 3 x 120 = 370, and a fourth would need 370 + 100 + 10 > 400).
    for (int i = 0; i < 6; ++i) {
        // The point is 5 px from the right end of the title band and 3 px below its top, where the
        // title text does not reach. For the fifth card, i = 4, it is (10 + 120 + 95, 10 + 95 + 3)
        // = (225, 108).
        const QPoint titleRight(10 + (i % 3) * 120 + 95, 10 + (i / 3) * 95 + 3);
        EXPECT_TRUE(colourNear(image, titleRight, 0xFFFFFFAA, "title band")) << "card " << i + 1;
    }
}
