// The tab strip: changing tabs through the change handler, stepping over hidden tabs, clicks and painting.
#include "ui/zarntabset.h"
#include "mouseevents.h"
#include "pixelsampling.h"

#include <gtest/gtest.h>

namespace {

// Runs a strip of four tabs, 400 pixels wide, and collects the index each tabClicked signal
// carries in clicked. The tests move the selection with setTabIndex, markSelected and
// selectNextTab or with simulated mouse presses, then compare TabIndex() and clicked with what is
// expected. Layout tests compare tab rectangles with each other instead of with fixed pixel
// positions. Painting tests grab the strip into an image and look at single pixels.
struct TabStrip : ::testing::Test
{
    TabStrip()
    {
        for (const char *caption : { "Draw", "Painting", "Styles", "Anchors" })
            strip.addTab(QString::fromLatin1(caption));
        strip.resize(400, 22);
        QObject::connect(&strip, &TzarnTabset::tabClicked, [this](int index) { clicked.push_back(index); });
    }

    TzarnTabset strip;
    std::vector<int> clicked;
};

TEST_F(TabStrip, TheChangeHandlerIsAskedFirstAndARefusedChangeKeepsTheTab)
{
    std::vector<int> asked;
    bool allow = true;
    // The handler holds allow by reference, so changing the variable further down changes its
    // answer without setting a new handler.
    strip.setChangeHandler([&](int index) {
        asked.push_back(index);
        return allow;
    });
    EXPECT_TRUE(strip.setTabIndex(2));
    allow = false;
    EXPECT_FALSE(strip.setTabIndex(3));
    EXPECT_EQ(strip.TabIndex(), 2);
    EXPECT_EQ(asked, (std::vector<int> { 2, 3 }));
    // tabClicked follows a change made from code too, but the refused change to tab 3 emits
    // nothing.
    EXPECT_EQ(clicked, (std::vector<int> { 2 }));
    strip.markSelected(0);
    EXPECT_EQ(strip.TabIndex(), 0);
    EXPECT_EQ(asked.size(), 2u) << "marking asks nobody";
}

TEST_F(TabStrip, SteppingWrapsRoundAndPassesOverHiddenTabs)
{
    // A hidden value of -1 matches no index, so every tab is visible in that case. In the fourth
    // case the step goes forward from tab 1, passes over hidden tab 2 and lands on 3.
    const struct
    {
        int from;
        bool forward;
        int hidden;
        int to;
    } cases[] = {
        { 0, true, -1, 1 },
        { 3, true, -1, 0 },
        { 0, false, -1, 3 },
        { 1, true, 2, 3 },
        { 3, false, 2, 1 },
    };
    for (const auto &c : cases) {
        // Sets the visibility of every tab again, so a tab hidden by the case before comes back.
        for (int i = 0; i < strip.count(); ++i)
            strip.setTabVisible(i, i != c.hidden);
        strip.markSelected(c.from);
        strip.selectNextTab(c.forward);
        EXPECT_EQ(strip.TabIndex(), c.to) << c.from << (c.forward ? " forward" : " back");
    }
}

TEST_F(TabStrip, SteppingWithFewerThanTwoTabsDoesNothing)
{
    // Starts at 1, which leaves tab 0 as the one visible tab.
    for (int i = 1; i < strip.count(); ++i)
        strip.setTabVisible(i, false);
    strip.markSelected(0);
    strip.selectNextTab(true);
    EXPECT_EQ(strip.TabIndex(), 0);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(TabStrip, HiddenTabsTakeNoRoomAndTabsCanSitAtTheRightEnd)
{
    // Taken before tab 1 is hidden, as the later check needs the old position to show that tab 3
    // moved left.
    const QRect anchors = strip.tabRect(3);
    strip.setTabVisible(1, false);
    EXPECT_TRUE(strip.tabRect(1).isEmpty());
    EXPECT_LT(strip.tabRect(3).left(), anchors.left());
    strip.setTabPosition(TzarnTabset::tpRight);
    // QRect::right() is the last column inside the rectangle, 399 at most in a strip of 400, so
    // this bound of 398 lets one column stay free at the end.
    EXPECT_GE(strip.tabRect(3).right(), strip.width() - 2);
    EXPECT_EQ(strip.tabAt(strip.tabRect(2).center()), 2);
    // With the tabs moved to the right end, the left end is bare strip and belongs to no tab.
    EXPECT_EQ(strip.tabAt(QPoint(0, 10)), -1);
}

TEST_F(TabStrip, TabsThatDoNotFitScrollWithTheArrows)
{
    EXPECT_FALSE(strip.scrollArrowsShown());
    // The width is derived from tab 1's right edge, so the four tabs cannot fit whatever width the
    // font gives them.
    strip.resize(strip.tabRect(1).right() + 10, 22);
    ASSERT_TRUE(strip.scrollArrowsShown());
    const int firstLeft = strip.tabRect(0).left();
    // The rectangle for false is the arrow that scrolls on to later tabs; the one for true,
    // pressed below, scrolls back.
    pressAt(strip, strip.scrollArrowRect(false).center());
    EXPECT_EQ(strip.scrolledTabs(), 1);
    EXPECT_TRUE(strip.tabRect(0).isEmpty());
    EXPECT_EQ(strip.tabRect(1).left(), firstLeft);
    EXPECT_TRUE(clicked.empty()) << "an arrow selects no tab";
    // Ten steps are more than the strip has tabs, so the count must stop at 3, the index of the
    // last one.
    for (int i = 0; i < 10; ++i)
        strip.scrollTabs(1);
    EXPECT_EQ(strip.scrolledTabs(), 3) << "the last tab stays in sight";
    pressAt(strip, strip.scrollArrowRect(true).center());
    EXPECT_EQ(strip.scrolledTabs(), 2);
}

TEST_F(TabStrip, AClickSelectsTheTabUnderTheMouse)
{
    strip.show();
    pressAt(strip, strip.tabRect(2).center());
    EXPECT_EQ(strip.TabIndex(), 2);
    EXPECT_EQ(clicked, (std::vector<int> { 2 }));
}

TEST_F(TabStrip, TheSelectedTabIsFilledWithTheSelectedColourAndTheOthersWithTheirOwn)
{
    strip.BackgroundColor = rgbColor(10, 10, 90);
    strip.SelectedColor = rgbColor(250, 250, 250);
    // Tab 1 gets this colour as well, so the sample in it shows that SelectedColor takes
    // precedence over a tab's own colour while it is selected.
    for (int i = 0; i < strip.count(); ++i)
        strip.tab(i).TabColor = rgbColor(120, 200, 120);
    strip.markSelected(1);
    const QImage picture = strip.grab().toImage();
    const QRect selected = strip.tabRect(1);
    const QRect other = strip.tabRect(3);
    expectSamples(picture,
        {
            { "selected tab", QPoint(selected.left() + 3, selected.top() + 3), QColor(250, 250, 250) },
            { "other tab", QPoint(other.left() + 3, other.top() + 3), QColor(120, 200, 120) },
            { "background", QPoint(strip.width() - 2, 10), QColor(10, 10, 90) },
        });
}

TEST(TabStripColours, ANewTabTakesTheStripsCaptionAndUnselectedColours)
{
    TzarnTabset strip;
    // The colours must be set before addTab, since the test is about what a tab takes over when it
    // is added.
    strip.TextColor = rgbColor(200, 0, 0);
    strip.UnselectedColor = rgbColor(120, 200, 120);
    strip.UnSelectedColorTo = rgbColor(120, 200, 120);
    strip.addTab(QStringLiteral("Outline"));
    strip.addTab(QStringLiteral("WWWWWW"));
    strip.resize(400, 22);
    strip.markSelected(0);
    const QImage picture = strip.grab().toImage();
    const QRect other = strip.tabRect(1);
    EXPECT_TRUE(pixelIs(picture, QPoint(other.left() + 3, other.top() + 3), QColor(120, 200, 120))) << "fill";
    // Where the letters fall depends on the font, so the whole tab is searched and one pixel in
    // the exact text colour is enough.
    bool captionDrawn = false;
    for (int x = other.left(); x <= other.right() && !captionDrawn; ++x)
        for (int y = other.top(); y <= other.bottom() && !captionDrawn; ++y)
            captionDrawn = pixelIs(picture, QPoint(x, y), QColor(200, 0, 0));
    EXPECT_TRUE(captionDrawn) << "the unselected tab's caption is drawn in the strip's text colour";
}

} // namespace
