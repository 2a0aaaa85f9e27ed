// The outline's range bar worked with the real mouse in the editor window: an arrow held down steps at once, again
// after 600 ms and then every 100 ms; the track held down pages until the handle reaches the pointer; the pointer
// over an arrow makes it the hovered part until it leaves the bar; the wheel turned over the bar scrolls the rows.
// The note's bar, while the page covers the whole note, is one track of full length.
#include "editor/note/notepage.h"
#include "editor/outline/outlinetreeview.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richviewedit.h"
#include "support/eventwaiting.h"
#include "themededitorwindow.h"
#include "ui/pixelsampling.h"
#include "ui/rangebarscrollbar.h"
#include "ui/zarnscrollablecontrol.h"

#include <QTest>
#include <QWheelEvent>

namespace {

class OutlineRangeBarWindow : public ThemedEditorWindow
{
protected:
    RangeBarScrollBar *bar = nullptr;
    QTreeView *outline = nullptr;

    void SetUp() override
    {
        TMainEditor &window = startWith(0x303030, notes(150));
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        outline = window.vst();
        bar = qobject_cast<RangeBarScrollBar *>(outline->verticalScrollBar());
        ASSERT_NE(bar, nullptr);
        // The docks settle their widths in a later layout pass; the bar shows once the outline has its height.
        ASSERT_TRUE(processEventsUntil([this] { return bar->isVisible(); }, 2000));
        ASSERT_GT(bar->maximum(), 10 * TzarnScrollableControl::ArrowStepPixels);
    }

    QPoint zoneCentre(TRBHitZone zone) const
    {
        const int frame = bar->core().FrameWidth();
        return bar->core().ZoneRect(zone).center() + QPoint(frame, frame);
    }
};

class NoteRangeBarWindow : public ThemedEditorWindow
{
};

// Counts the pixels of the picture's rectangle that are not of the colour.
int pixelsOtherThan(const QImage &image, const QRect &area, const QColor &colour)
{
    int others = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            others += pixelIs(image, { x, y }, colour) ? 0 : 1;
    return others;
}

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

TEST_F(OutlineRangeBarWindow, AnArrowHeldDownStepsAtOnceAgainAfter600MsThenEvery100Ms)
{
    constexpr int step = TzarnScrollableControl::ArrowStepPixels;
    FakeClock clock;
    const QPoint arrow = zoneCentre(hzNextButton);
    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(bar->value(), step) << "the press steps at once";
    clock.tick(599);
    EXPECT_EQ(bar->value(), step) << "no repeat before 600 ms";
    clock.tick(1);
    EXPECT_EQ(bar->value(), 2 * step);
    clock.tick(99);
    EXPECT_EQ(bar->value(), 2 * step);
    clock.tick(1);
    EXPECT_EQ(bar->value(), 3 * step);
    clock.tick(300);
    EXPECT_EQ(bar->value(), 6 * step);
    EXPECT_EQ(outline->visualRect(outline->model()->index(0, 0)).top(), -6 * step) << "the rows follow the bar";
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
    clock.tick(1000);
    EXPECT_EQ(bar->value(), 6 * step) << "the repeat ends with the release";

    // The previous arrow held until the top: the bar stops there.
    QTest::mousePress(bar, Qt::LeftButton, {}, zoneCentre(hzPrevButton));
    clock.tick(600 + 100 * 10);
    EXPECT_EQ(bar->value(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, zoneCentre(hzPrevButton));
}

TEST_F(OutlineRangeBarWindow, TheTrackHeldDownPagesUntilTheHandleReachesThePointer)
{
    FakeClock clock;
    const QRect track = bar->core().ZoneRect(hzNextTrack);
    const int frame = bar->core().FrameWidth();
    // A point two thirds down the track below the handle.
    const QPoint held(track.center().x() + frame, track.top() + track.height() * 2 / 3 + frame);
    QTest::mousePress(bar, Qt::LeftButton, {}, held);
    const int page = outline->viewport()->height();
    EXPECT_EQ(bar->value(), page) << "a page at once";
    clock.tick(600 + 100 * 40);
    const int reached = bar->value();
    EXPECT_GT(reached, page) << "the repeat pages on";
    EXPECT_LT(reached, bar->maximum()) << "and stops where the handle meets the pointer";
    EXPECT_NE(bar->core().ZoneAt(held - QPoint(frame, frame)), hzNextTrack) << "the handle has reached the pointer";
    QTest::mouseRelease(bar, Qt::LeftButton, {}, held);
    clock.tick(1000);
    EXPECT_EQ(bar->value(), reached);
}

TEST_F(OutlineRangeBarWindow, ThePointerOverAnArrowRepaintsItAsHoveredUntilItLeavesTheBar)
{
    FakeClock clock;
    PaintCounter counter;
    bar->installEventFilter(&counter);
    QTest::mouseMove(outline->viewport(), QPoint(20, 20));
    ASSERT_EQ(bar->core().hoveredZone(), hzNone);
    const int paintsBefore = counter.paints;
    QTest::mouseMove(bar, zoneCentre(hzNextButton));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->core().hoveredZone(), hzNextButton);
    EXPECT_GT(counter.paints, paintsBefore) << "the arrow is painted again";
    clock.tick(150 * 3);
    EXPECT_EQ(bar->core().hoveredZone(), hzNextButton) << "the watch keeps it while the pointer stays";
    QTest::mouseMove(bar, zoneCentre(hzHandle));
    EXPECT_EQ(bar->core().hoveredZone(), hzHandle);
    QTest::mouseMove(outline->viewport(), QPoint(20, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->core().hoveredZone(), hzNone) << "leaving the bar ends the hover";
    bar->removeEventFilter(&counter);
}

TEST_F(OutlineRangeBarWindow, TheWheelTurnedOverTheBarScrollsTheRowsBothWays)
{
    QTest::mouseMove(bar, zoneCentre(hzNextTrack));
    const auto turn = [this](int delta) {
        const QPointF at = zoneCentre(hzNextTrack);
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        QCoreApplication::processEvents();
    };
    turn(-120); // towards the user
    const int down = bar->value();
    EXPECT_GT(down, 0);
    EXPECT_EQ(outline->visualRect(outline->model()->index(0, 0)).top(), -down) << "the rows follow";
    turn(-120);
    EXPECT_EQ(bar->value(), 2 * down) << "each notch as far";
    turn(240);
    EXPECT_EQ(bar->value(), 0);
}

// A note shorter than its page: its bar shows one track of the full length in the bar's colour, no handle and
// engraved arrows, and a press on the track moves nothing. Once the lines typed into the note make it longer than
// the page, the handle shows in its outline over a shorter stretch of the track.
TEST_F(NoteRangeBarWindow, ANoteShorterThanItsPageShowsOneTrackOfFullLengthUntilTypingMakesItLonger)
{
    for (const TColor base : { TColor(0xE0D0C8), TColor(0x303030) }) {
        SCOPED_TRACE(base);
        TMainEditor &window = startShowingNote(base);
        QAbstractScrollArea &note = *window.notePage()->rve();
        auto *bar = qobject_cast<RangeBarScrollBar *>(note.verticalScrollBar());
        ASSERT_NE(bar, nullptr);
        // The note shows once its row of the outline is clicked; a click in its text puts the caret there.
        QTreeView &outline = *window.vst();
        QTest::mouseClick(
            outline.viewport(), Qt::LeftButton, {}, outline.visualRect(outline.model()->index(0, 0)).center());
        ASSERT_TRUE(processEventsUntil([&note] { return note.isVisible(); }, 2000));
        QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(30, 10));
        ASSERT_TRUE(processEventsUntil([bar] { return bar->isVisible(); }, 2000));
        const RangeBarCore &core = bar->core();
        ASSERT_LE(core.Range(), core.effectiveWindow()) << "the page covers the whole note";
        EXPECT_EQ(core.HandleRect(), core.TrackArea()) << "the handle's place is the whole track";
        const QPoint frame(core.FrameWidth(), core.FrameWidth());
        const QRect track = core.TrackArea().translated(frame);
        const QRect arrows[]
            = { core.ZoneRect(hzPrevButton).translated(frame), core.ZoneRect(hzNextButton).translated(frame) };
        const QColor face = entry(ThemeColors.BtnFace), hilite = entry(ThemeColors.BtnHighlight);
        const QColor shadow = entry(ThemeColors.BtnShadow);

        QImage image = bar->grab().toImage();
        EXPECT_EQ(pixelsOtherThan(image, track, face), 0) << "the track is the bar's colour from end to end";
        for (const QRect &arrow : arrows) {
            const int raised = arrow.width() * arrow.height() - pixelsOtherThan(image, arrow, hilite);
            EXPECT_GT(raised, 0) << "the engraved arrow's light edge";
            EXPECT_EQ(pixelsOtherThan(image, arrow, face), raised) << "the rest of the button is the face";
        }
        QTest::mouseClick(bar, Qt::LeftButton, {}, track.center());
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrows[1].center());
        EXPECT_EQ(bar->value(), 0) << "nothing to scroll";

        QWidget *typing = QApplication::focusWidget();
        ASSERT_NE(typing, nullptr);
        ASSERT_TRUE(typing == &note || note.isAncestorOf(typing)) << "the click put the caret in the note";
        for (int line = 0; line < 200 && core.Range() <= core.effectiveWindow(); ++line) {
            QTest::keyClick(typing, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        ASSERT_GT(core.Range(), core.effectiveWindow()) << "the note has outgrown its page";
        image = bar->grab().toImage();
        const QRect handle = core.HandleRect().translated(frame);
        EXPECT_LT(handle.height(), track.height());
        EXPECT_TRUE(pixelIs(image, { handle.left(), handle.center().y() }, shadow)) << "the handle's outline";
        EXPECT_GT(pixelsOtherThan(image, track, face), 0) << "the track is drawn as an enabled one";
    }
}
