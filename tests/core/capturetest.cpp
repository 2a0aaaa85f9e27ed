// Screen-area capture: the marching ants, the capture form's drag over a frozen picture, and a whole capture on
// an X display over windows of known colours.
#include "core/capture/asgscreencapture.h"
#include "core/capture/capturerectform.h"
#include "core/capture/marchingants.h"
#include "platform/clock/clocktimer.h"
#include "platform/clock/fakeclock.h"
#include "support/eventwaiting.h"
#include "support/testoutput.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Checks screen-area capture at three levels: the border pattern as plain data, the drag form over
// a picture held in memory, and CaptureRect as a whole. The drag helper sends mouse events
// straight to a form, and the whole-capture test calls it from the formShown callback, so no run
// waits for a user. Two tests split on canGrabScreen: one runs only where the screen can be
// grabbed and the other only where it cannot, so a run skips one of them.
TEST(MarchingAnts, FiveWhiteThreeRedEveryEightPixels)
{
    const auto pixels = MarchingAnts::border(QRect(0, 0, 16, 1), MarchingAnts::PatternStart);
    QString colours;
    for (std::size_t i = 0; i < 16; ++i)
        colours += pixels[i].color == MarchingAnts::White ? QLatin1Char('w') : QLatin1Char('r');
    // From 128: 1, 2, 4, 8, 16 are white, 32, 64, 128 red, then 1 again.
    EXPECT_EQ(colours, QStringLiteral("wwwwwrrrwwwwwrrr"));
}

// Each step divides the start by four: 128 gives 32, then 8. The next would be 2, which is below
// 4, so the pattern is back at 128 and repeats every three steps.
TEST(MarchingAnts, TheStartShiftsByTwoAndWrapsBelowFour)
{
    std::vector<int> starts;
    quint8 start = MarchingAnts::PatternStart;
    for (int i = 0; i < 5; ++i)
        starts.push_back(start = MarchingAnts::nextStart(start));
    EXPECT_EQ(starts, (std::vector<int> { 32, 8, 128, 32, 8 }));
}

// Each side lists both of its end pixels, so every corner appears twice: a 3 by 2 rectangle gives
// 3 + 2 + 3 + 2 = 10 entries.
TEST(MarchingAnts, TheBorderRunsClockwiseFromTheTopLeft)
{
    const auto pixels = MarchingAnts::border(QRect(10, 20, 3, 2), MarchingAnts::PatternStart);
    std::vector<QPoint> points;
    for (const auto &pixel : pixels)
        points.push_back(pixel.point);
    EXPECT_EQ(points,
        (std::vector<QPoint> { { 10, 20 }, { 11, 20 }, { 12, 20 }, { 12, 20 }, { 12, 21 }, { 12, 21 }, { 11, 21 },
            { 10, 21 }, { 10, 21 }, { 10, 20 } }));
}

// The green block covers x 50 to 89 and y 20 to 49, so a crop around it that is one pixel off
// picks up blue and fails the comparison.
QImage knownColours()
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter painter(&picture);
    painter.fillRect(QRect(50, 20, 40, 30), Qt::green);
    return picture;
}

// sendEvent delivers each event before it returns, so the form has handled the whole drag when
// this ends. The move names no changed button but keeps the left one among those held, which is
// how Qt describes a drag.
void drag(QWidget &form, QPoint from, QPoint to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, form.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&form, &press);
    QMouseEvent move(QEvent::MouseMove, to, form.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&form, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, form.mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&form, &release);
}

TEST(CaptureRectForm, DraggedAreasComeFromTheFrozenPicture)
{
    // The end point is not part of the area: from 50, 20 to 90, 50 gives 40 by 30, not 41 by 31.
    const struct
    {
        QPoint from, to;
        QSize size;
    } cases[] = {
        { { 50, 20 }, { 90, 50 }, { 40, 30 } },
        { { 90, 50 }, { 50, 20 }, { 40, 30 } }, // bottom-right to top-left gives the same area
        { { 60, 30 }, { 61, 35 }, { 1, 5 } }, { { 60, 30 }, { 60, 30 }, { 0, 0 } }, // a click
    };
    for (const auto &entry : cases) {
        TCaptureRectForm form(knownColours());
        drag(form, entry.from, entry.to);
        EXPECT_EQ(form.result().size(), entry.size);
        EXPECT_EQ(form.result().isNull(), entry.size.isEmpty());
        if (!entry.size.isEmpty()) {
            // The smaller x and the smaller y give the corner whichever way the drag went: 90, 50
            // to 50, 20 still starts at 50, 20.
            const QPoint topLeft(std::min(entry.from.x(), entry.to.x()), std::min(entry.from.y(), entry.to.y()));
            EXPECT_EQ(form.result(), knownColours().copy(QRect(topLeft, entry.size)));
        }
    }
}

TEST(CaptureRectForm, HintsReadWidthByHeightAndTheAntsMove)
{
    FakeClock clock;
    TCaptureRectForm form(knownColours());
    form.resize(200, 100);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&form, &press);
    // After the press alone the numbers equal the pointer position, not a size of zero. After the
    // move they are the distance dragged: 110 - 10 by 40 - 10.
    EXPECT_EQ(form.hint(), QStringLiteral("10 x 10 pixels"));
    QMouseEvent move(QEvent::MouseMove, QPointF(110, 40), QPointF(110, 40), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&form, &move);
    EXPECT_EQ(form.hint(), QStringLiteral("100 x 30 pixels"));
    form.Timer1->start();
    clock.tick(100);
    EXPECT_EQ(form.patternStart(), 32);
    // The first tick of 100 made one step, from 128 to 32. These 200 make two more, to 8 and back
    // to 128, so the picture grabbed below shows the pattern in its starting phase.
    clock.tick(200);
    EXPECT_EQ(form.patternStart(), 128);
    const QImage shown = form.grab().toImage();
    shown.save(testOutputPath(QStringLiteral("capture-form.png")));
    // The corner is drawn again by the left side; the top runs five white, three red from its second pixel on.
    EXPECT_EQ(QColor(shown.pixel(11, 10)), MarchingAnts::White);
    EXPECT_EQ(QColor(shown.pixel(14, 10)), MarchingAnts::White);
    // Counted from the corner at x 10, white reaches x 14 and red covers 15 to 17, so the checks
    // sit on both sides of the colour change.
    EXPECT_EQ(QColor(shown.pixel(15, 10)), MarchingAnts::Red);
    EXPECT_EQ(QColor(shown.pixel(17, 10)), MarchingAnts::Red);
    // Both this point and the next lie inside the dragged area, where the picture must show with
    // its own colours.
    EXPECT_EQ(QColor(shown.pixel(30, 30)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shown.pixel(60, 25)), QColor(Qt::green));
}

TEST(ScreenCapture, WithoutAnXDisplayItSaysSoAndCapturesNothing)
{
    if (TASGScreenCapture::canGrabScreen())
        GTEST_SKIP() << "running on X11";
    TASGScreenCapture capture;
    QStringList messages;
    capture.showMessage = [&messages](const QString &message) { messages << message; };
    EXPECT_FALSE(capture.CaptureRect().has_value());
    EXPECT_EQ(messages, QStringList { TASGScreenCapture::cannotGrabText() });
}

// A whole capture against the X server: a window of known colours stays visible (Minimize off) and is grabbed.
TEST(ScreenCapture, X11DragOverKnownColoursCapturesThem)
{
    if (!TASGScreenCapture::canGrabScreen())
        GTEST_SKIP() << "needs an X display";
    QWidget colours;
    colours.setWindowFlags(Qt::FramelessWindowHint);
    colours.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 200, 0));
    colours.setPalette(palette);
    colours.setGeometry(100, 100, 120, 80);
    colours.show();
    processEventsUntil([&colours] { return colours.windowHandle()->isExposed(); });
    // The condition is never true, so this waits out the full 300. An exposed window has only been
    // told that it may paint; its colours may not be on the screen yet.
    processEventsUntil([] { return false; }, 300);

    // Points are in screen coordinates, and both drags stay within the window, which covers x 100
    // to 219 and y 100 to 179.
    const struct
    {
        QPoint from, to;
        bool cancel;
        bool expectCapture, onClipboard;
    } cases[] = {
        { { 110, 110 }, { 150, 140 }, false, true, true },
        { { 120, 120 }, { 121, 125 }, false, true, false }, // 1 x 5 stays off the clipboard
        { {}, {}, true, false, false },
    };
    for (const auto &entry : cases) {
        // The first case leaves an image on the clipboard. Putting text there before each round
        // keeps that image from counting in the later cases, which expect none.
        QApplication::clipboard()->setText(QStringLiteral("held before"));
        TASGScreenCapture capture;
        capture.Minimize = false;
        capture.Delay = 0;
        // Runs while CaptureRect is still waiting on its form, so the drag or the cancel here is
        // what lets that call return. The form takes its own coordinates, hence the mapping from
        // the screen.
        capture.formShown = [&entry](TCaptureRectForm &form) {
            if (entry.cancel)
                form.reject();
            else
                drag(form, form.mapFromGlobal(entry.from), form.mapFromGlobal(entry.to));
        };
        const auto result = capture.CaptureRect();
        ASSERT_EQ(result.has_value(), entry.expectCapture);
        if (result) {
            EXPECT_EQ(result->onClipboard, entry.onClipboard);
            EXPECT_EQ(QColor(result->picture.pixel(0, 0)), QColor(0, 200, 0));
        }
        EXPECT_EQ(QApplication::clipboard()->mimeData()->hasImage(), entry.onClipboard);
    }
}

} // namespace
