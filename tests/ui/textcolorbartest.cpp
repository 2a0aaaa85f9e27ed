// The text colour bar: which swatches fit, what a click hits, the scroll buttons, the drawing, and the two
// mouse buttons' colours.
#include "ui/textcolorbar.h"
#include "mouseevents.h"
#include "pixelsampling.h"
#include "ui/drawroutines.h"

#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The colours are distinct while the count stays within 256: index 3 gives (3, 252, 100).
std::vector<TColor> numberedColors(int count)
{
    std::vector<TColor> colors;
    for (int i = 0; i < count; ++i)
        colors.push_back(rgbColor(i, 255 - i, 100));
    return colors;
}

} // namespace

TEST(ColorBarStrip, AClickHitsTheSwatchUnderItAndNothingInTheGapsOrPastTheShownOnes)
{
    TColorBarStrip strip(numberedColors(10));
    // Swatches are 13 pixels wide with a gap of 1, so they repeat every 14. With 4 as the first
    // shown, x 14 is 14 / 14 + 4 = 5, and x 84 would be index 10, past the ten colours.
    const struct
    {
        int x;
        int width;
        int firstShown;
        std::optional<int> index;
    } cases[] = {
        { 0, 200, 0, 0 },
        { 12, 200, 0, 0 }, // the last column of the first swatch
        { 13, 200, 0, std::nullopt }, // the gap
        { 14, 200, 0, 1 },
        { 27, 200, 0, std::nullopt },
        { 14 * 9, 200, 0, 9 }, // the last colour
        { 14 * 10, 200, 0, std::nullopt }, // past the last colour
        { 14, 200, 4, 5 }, // counted from the first shown
        { 14 * 6, 200, 4, std::nullopt }, // past the last from there
        { 14, 27, 0, std::nullopt }, // a bar under 28 pixels shows one swatch only
        { 5, 27, 0, 0 },
        { -1, 200, 0, std::nullopt },
    };
    for (const auto &c : cases) {
        strip.setFirstShown(c.firstShown);
        EXPECT_EQ(strip.colorIndexAt(c.x, c.width), c.index) << "x " << c.x << " width " << c.width;
    }
}

TEST(ColorBarStrip, SwatchesAreShownWhileTheNextStillFitsAndTheButtonsFollow)
{
    TColorBarStrip strip(numberedColors(10));
    // The shown count n is the largest for which 14 * n is less than the width, held to at least 1
    // and at most the colours left from the first shown. Width 42 gives 2, because 3 * 14 only
    // equals it; 43 gives 3.
    const struct
    {
        int width;
        int firstShown;
        int shown;
        bool left;
        bool right;
    } cases[] = {
        { 10, 0, 1, false, true }, // narrower than one swatch: still one, never a part
        { 27, 0, 1, false, true },
        { 28, 0, 1, false, true }, // after the swatch at 0, 0 + 28 reaches the width
        { 29, 0, 2, false, true },
        { 42, 0, 2, false, true },
        { 43, 0, 3, false, true },
        { 14 * 10 + 14, 0, 10, false, false }, // room for all
        { 14 * 9 + 14, 0, 9, false, true }, // the last one does not fit
        { 200, 8, 2, true, false },
    };
    for (const auto &c : cases) {
        strip.setFirstShown(c.firstShown);
        EXPECT_EQ(strip.shownCount(c.width), c.shown) << "width " << c.width;
        EXPECT_EQ(strip.canScrollLeft(), c.left) << "width " << c.width;
        // Scrolling right stays possible while the first shown plus the shown count is below the
        // number of colours: 8 + 2 = 10 ends it. Scrolling left needs no width, as only the first
        // shown matters.
        EXPECT_EQ(strip.canScrollRight(c.width), c.right) << "width " << c.width;
    }
}

TEST(ColorBarStrip, ScrollingMovesByFourWithinTheColours)
{
    TColorBarStrip strip(numberedColors(10));
    // The third step would reach 12 and stops at 9, the last colour, rather than at the last full
    // bar.
    const int expected[] = { 4, 8, 9, 9 };
    for (const int first : expected) {
        strip.scrollRight();
        EXPECT_EQ(strip.firstShown(), first);
    }
    // Going back starts from 9, not from a multiple of four, so the positions are 5, 1 and then 0
    // instead of -3.
    strip.scrollLeft();
    EXPECT_EQ(strip.firstShown(), 5);
    strip.scrollLeft();
    strip.scrollLeft();
    EXPECT_EQ(strip.firstShown(), 0);
}

TEST(TextColorBar, SwatchesAreDrawnSunkenOnBlackWithTheMarkedColourFramedWhite)
{
    const std::vector<TColor> colors = { rgbColor(200, 100, 50), rgbColor(10, 20, 30), rgbColor(90, 90, 90) };
    TColorBarStrip strip(colors);
    // At 42 pixels the third colour does not fit, as 3 * 14 is not below 42. The red fill would
    // show at any sampled pixel that the drawing left untouched.
    QImage image(QSize(42, 18), QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    TTextColorBar::paintSwatches(painter, strip, image.size(), colors[1]);
    painter.end();
    const QColor first = colorToQColor(colors[0]);
    // The sunken edge is the colour darkened by 32 per channel, (168, 68, 18), and the raised one
    // is (232, 132, 82). The mark in the second swatch is at 14 + 4 = 18; x 4 is the same offset
    // in the first.
    expectSamples(image,
        {
            { "first swatch inside", { 6, 2 }, first },
            { "first swatch sunken top", { 6, 0 }, shiftChannels(first, -32) },
            { "first swatch raised bottom", { 6, 17 }, shiftChannels(first, 32) },
            { "gap after the first", { 13, 9 }, Qt::black },
            { "second swatch beside its mark", { 16, 9 }, colorToQColor(colors[1]) },
            { "white mark 4 pixels inside", { 18, 9 }, Qt::white },
            { "unmarked first has no frame", { 4, 9 }, first },
            { "no third swatch: it would not leave room", { 30, 9 }, Qt::black },
        });
}

TEST(TextColorBar, LeftClickColoursTextRightClickColoursBackgroundAndGapsNothing)
{
    TTextColorBar bar;
    bar.resize(300, TTextColorBar::BarHeight + 4);
    bar.setColors({ rgbColor(1, 2, 3), rgbColor(4, 5, 6) });
    bar.show();
    QList<std::pair<QString, TColor>> applied;
    bar.applyTextColor = [&applied](TColor color) { applied.append({ QStringLiteral("text"), color }); };
    bar.applyBackColor = [&applied](TColor color) { applied.append({ QStringLiteral("back"), color }); };
    QWidget &box = *bar.pbColorsDraw;
    sendMouse(box, QEvent::MouseButtonRelease, { 3, 5 }, Qt::LeftButton, Qt::NoButton);
    sendMouse(box, QEvent::MouseButtonRelease, { 15, 5 }, Qt::RightButton, Qt::NoButton);
    sendMouse(box, QEvent::MouseButtonRelease, { 13, 5 }, Qt::RightButton, Qt::NoButton);
    sendMouse(box, QEvent::MouseButtonRelease, { 40, 5 }, Qt::LeftButton, Qt::NoButton);
    sendMouse(box, QEvent::MouseButtonRelease, { 3, 5 }, Qt::MiddleButton, Qt::NoButton);
    // Three of the five releases take effect: x 13 is a gap, and x 40 falls past the two colours.
    // The last entry comes from the middle button, which acts like the left one.
    const QList<std::pair<QString, TColor>> expected = {
        { QStringLiteral("text"), rgbColor(1, 2, 3) },
        { QStringLiteral("back"), rgbColor(4, 5, 6) },
        { QStringLiteral("text"), rgbColor(1, 2, 3) },
    };
    EXPECT_EQ(applied, expected);
}

TEST(TextColorBar, ScrollButtonsMoveTheSwatchesAndGiveTheFocusBack)
{
    TTextColorBar bar;
    bar.resize(120, TTextColorBar::BarHeight + 4);
    bar.setColors(numberedColors(20));
    bar.show();
    int focusReturned = 0;
    bar.restoreEditorFocus = [&focusReturned] { ++focusReturned; };
    EXPECT_FALSE(bar.pbColorsButtLeft->isEnabled());
    EXPECT_TRUE(bar.pbColorsButtRight->isEnabled());
    // click() does nothing on a disabled button, so the left one can be tried only after this
    // scroll has enabled it.
    bar.pbColorsButtRight->click();
    EXPECT_EQ(bar.strip().firstShown(), 4);
    EXPECT_TRUE(bar.pbColorsButtLeft->isEnabled());
    bar.pbColorsButtLeft->click();
    EXPECT_EQ(bar.strip().firstShown(), 0);
    EXPECT_EQ(focusReturned, 2);
}
