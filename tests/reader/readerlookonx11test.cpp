// The reader as a user sees it on a real X display (make test runs these on Xvfb): the menu bar before any menu
// was opened, a missing file's message, a protected item after Cancel, the auto-scroll menu and full screen, each also
// kept as a screenshot.
#include "document/passwordscrambler.h"
#include "platform/graphics/color.h"
#include "reader/pagenotice.h"
#include "readerwindowfixture.h"
#include "support/eventwaiting.h"
#include "support/samplebook.h"
#include "support/testoutput.h"
#include "ui/controlsbuild.h"
#include "ui/tbxzarngraytheme.h"
#include "ui/themecolors.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <memory>

namespace fx = DataFileFixture;

namespace {

class ReaderLookOnX11 : public ReaderWindowFixture
{
protected:
    // The base is set up first, so its state is complete even when the test is skipped. Skipping
    // here keeps the test's body from running on other platforms, such as offscreen.
    void SetUp() override
    {
        ReaderWindowFixture::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "these look at the reader on the X display";
    }

    // Up to ten rounds of at most 20 ms each, about 200 ms in all. Several rounds are needed
    // because one round's events can cause others, such as repaints and answers from the X server.
    static void settle()
    {
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // grab renders the widget itself, so the window frame and separate windows such as popup menus
    // are not in the picture.
    static void save(QWidget &widget, const char *name)
    {
        const QString path = testOutputPath(QString::fromLatin1(name));
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }
    // The darkest grey of the pixels, 0 black to 255 white.
    static int darkest(const QImage &image)
    {
        // Starts from white, so an image without pixels gives 255.
        int found = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found = std::min(found, qGray(image.pixel(x, y)));
        return found;
    }
};

} // namespace

TEST_F(ReaderLookOnX11, TheMenuBarIsPaintedActiveBeforeAnyMenuWasOpened)
{
    // Declared before the window and so destroyed after it; setStyle does not take ownership of
    // the style.
    std::unique_ptr<QStyle> theme(createToolbarTheme(QString::fromLatin1(TTBXZarnGrayTheme::Name)));
    fx::Document book = SampleBook::travelJournal(ScramblePassword(QByteArray("secret")));
    book.cover.clear();
    auto window = openBook(book);
    window->tbMainMenu->setStyle(theme.get());
    window->show();
    // The labels are to be judged in an active window, so up to three seconds are allowed for the
    // activation.
    EXPECT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == window.get(); }, 3000));
    settle();
    save(*window, "reader-menu-bar-at-start.png");
    const int grey = qGray(colorToQColor(static_cast<TColor>(ThemeColors.GrayText)).rgb());
    // The darkest pixel must be more than 40 below the grey of disabled text. If that grey were
    // 128, a label would need a pixel of 87 or darker.
    EXPECT_LT(darkest(window->tbMainMenu->grab().toImage()), grey - 40) << "the labels are painted grey";
    // The menu bar goes back to the application's style before the theme is deleted at the end of
    // the test.
    window->tbMainMenu->setStyle(nullptr);
}

TEST_F(ReaderLookOnX11, AMissingFilesMessage)
{
    // The real message box, photographed and closed once it is up.
    QString shown;
    // A modal box runs its own event loop and holds up the code that opened it, so a timer firing
    // inside that loop has to find the box and close it.
    QTimer photographer;
    QObject::connect(&photographer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Until a dialog is really visible the tick does nothing, and the next one tries again 50
        // ms later.
        if (!box || !box->isVisible())
            return;
        settle();
        save(*box, "reader-missing-file.png");
        shown = box->windowTitle();
        // Closing the box ends its event loop, which lets the wait below return.
        box->done(QDialog::Accepted);
    });
    photographer.start(50);
    TMainReaderForm window({ folder.filePath(QStringLiteral("missing.qbx")) }, plainProgram());
    // The message waits for the window to be up, so it is seen over the empty reader.
    window.show();
    EXPECT_TRUE(processEventsUntil([&] { return !shown.isNull(); }, 5000)) << "no message was shown";
    photographer.stop();
}

TEST_F(ReaderLookOnX11, AProtectedItemAfterCancel)
{
    fx::Document book = SampleBook::travelJournal(ScramblePassword(QByteArray("secret")));
    book.cover.clear();
    // The single empty answer stands for Cancel at the password question, so the locked note must
    // show the panel for protected items instead of its text.
    auto window = openBook(book, "4.0", { std::nullopt });
    window->resize(760, 520);
    window->show();
    settle();
    focusItem(*window, SampleBook::LockedNoteId);
    settle();
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelProtected);
    save(*window, "reader-protected-item-after-cancel.png");
}

TEST_F(ReaderLookOnX11, TheAutoScrollMenuAndFullScreen)
{
    fx::Document book = SampleBook::travelJournal(ScramblePassword(QByteArray("secret")));
    book.cover.clear();
    auto window = openBook(book);
    window->show();
    EXPECT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == window.get(); }, 3000));
    window->StartAutoScroll(TReaderAutoScroll::Medium);
    // popup returns at once, unlike exec, so the test can go on while the menu is open.
    window->AutoScrollMenu->popup(window->mapToGlobal(QPoint(window->width() / 2, window->height() / 3)));
    settle();
    EXPECT_TRUE(window->AutoScrollMenu->isVisible());
    // The menu is a window of its own, so the whole screen is photographed rather than the reader.
    EXPECT_TRUE(window->screen()->grabWindow(0).save(testOutputPath(QStringLiteral("reader-auto-scroll-menu.png"))));
    // The menu is closed and the scrolling stopped before full screen, so that neither disturbs
    // the next picture.
    window->AutoScrollMenu->close();
    window->StopScrolling();

    window->command(QStringLiteral("actFullScreen"))->trigger();
    settle();
    EXPECT_EQ(window->geometry().size(), window->screen()->geometry().size());
    save(*window, "reader-full-screen.png");
    window->command(QStringLiteral("actNormalWindow"))->trigger();
    settle();
    // Narrower than the screen again, which shows that full screen was really left.
    EXPECT_LT(window->width(), window->screen()->geometry().width());
}

TEST_F(ReaderLookOnX11, TheWindowInThreeThemeColours)
{
    const std::pair<TColor, const char *> looks[] = {
        { 0xF5E6D6, "reader-theme-default-x11.png" },
        { 0x303030, "reader-theme-dark-x11.png" },
        { clBtnFace, "reader-theme-system-x11.png" },
    };
    // This setting does not belong to the window, so it is made before the window is built and put
    // back at the end for the tests that follow.
    SetControlsBuild(TControlsBuild::Reader);
    fx::Document book = SampleBook::travelJournal(QByteArray());
    book.cover.clear();
    auto window = openBook(book);
    window->resize(1000, 700);
    // Placed near the corner so that there is room for the window and its frame, since the picture
    // is cut from the screen.
    window->move(20, 20);
    window->show();
    // One window goes through the colours in turn, so switching from one theme to the next is
    // covered too.
    for (const auto &[base, picture] : looks) {
        window->ChooseTheme(base);
        settle();
        const QPixmap screen = window->screen()->grabWindow(0);
        // frameGeometry includes the title bar and borders, which a grab of the widget would leave
        // out.
        EXPECT_TRUE(screen.copy(window->frameGeometry()).save(testOutputPath(QString::fromLatin1(picture))));
    }
    SetControlsBuild(TControlsBuild::Editor);
}

