// The range bars of the dialogs' scrolling controls, clicked with the mouse: how far an arrow and a click on the
// track move each kind of control.
#include "dialogs/memotextform.h"
#include "dialogs/printprevform.h"
#include "printednotes.h"
#include "ui/mouseevents.h"
#include "ui/rangebarscrollbar.h"
#include "ui/zarnmemo.h"
#include "ui/zarnrvprintpreview.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The cast is needed because core(), which click() uses to find the zones, belongs to
// RangeBarScrollBar and not to QScrollBar.
RangeBarScrollBar &rangeBar(QScrollBar *bar)
{
    auto *rangeBar = qobject_cast<RangeBarScrollBar *>(bar);
    EXPECT_NE(rangeBar, nullptr);
    return *rangeBar;
}

// Presses and releases in the middle of one zone, then lets pending events run so that the caller
// can read the scrolled position at once.
void click(RangeBarScrollBar &bar, TRBHitZone zone)
{
    const int frame = bar.core().FrameWidth();
    // The zone's rectangle is counted from inside the frame, so the frame width is added on both
    // axes to get widget coordinates.
    const QPoint at = bar.core().ZoneRect(zone).center() + QPoint(frame, frame);
    pressAt(bar, at);
    releaseAt(bar, at);
    QApplication::processEvents();
}

} // namespace

TEST(DialogScrollBars, TheMemosArrowsMoveALineAndItsTrackTheLinesInView)
{
    TMemoTextForm form;
    form.show();
    QApplication::processEvents();
    TzarnMemo &memo = *form.ObjectText;
    memo.setFocus();
    for (int line = 0; line < 60; ++line) {
        QTest::keyClicks(&memo, QStringLiteral("line %1").arg(line));
        QTest::keyClick(&memo, Qt::Key_Return);
    }
    // Typing leaves the view at the end of the text; Ctrl+Home brings it back to the first line.
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    RangeBarScrollBar &bar = rangeBar(memo.verticalScrollBar());
    ASSERT_TRUE(bar.isVisible());
    // Finds the block under a point just inside the viewport's top left corner. Blocks stand for
    // lines here because the typed lines are short.
    const auto topLine = [&memo] { return memo.cursorForPosition(QPoint(4, 4)).blockNumber(); };
    ASSERT_EQ(topLine(), 0);
    // Whole-number division drops a partly shown last line: 200 pixels at 15 a line give 13. More
    // than one line must fit, or an arrow and a track click would move equally far.
    const int linesInView = memo.viewport()->height() / memo.fontMetrics().lineSpacing();
    ASSERT_GT(linesInView, 1);

    click(bar, hzNextButton);
    EXPECT_EQ(topLine(), 1);
    click(bar, hzNextTrack);
    // The computed line count may differ by one from the bar's own page step, so one line either
    // way is accepted.
    EXPECT_NEAR(topLine(), 1 + linesInView, 1);
    click(bar, hzPrevTrack);
    click(bar, hzPrevButton);
    EXPECT_EQ(topLine(), 0);
}

TEST(DialogScrollBars, ThePrintPreviewsArrowsMoveAWholeScreenful)
{
    QStringList names;
    for (int n = 1; n <= 3; ++n)
        names << QStringLiteral("Note %1").arg(n);
    TPrintPreviewRequest request;
    request.pages = printedNotes(names, {}, QPageSize::A4);
    request.placement.zoomPercent = 400;
    TPrintPrev preview(request);
    preview.resize(800, 600);
    preview.show();
    QApplication::processEvents();
    TzarnRVPrintPreview &pages = *preview.rvpp();
    for (const Qt::Orientation orientation : { Qt::Vertical, Qt::Horizontal }) {
        SCOPED_TRACE(orientation == Qt::Vertical ? "vertical" : "horizontal");
        const bool vertical = orientation == Qt::Vertical;
        RangeBarScrollBar &bar = rangeBar(vertical ? pages.verticalScrollBar() : pages.horizontalScrollBar());
        ASSERT_TRUE(bar.isVisible());
        ASSERT_EQ(bar.value(), 0);
        const int screenful = vertical ? pages.viewport()->height() : pages.viewport()->width();
        // Two screenfuls must fit below the maximum, or the second click would be cut short at the
        // end of the range.
        ASSERT_GT(bar.maximum(), 2 * screenful) << "a page at 400% is larger than three screenfuls";
        click(bar, hzNextButton);
        EXPECT_EQ(bar.value(), screenful);
        click(bar, hzNextTrack);
        EXPECT_EQ(bar.value(), 2 * screenful);
        click(bar, hzPrevButton);
        click(bar, hzPrevTrack);
        EXPECT_EQ(bar.value(), 0);
    }
}
