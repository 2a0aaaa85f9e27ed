// Scroll areas scrolled through the range-bar adapter: arrows, paging, dragging and repeat on the clock.
#include "ui/rangebarscrollbar.h"
#include "mouseevents.h"
#include "platform/clock/fakeclock.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace {

// A list of 200 rows, 160 pixels high, scrolling by whole rows through range bars.
struct ScrolledList : ::testing::Test
{
    // Declared before the list, so the fake clock is in place before any bar is created and is
    // destroyed after the list and its bars.
    FakeClock clock;
    QListWidget list;
    // Belongs to the list. It is set at the end of SetUp() and stays null if the list has no range
    // bar installed.
    RangeBarScrollBar *bar = nullptr;

    void SetUp() override
    {
        for (int i = 0; i < 200; ++i)
            list.addItem(QStringLiteral("Row %1").arg(i));
        installRangeBars(&list);
        list.resize(200, 160);
        list.show();
        // Showing and processing events lets the list lay itself out. The bar's height, maximum
        // and page step that the tests read depend on that.
        QApplication::processEvents();
        bar = qobject_cast<RangeBarScrollBar *>(list.verticalScrollBar());
    }

    // Asks the view which row is drawn just inside its top left corner, so the tests check the
    // list itself and not just the bar's value. Without a row there the result is -1.
    int topRow() const { return list.indexAt(QPoint(2, 2)).row(); }
    QPoint nextButton() const { return QPoint(8, bar->height() - 4); }
};

} // namespace

TEST_F(ScrolledList, ShowsRangeBarsThatMirrorTheSlider)
{
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(qobject_cast<RangeBarScrollBar *>(list.horizontalScrollBar()), nullptr);
    EXPECT_EQ(bar->width(), RangeBarScrollBar::Thickness);
    // A slider's maximum is the last top position, so the page is added to get the whole length:
    // 200 rows with a page of 10 would have the maximum 190 and Range 200.
    EXPECT_EQ(bar->core().Range(), bar->maximum() + bar->pageStep());
    EXPECT_EQ(bar->core().Window(), bar->pageStep());
    // This scrolls from the list's side, to show that the core follows changes that did not start
    // at the bar.
    list.scrollToItem(list.item(50), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(bar->core().Position(), float(bar->value()));
}

TEST_F(ScrolledList, ArrowScrollsOneRowAndRepeatsWhileHeld)
{
    pressAt(*bar, nextButton());
    EXPECT_EQ(topRow(), 1);
    // The press has already moved one row. Repeats come at 600, 700 and 800 ms, three more rows,
    // hence row 4.
    clock.tick(600 + 200);
    EXPECT_EQ(topRow(), 4);
    releaseAt(*bar, nextButton());
    clock.tick(1000);
    EXPECT_EQ(topRow(), 4);
}

TEST_F(ScrolledList, TrackScrollsAPageAtATime)
{
    const int page = bar->pageStep();
    // With a page of one row, paging could not be told from an arrow step.
    ASSERT_GT(page, 1);
    // 30 pixels from the end is above the next arrow and, with the list at its top, below the
    // handle.
    pressAt(*bar, QPoint(8, bar->height() - 30));
    releaseAt(*bar, QPoint(8, bar->height() - 30));
    EXPECT_EQ(topRow(), page);
}

// A view that answers the page action with a page of its own (a picture view steps 32 pixels) keeps it on the
// track; the handle shows where the view went.
TEST(RangeBarScrollBar, ATrackPressIsThePageActionThatAViewMayAnswerWithItsOwnPage)
{
    FakeClock clock;
    RangeBarScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    bar.setPageStep(200);
    bar.resize(RangeBarScrollBar::Thickness, 300);
    bar.show();
    // QAbstractSlider emits actionTriggered after moving the slider position but before the value
    // takes it over. A position set in the slot therefore replaces the default page: the value
    // becomes 32, not 200.
    QObject::connect(&bar, &QAbstractSlider::actionTriggered, &bar, [&bar](int action) {
        if (action == QAbstractSlider::SliderPageStepAdd)
            bar.setSliderPosition(bar.value() + 32);
        if (action == QAbstractSlider::SliderPageStepSub)
            bar.setSliderPosition(bar.value() - 32);
    });
    const QPoint below(8, bar.height() - 30);
    pressAt(bar, below);
    releaseAt(bar, below);
    EXPECT_EQ(bar.value(), 32);
    EXPECT_EQ(bar.core().Position(), 32.0f);
    // Computed after the first press because the handle has moved. Just a short piece of track is
    // free above it, so the zone is asserted before it is pressed.
    const QPoint above(8, bar.core().HandleRect().top() - 3);
    ASSERT_EQ(bar.core().ZoneAt(above), hzPrevTrack);
    pressAt(bar, above);
    releaseAt(bar, above);
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(ScrolledList, DraggingTheHandleScrollsTheList)
{
    const QRect handle = bar->core().HandleRect();
    const QPoint grip = handle.center();
    pressAt(*bar, grip);
    dragTo(*bar, grip + QPoint(0, 40));
    releaseAt(*bar, grip + QPoint(0, 40));
    // The exact row depends on the bar's height, so the test asks for a clear move and then for
    // agreement between list and bar.
    EXPECT_GT(topRow(), 10);
    EXPECT_EQ(topRow(), bar->value());
}

TEST(RangeBarScrollBar, ScrollsAPixelScrolledArea)
{
    FakeClock clock;
    QScrollArea area;
    auto *content = new QLabel;
    // Larger than the 300 x 200 area in both directions, so there is something to scroll.
    content->setFixedSize(600, 2000);
    area.setWidget(content);
    installRangeBars(&area);
    area.resize(300, 200);
    area.show();
    QApplication::processEvents();
    auto *bar = qobject_cast<RangeBarScrollBar *>(area.verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    // Press and release without a tick of the clock give exactly one step and no repeat.
    pressAt(*bar, QPoint(8, bar->height() - 4));
    releaseAt(*bar, QPoint(8, bar->height() - 4));
    EXPECT_EQ(bar->value(), bar->singleStep());
    // The area scrolls by moving its content up, so the offset is the negative value.
    EXPECT_EQ(content->pos().y(), -bar->singleStep());
}
