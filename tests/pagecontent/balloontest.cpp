// The balloon tip window: its layout, placement on the desktop, icon, timer, focus and the two builds.
#include "pagecontent/balloon/balloon.h"
#include "platform/clock/fakeclock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

namespace {

// Shows balloons at chosen screen points and checks where they land, how they look and when they
// go away. The arguments of ShowBalloon run x, y, title, text, kind, seconds and tail, where tail
// 0 is bottom right, 1 bottom left and 3 top left. Placement tests measure against the primary
// screen's available area, and timing tests move a fake clock instead of waiting. The editor and
// reader builds are passed to the constructor and differ in ampersands and width.
QRect desktop()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST(Balloon, BottomTailsSitTheirTipOnThePoint)
{
    TBalloon balloon;
    // The centre leaves room on every side, so the shift that keeps balloons on the desktop does
    // not disturb the exact positions expected here.
    const QPoint tip = desktop().center();
    balloon.ShowBalloon(tip.x(), tip.y(), QStringLiteral("Title"), QStringLiteral("Some text"), 0, 0, 1);
    // The tail's tip sits 20 pixels in from the side and on the bottom edge. For a point at (500,
    // 400) and a balloon 80 high, the window starts at (480, 320).
    EXPECT_EQ(balloon.pos(), QPoint(tip.x() - 20, tip.y() - balloon.height())) << "bottom left";
    balloon.ShowBalloon(tip.x(), tip.y(), QStringLiteral("Title"), QStringLiteral("Some text"), 0, 0, 0);
    EXPECT_EQ(balloon.pos(), QPoint(tip.x() - balloon.width() + 20, tip.y() - balloon.height())) << "bottom right";
    balloon.ShowBalloon(tip.x(), tip.y(), QStringLiteral("Title"), QStringLiteral("Some text"), 0, 0, 3);
    EXPECT_EQ(balloon.pos(), QPoint(tip.x() - 20, tip.y() - 2)) << "top left";
}

TEST(Balloon, ABalloonAtTheDesktopsCornerIsMovedOntoIt)
{
    TBalloon balloon;
    const QRect area = desktop();
    // A bottom right tail puts the body up and to the left of its point, which at the top left
    // corner is almost wholly off the desktop. The second call tries the opposite corner with the
    // opposite tail.
    balloon.ShowBalloon(area.left(), area.top(), QStringLiteral("Corner"), QStringLiteral("text"), 0, 0, 0);
    EXPECT_TRUE(area.contains(balloon.frameGeometry())) << "the tail then no longer points at the point";
    balloon.ShowBalloon(area.right(), area.bottom(), QStringLiteral("Corner"), QStringLiteral("text"), 0, 0, 3);
    EXPECT_TRUE(area.contains(balloon.frameGeometry()));
}

TEST(Balloon, TheKindChoosesTheIcon)
{
    // 7 and -1 lie outside the known kinds 0 to 2 and fall back to the information icon.
    const std::pair<int, const char *> kinds[]
        = { { 0, "INFO" }, { 1, "ERROR" }, { 2, "WARNING" }, { 7, "INFO" }, { -1, "INFO" } };
    TBalloon balloon;
    for (const auto &[kind, name] : kinds) {
        balloon.ShowBalloon(100, 100, QStringLiteral("T"), QStringLiteral("x"), kind, 0, 0);
        EXPECT_EQ(balloon.iconName(), QString::fromLatin1(name)) << kind;
    }
}

TEST(Balloon, ItStaysForItsSecondsOrUntilClicked)
{
    FakeClock clock;
    TBalloon balloon;
    balloon.ShowBalloon(200, 200, QStringLiteral("T"), QStringLiteral("x"), 0, 3, 0);
    // Three seconds are 3000 ms, so the two ticks test both sides of the limit: still visible at
    // 2999, hidden at 3000.
    clock.tick(2999);
    EXPECT_TRUE(balloon.isVisible());
    clock.tick(1);
    EXPECT_FALSE(balloon.isVisible());

    balloon.ShowBalloon(200, 200, QStringLiteral("T"), QStringLiteral("x"), 0, 0, 0);
    clock.tick(3600 * 1000);
    EXPECT_TRUE(balloon.isVisible()) << "0 seconds: until clicked";
    // The press alone closes the balloon; no release is sent.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), balloon.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&balloon, &press);
    EXPECT_FALSE(balloon.isVisible());
}

TEST(Balloon, ShowingAgainRestartsTheTimer)
{
    FakeClock clock;
    TBalloon balloon;
    balloon.ShowBalloon(200, 200, QStringLiteral("T"), QStringLiteral("x"), 0, 2, 0);
    clock.tick(1500);
    balloon.ShowBalloon(200, 200, QStringLiteral("T"), QStringLiteral("longer text"), 0, 2, 0);
    // Now 3000 ms have passed since the first call, beyond its 2000 ms, but only 1500 since the
    // second. A timer left over from the first call would have hidden the balloon.
    clock.tick(1500);
    EXPECT_TRUE(balloon.isVisible());
    EXPECT_EQ(balloon.shownText(), QStringLiteral("longer text"));
}

TEST(Balloon, ItNeverTakesTheFocus)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    TBalloon balloon;
    balloon.ShowBalloon(100, 100, QStringLiteral("T"), QStringLiteral("x"), 0, 0, 0);
    // focusWidget() only reports focus inside this application, so the flag and attribute that
    // keep the window system from activating the balloon are checked as well.
    EXPECT_TRUE(balloon.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(balloon.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

// The editor build treats & as a shortcut mark: a single one disappears and a doubled one becomes
// one, so "a&b" shows as "ab". The reader build shows the text as given.
TEST(Balloon, TheBuildsShowAmpersandsTheirOwnWay)
{
    TBalloon editor(nullptr, BalloonBuild::editor());
    editor.ShowBalloon(100, 100, QStringLiteral("&Save && go"), QStringLiteral("a&b"), 0, 0, 0);
    EXPECT_EQ(editor.shownTitle(), QStringLiteral("Save & go"));
    EXPECT_EQ(editor.shownText(), QStringLiteral("ab"));

    TBalloon reader(nullptr, BalloonBuild::reader());
    reader.ShowBalloon(100, 100, QStringLiteral("&Save && go"), QStringLiteral("a&b"), 0, 0, 0);
    EXPECT_EQ(reader.shownTitle(), QStringLiteral("&Save && go"));
    EXPECT_EQ(reader.shownText(), QStringLiteral("a&b"));
}

// The limits apply to the text label, not the window. With 10 pixels to its left and 20 to its
// right, the whole balloon is between 230 and 480 wide.
TEST(Balloon, TheReadersBuildKeepsItsTextBetween200And450PixelsWide)
{
    TBalloon reader(nullptr, BalloonBuild::reader());
    reader.ShowBalloon(400, 400, QStringLiteral("T"), QStringLiteral("x"), 0, 0, 1);
    EXPECT_EQ(reader.width(), 10 + 200 + 20) << "text label at 10, at least 200 wide, 20 right of it";
    reader.ShowBalloon(400, 400, QStringLiteral("T"), QString(300, u'w') + QStringLiteral(" end"), 0, 0, 1);
    EXPECT_EQ(reader.width(), 10 + 450 + 20);

    // Between the two the text takes its own width, on one line.
    reader.ShowBalloon(400, 400, QStringLiteral("T"), QStringLiteral("x"), 0, 0, 1);
    // The height with a one-letter text serves as the measure of a single line; an equal height
    // later proves that the longer text did not wrap.
    const int oneLine = reader.height();
    const QString line = QStringLiteral("A line of text well over two hundred pixels wide");
    reader.ShowBalloon(400, 400, QStringLiteral("T"), line, 0, 0, 1);
    EXPECT_EQ(reader.height(), oneLine);
    EXPECT_GT(reader.width(), 10 + 200 + 20);
    EXPECT_LT(reader.width(), 10 + 450 + 20);

    // Constructed without a build, so this also checks that the default has no minimum width of
    // 200.
    TBalloon editor;
    editor.ShowBalloon(400, 400, QStringLiteral("T"), QStringLiteral("x"), 0, 0, 1);
    EXPECT_LT(editor.width(), 100) << "the editor's build fits its labels";
}

TEST(Balloon, TheOutlineIsTheBodyWithItsTail)
{
    TBalloon balloon;
    balloon.ShowBalloon(400, 400, QStringLiteral("Title"), QStringLiteral("text"), 0, 0, 1);
    const int h = balloon.height();
    // With tail 1 the tip is near x = 20 on the bottom edge. At the same height the right side
    // must be empty, since the body ends above the tail.
    EXPECT_TRUE(balloon.outline().contains(QPointF(21, h - 2))) << "the tail's tip band";
    EXPECT_FALSE(balloon.outline().contains(QPointF(balloon.width() - 5, h - 2))) << "no tail at the right";
    EXPECT_TRUE(balloon.outline().contains(QPointF(balloon.width() / 2.0, 5)));
}
