// The splitter with a shrink button: the button's place, collapsing and restoring the neighbour, drags, and
// the painted button with its arrows and grip.
#include "ui/exsplitter.h"
#include "mouseevents.h"
#include "pixelsampling.h"
#include "ui/themecolors.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

QColor q(TColor c)
{
    return colorToQColor(c);
}

// An open left splitter, 500 wide, with the panel as its neighbour. Mouse points in click() and
// drag() are in the handle's own coordinates, so they stay right after the handle has moved.
struct Splitter : ::testing::Test
{
    TExSplitter splitter { TSplitterAlign::alLeft };
    // Both widgets pass to the splitter in addWidget() and are deleted with it, so the fixture
    // must not delete them.
    QWidget *panel = new QWidget;
    QWidget *rest = new QWidget;
    int movedCount = 0;

    Splitter()
    {
        splitter.addWidget(panel);
        splitter.addWidget(rest);
        splitter.resize(500, 400);
        // 150 + 344 leaves 6 of the 500 pixels for the handle. Sizes that don't add up would be
        // redistributed, and the exact widths expected below would be lost.
        splitter.setSizes({ 150, 344 });
        splitter.show();
        QApplication::processEvents();
        // Connected last, so that signals from the layout and the first show don't count.
        QObject::connect(&splitter, &TExSplitter::moved, [this] { ++movedCount; });
    }
    QWidget &handle() { return *splitter.splitterHandle(); }
    void click(QPoint at)
    {
        pressAt(handle(), at);
        releaseAt(handle(), at);
    }
    void drag(QPoint from, QPoint to)
    {
        pressAt(handle(), from);
        dragTo(handle(), to);
        releaseAt(handle(), to);
    }
};

} // namespace

// A fifth of 400 is 80, so the button begins at 320; a fifth of 300 is 60, which gives 240. QRect
// built from two points includes both, so 1 to 4 leaves one pixel free on each side of a handle 6
// thick, and 397 leaves two at the end. The flag tells an upright handle from a lying one.
TEST(ExSplitterButton, TakesTwentyPerCentOfTheLengthAtTheFarEnd)
{
    EXPECT_EQ(TExSplitterHandle::buttonRectFor(QSize(6, 400), true), QRect(QPoint(1, 320), QPoint(4, 397)));
    EXPECT_EQ(TExSplitterHandle::buttonRectFor(QSize(300, 6), false), QRect(QPoint(240, 1), QPoint(297, 4)));
}

TEST_F(Splitter, TheNeighbourAndTheButtonOfALeftSplitter)
{
    EXPECT_EQ(splitter.neighbour(), panel);
    EXPECT_EQ(splitter.neighbourSize(), 150);
    EXPECT_EQ(splitter.ButtonRect(), QRect(QPoint(1, 320), QPoint(4, 397)));
    EXPECT_EQ(splitter.arrowDirection(), Qt::LeftArrow);
}

// Collapsed means 1 pixel wide, not 0. The arrow turns round to show where the next click moves
// the handle, and each toggle sends one moved signal.
TEST_F(Splitter, CollapsingAndRestoringReturnsTheExactWidth)
{
    click(splitter.ButtonRect().center());
    EXPECT_TRUE(splitter.Shrunk());
    EXPECT_EQ(splitter.neighbourSize(), 1);
    EXPECT_EQ(handle().x(), panel->x() + panel->width()) << "flush against the neighbour";
    EXPECT_EQ(splitter.arrowDirection(), Qt::RightArrow);
    EXPECT_EQ(movedCount, 1);
    click(splitter.ButtonRect().center());
    EXPECT_FALSE(splitter.Shrunk());
    EXPECT_EQ(splitter.neighbourSize(), 150);
    EXPECT_EQ(handle().x(), panel->x() + panel->width());
    EXPECT_EQ(movedCount, 2);
}

// The button starts at y = 320: a click at 318 still counts and one at 317 does not. Had the
// second click toggled, the splitter would be open again, so staying shrunk is the proof.
TEST_F(Splitter, APressJustOutsideTheButtonStillToggles)
{
    const QRect button = splitter.ButtonRect();
    click(QPoint(button.center().x(), button.top() - 2));
    EXPECT_TRUE(splitter.Shrunk());
    click(QPoint(button.center().x(), button.top() - 3));
    EXPECT_TRUE(splitter.Shrunk()) << "three pixels off is a press on the handle";
}

TEST_F(Splitter, ACollapsedSplitterCannotBeDragged)
{
    splitter.SetShrunk(true);
    // Starts at y = 100, well above the button, so that this is a drag of the handle and not a
    // click.
    drag(QPoint(3, 100), QPoint(80, 100));
    EXPECT_TRUE(splitter.Shrunk());
    EXPECT_EQ(splitter.neighbourSize(), 1);
}

// The mouse goes from 3 to 10, so the panel grows by 7, from 150 to 157.
TEST_F(Splitter, DraggingAnOpenSplitterKeepsItOpen)
{
    drag(QPoint(3, 100), QPoint(10, 100));
    EXPECT_FALSE(splitter.Shrunk());
    EXPECT_EQ(splitter.neighbourSize(), 157);
    EXPECT_EQ(movedCount, 0) << "a drag is no collapse";
}

// A minimum of 40 would forbid the width of 1, so it has to be lifted while the splitter is shrunk
// and put back on opening.
TEST_F(Splitter, TheMinimumOfTheNeighbourComesBackWithIt)
{
    panel->setMinimumWidth(40);
    splitter.SetShrunk(true);
    EXPECT_EQ(splitter.neighbourSize(), 1);
    splitter.SetShrunk(false);
    EXPECT_EQ(panel->minimumWidth(), 40);
    EXPECT_EQ(splitter.neighbourSize(), 150);
}

TEST(ExSplitterAlignment, TheNeighbourSideGivesTheArrows)
{
    struct Case
    {
        TSplitterAlign align;
        Qt::ArrowType open, shrunk;
        // The index of the widget that collapses: the first for top and left, the second for
        // bottom and right.
        int neighbour;
    };
    const Case cases[] = {
        { TSplitterAlign::alTop, Qt::UpArrow, Qt::DownArrow, 0 },
        { TSplitterAlign::alBottom, Qt::DownArrow, Qt::UpArrow, 1 },
        { TSplitterAlign::alLeft, Qt::LeftArrow, Qt::RightArrow, 0 },
        { TSplitterAlign::alRight, Qt::RightArrow, Qt::LeftArrow, 1 },
    };
    for (const Case &c : cases) {
        TExSplitter splitter(c.align);
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        splitter.resize(300, 300);
        splitter.setSizes({ 100, 194 });
        EXPECT_EQ(splitter.neighbour(), splitter.widget(c.neighbour));
        EXPECT_EQ(splitter.arrowDirection(), c.open);
        // Read, not assumed, because the neighbour has the other share of the space for bottom and
        // right.
        const int before = splitter.neighbourSize();
        splitter.SetShrunk(true);
        EXPECT_EQ(splitter.arrowDirection(), c.shrunk);
        EXPECT_EQ(splitter.neighbourSize(), 1);
        splitter.SetShrunk(false);
        EXPECT_EQ(splitter.neighbourSize(), before);
    }
}

TEST_F(Splitter, PaintsTheButtonWithGradientArrowsAndGrip)
{
    SetThemeColor(rgbColor(190, 200, 180));
    const QImage image = handle().grab().toImage();
    // Growing the button by a pixel gives its painted area: columns 0 to 5, rows 319 to 398. So cx
    // is (0 + 0 + 6) / 2 = 3 and top is 319, which puts the first grip dot at (1, 334).
    const QRect r = splitter.ButtonRect().adjusted(-1, -1, 1, 1);
    const int cx = (r.x() + r.x() + r.width()) / 2;
    const int top = r.y();
    expectSamples(image,
        { { "face above the button", { 2, 100 }, q(ThemeColors.BtnFace) },
            { "gradient first column", { r.x(), top + 40 }, q(ThemeColors.BtnHighlight) },
            { "gradient last column", { r.right(), top + 40 }, q(ThemeColors.BtnFaceShade) },
            { "upper arrow base", { cx, top + 4 }, q(ThemeColors.BtnShadow) },
            { "upper arrow tip", { cx - 2, top + 6 }, q(ThemeColors.BtnShadow) },
            { "grip shadow dot", { cx - 2, top + 15 }, q(ThemeColors.BtnShadow) },
            { "grip dark dot", { cx - 1, top + 15 }, q(ThemeColors.DkShadow3D) },
            { "between grip dots", { cx - 2, top + 16 }, image.pixelColor(cx - 2, top + 16) } });
    // The row below a dot must not have the dot's colour, otherwise the grip would be a solid
    // line.
    EXPECT_FALSE(pixelIs(image, { cx - 2, top + 16 }, q(ThemeColors.BtnShadow)));
    // The same points are sampled again without the button, so leftovers of the arrow or grip
    // would show.
    splitter.setShrinkButton(false);
    const QImage plain = handle().grab().toImage();
    EXPECT_TRUE(pixelIs(plain, { cx, top + 4 }, q(ThemeColors.BtnFace))) << "no button without ShrinkButton";
    EXPECT_TRUE(pixelIs(plain, { cx - 2, top + 15 }, q(ThemeColors.BtnFace)));
    SetThemeColor(clBtnFace);
}
