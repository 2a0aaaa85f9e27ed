// The wrapped list, grid and text controls: background colour, the two-pixel sunken frame (and the list and
// tree views' band), themed range bars and the corner square, all read from the theme when they paint.
#include "pixelsampling.h"
#include "ui/rangebarscrollbar.h"
#include "ui/sunkenframe.h"
#include "ui/themecolors.h"
#include "ui/zarnchecklistbox.h"
#include "ui/zarndrawgrid.h"
#include "ui/zarnlistbox.h"
#include "ui/zarnlistview.h"
#include "ui/zarnmemo.h"
#include "ui/zarntreeview.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Paints each control at a small fixed size and samples its border, background and corner square
// against the theme table. The fixture tints the process-wide table before a test makes its
// controls and restores it afterwards. shoot shows and grabs a control, and expectFrame checks the
// two border lines, taking the inner line's colours as arguments because they differ between
// controls. Expected colours are read from ThemeColors at the time of the check, so the table must
// not change between a shoot and its checks.
QColor q(TColor c)
{
    return colorToQColor(c);
}

struct WrappedControls : ::testing::Test
{
    // This light tint gives the frame distinct colours: shadow (132,142,152), highlight
    // (212,222,232) and dark shadow (116,126,136) around the face (180,190,200).
    void SetUp() override { SetThemeColor(rgbColor(180, 190, 200)); }
    void TearDown() override { SetThemeColor(clBtnFace); }
};

// The fixed 120 x 90 size is what the sample points in the tests rely on: (60, 60) is well inside
// every frame. Events are processed before the grab so that showing and layout have finished. It
// may be called again on the same control to get a fresh paint.
template <typename Control> QImage shoot(Control &control)
{
    control.resize(120, 90);
    control.show();
    QApplication::processEvents();
    return control.grab().toImage();
}

// Outer lines are shadow at the top and left and highlight at the right and bottom, which makes
// the control look sunken. The points lie along the sides, away from the corners where two lines
// meet.
void expectFrame(const QImage &image, const QColor &innerUpperLeft, const QColor &innerLowerRight, const char *name)
{
    const int w = image.width(), h = image.height();
    SCOPED_TRACE(name);
    expectSamples(image,
        { { "outer top", { w / 2, 0 }, q(ThemeColors.BtnShadow) },
            { "outer left", { 0, h / 2 }, q(ThemeColors.BtnShadow) },
            { "outer right", { w - 1, h / 2 }, q(ThemeColors.BtnHighlight) },
            { "outer bottom", { w / 2, h - 1 }, q(ThemeColors.BtnHighlight) },
            { "inner top", { w / 2, 1 }, innerUpperLeft }, { "inner left", { 1, h / 2 }, innerUpperLeft },
            { "inner right", { w - 2, h / 3 }, innerLowerRight } });
}

} // namespace

TEST_F(WrappedControls, ListBoxesShowTheWindowColourInADarkInnerFrame)
{
    TzarnListBox list;
    TzarnCheckListBox checks;
    const QImage listImage = shoot(list), checkImage = shoot(checks);
    for (const QImage *image : { &listImage, &checkImage }) {
        expectFrame(*image, q(ThemeColors.DkShadow3D), q(ThemeColors.BtnFace), "list box");
        EXPECT_TRUE(pixelIs(*image, { 60, 60 }, q(ThemeColors.Window))) << "background";
    }
}

TEST_F(WrappedControls, ListAndTreeViewsFillTheRestOfTheBorderWithTheirColour)
{
    TzarnListView listView;
    TzarnTreeView treeView;
    listView.header()->hide();
    treeView.header()->hide();
    const QImage images[] = { shoot(listView), shoot(treeView) };
    for (const QImage &image : images) {
        expectFrame(image, q(ThemeColors.DkShadow3D), q(ThemeColors.BtnFace), "view");
        // Rows and columns 0 and 1 are the two frame lines, so x = 2 and y = 3 fall in the band
        // inside them.
        expectSamples(image,
            { { "band", { 2, 45 }, q(ThemeColors.Window) }, { "band", { 60, 3 }, q(ThemeColors.Window) },
                { "background", { 60, 60 }, q(ThemeColors.Window) } });
    }
    // The frame width has to include the band, or the viewport would cover it.
    EXPECT_EQ(listView.frameWidth(), SunkenFrame::LineWidth + SunkenFrame::BandWidth);
}

TEST_F(WrappedControls, TheMemoHasAFaceColouredInnerFrame)
{
    TzarnMemo memo;
    const QImage image = shoot(memo);
    expectFrame(image, q(ThemeColors.BtnFace), q(ThemeColors.BtnFace), "memo");
    EXPECT_TRUE(pixelIs(image, { 60, 60 }, q(ThemeColors.Window)));
}

TEST_F(WrappedControls, ADrawGridMadeInCodeKeepsTheFaceAndALoadedOneTakesTheWindowColour)
{
    TzarnDrawGrid grid;
    EXPECT_EQ(grid.Color().value(), ThemeColors.BtnFace);
    EXPECT_TRUE(pixelIs(shoot(grid), { 60, 60 }, q(ThemeColors.BtnFace)));
    // The colour changes only with this call, and the second picture shows that painting follows
    // it.
    grid.Loaded();
    EXPECT_EQ(grid.Color().value(), ThemeColors.Window);
    EXPECT_TRUE(pixelIs(shoot(grid), { 60, 60 }, q(ThemeColors.Window)));
}

TEST_F(WrappedControls, ANewThemeReachesTheNextPaintWithoutTouchingTheControl)
{
    TzarnListBox list;
    // This first paint under the light tint would expose a colour cached by the control: the
    // window colour goes from white to (82,92,102) with the dark tint set next.
    shoot(list);
    SetThemeColor(rgbColor(50, 60, 70));
    const QImage image = shoot(list);
    expectFrame(image, q(ThemeColors.DkShadow3D), q(ThemeColors.BtnFace), "after the change");
    EXPECT_TRUE(pixelIs(image, { 60, 60 }, q(ThemeColors.Window)));
}

TEST_F(WrappedControls, WithoutABorderThereIsNoFrameButStillRangeBars)
{
    TzarnListBox list;
    for (int i = 0; i < 40; ++i)
        list.addItem(QStringLiteral("Item %1").arg(i));
    list.frame().setBorder(false);
    const QImage image = shoot(list);
    EXPECT_EQ(list.frameWidth(), 0);
    EXPECT_TRUE(qobject_cast<RangeBarScrollBar *>(list.verticalScrollBar()));
    EXPECT_TRUE(list.verticalScrollBar()->isVisible());
    // With a border, x = 0 is the outer shadow line, so its absence here shows that nothing of the
    // frame is painted.
    EXPECT_FALSE(pixelIs(image, { 0, 40 }, q(ThemeColors.BtnShadow)));
}

TEST_F(WrappedControls, TheCornerSquareTakesEachControlsColour)
{
    // The cast is unchecked and the result is dereferenced, so this is only for controls that have
    // a CornerSquare. The list box returns null and is therefore compared directly.
    const auto cornerOf
        = [](QAbstractScrollArea &area) { return static_cast<CornerSquare *>(area.cornerWidget())->color().value(); };
    TzarnMemo memo;
    TzarnListView listView;
    TzarnDrawGrid grid;
    TzarnListBox list;
    // The memo's square holds the system colour itself and not the table's entry, so the tint does
    // not reach it; the pixel sampled at the end expects the same.
    EXPECT_EQ(cornerOf(memo), clBtnFace);
    EXPECT_EQ(list.cornerWidget(), nullptr) << "a list box has no corner square";
    EXPECT_EQ(cornerOf(listView), ThemeColors.BtnFace);
    EXPECT_EQ(cornerOf(grid), ThemeColors.BtnFace);
    // Both bars showing: the square in the bars' corner.
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("A line much wider than the memo is, so that both bars show\n");
    memo.setPlainText(text);
    const QImage image = shoot(memo);
    // Read after shoot, once the layout has placed the square between the two visible bars. Its
    // geometry is in the memo's coordinates, which are also those of the picture.
    const QPoint corner = memo.cornerWidget()->geometry().center();
    EXPECT_TRUE(pixelIs(image, corner, q(clBtnFace)));
}
