// The cover splash: its title, its size around a large cover, its buttons and the fade on the fake clock.
#include "reader/customsplashform.h"
#include "platform/clock/fakeclock.h"
#include "reader/coverpicture.h"
#include "ui/modalresult.h"
#include "ui/zarnpanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

// Shows the splash with plain one-colour covers made here, as only the size of a cover matters to
// these tests. setBook() takes the title, the cover and whether to fade in, and comes before
// show(), where the final size and place are checked. The fade is driven by a fake clock, so no
// test waits for real time.
QImage cover(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture;
}

} // namespace

TEST(CoverSplash, ShowsItsCaptionTitleCreditAndButtons)
{
    TcustomSplashForm splash;
    splash.setBook(QString(), cover(100, 100), false);
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Quillbox eBook"));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.titlePanel()->Caption().isEmpty()) << "an empty title leaves the panel empty";
    EXPECT_EQ(splash.creditLabel()->text(), QStringLiteral("Created with Quillbox Pro"));
    EXPECT_EQ(splash.openButton()->text(), QStringLiteral("&Open..."));
    EXPECT_TRUE(splash.openButton()->isDefault());
    EXPECT_EQ(splash.closeButton()->text(), QStringLiteral("&Close"));
    EXPECT_EQ(splash.minimumSize(), QSize(162, 206));
}

TEST(CoverSplash, TheButtonsCloseWithTheirModalResults)
{
    // Each pass builds a new splash, since a click both sets the result and closes the window.
    const std::pair<bool, int> cases[] = { { true, mrOk }, { false, mrCancel } };
    for (const auto &[open, result] : cases) {
        TcustomSplashForm splash;
        splash.show();
        (open ? splash.openButton() : splash.closeButton())->click();
        EXPECT_EQ(splash.result(), result);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_FALSE(splash.fading()) << "closing stops the timer";
    }
}

TEST(CoverSplash, ALargeCoverSizesTheWindowAroundItAndCentresIt)
{
    TcustomSplashForm splash;
    splash.setBook(QStringLiteral("Book"), cover(800, 600), false);
    splash.show();
    // The width is the cover plus a margin on each side and 2 pixels more. The height adds the
    // title, credit and button bands to the same sum for the cover's height.
    const QSize expected(800 + 2 * TcustomSplashForm::PictureMargin + 2,
        TcustomSplashForm::TitleHeight + TcustomSplashForm::CreditHeight + TcustomSplashForm::ButtonsHeight + 600
            + 2 * TcustomSplashForm::PictureMargin + 2);
    EXPECT_EQ(splash.size(), expected);
    const QSize screen = splash.screen()->size();
    // Half of what the window leaves free goes to the left and above, in whole pixels: a remainder
    // of 101 gives 50.
    EXPECT_EQ(splash.pos(), QPoint((screen.width() - expected.width()) / 2, (screen.height() - expected.height()) / 2));
    EXPECT_GE(splash.pictureView()->width(), 800);
}

TEST(CoverSplash, ANarrowOrSmallCoverKeepsTheDesignedSize)
{
    // One side too small is enough to keep the designed size: the first cover is too narrow, the
    // second too low and the third both. The window grows only for a cover that is large in both
    // directions.
    for (const QSize picture : { QSize(300, 600), QSize(600, 150), QSize(40, 40) }) {
        TcustomSplashForm splash;
        splash.setBook(QStringLiteral("Book"), cover(picture.width(), picture.height()), false);
        splash.show();
        EXPECT_EQ(splash.size(), TcustomSplashForm::DesignedSize) << picture.width() << "x" << picture.height();
    }
}

TEST(CoverSplash, FadeInReachesFullOpacityOnTheClock)
{
    FakeClock clock;
    TcustomSplashForm splash;
    splash.setBook(QStringLiteral("Book"), cover(100, 100), true);
    // The cover is already fully transparent before show(), so it cannot flash up before the first
    // step.
    EXPECT_EQ(splash.pictureView()->masterOpacity(), 0);
    splash.show();
    // One step of the fade takes 50 ms and adds 10 to the opacity.
    clock.tick(50);
    EXPECT_EQ(splash.pictureView()->masterOpacity(), 10);
    // 22 further steps add 220 to the 10 reached before.
    clock.tick(22 * 50);
    EXPECT_EQ(splash.pictureView()->masterOpacity(), 230);
    // Plain steps would give 250 here, but passing 239 sets the opacity to 255.
    clock.tick(2 * 50);
    EXPECT_EQ(splash.pictureView()->masterOpacity(), 255) << "above 239 it becomes opaque";
    // A further step must leave the end value alone and not run past 255.
    clock.tick(50);
    EXPECT_EQ(splash.pictureView()->masterOpacity(), 255);
}

TEST(CoverSplash, WithoutFadeInTheCoverIsOpaqueFromTheStart)
{
    TcustomSplashForm splash;
    splash.setBook(QStringLiteral("Book"), cover(100, 100), false);
    EXPECT_EQ(splash.pictureView()->masterOpacity(), 255);
}

TEST(CoverSplash, ClickingTheCreditOpensTheMakersSiteWhenTheBuildNamesOne)
{
    for (const QString &address : { QStringLiteral("https://maker.test/"), QString() }) {
        SCOPED_TRACE(address.toStdString());
        TcustomSplashForm splash(nullptr, address);
        int clicked = 0;
        // Removes whatever was connected to the signal before, so that a click reaches only the
        // counter and opens no browser. It must come before the connect below, which it would
        // otherwise undo as well.
        QObject::disconnect(&splash, &TcustomSplashForm::makerLinkClicked, nullptr, nullptr);
        QObject::connect(&splash, &TcustomSplashForm::makerLinkClicked, [&] { ++clicked; });
        for (QLabel *label : { splash.creditLabel(), splash.makerLabel() }) {
            // The release alone counts as the click, and it is sent straight to the label, so the
            // splash need not be shown.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(label, &release);
        }
        // Both labels report the click, which makes two with an address and none without.
        EXPECT_EQ(clicked, address.isEmpty() ? 0 : 2);
        // isVisibleTo() tells whether the label would appear with its splash; isVisible() would be
        // false in both cases, as the splash is never shown here.
        EXPECT_EQ(splash.makerLabel()->isVisibleTo(&splash), !address.isEmpty()) << "no placeholder address shows";
        EXPECT_EQ(splash.makerLabel()->text(), address);
    }
}
