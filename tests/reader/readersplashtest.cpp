// The plain reader started as a user starts it, on a real X display: its start-up splash, watched from outside.
#include "reader/splashform.h"
#include "readerprocessenvironment.h"
#include "support/datafilefixtures.h"
#include "support/samplebook.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

constexpr int WatchTimeoutMs = 20000;
const QString MainWindowTitle = QStringLiteral("Splash Watch");

// The ids of the shown windows of that title.
QStringList shownWindows(const QString &title)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
            QStringLiteral("^%1$").arg(title) });
    search.waitForFinished(5000);
    return QString::fromUtf8(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// What a start showed: whether a splash came, how long it was seen, whether the main window came after it, and the
// splash's picture as the screen showed it.
double blackShare(const QImage &image);

struct Watched
{
    bool splashSeen = false;
    qint64 splashMs = 0;
    bool mainWindowSeen = false;
    bool mainWindowDuringSplash = false;
    QImage splashPicture;
};

class ReaderSplashOnX11 : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QProcessEnvironment environment;
    QString book;

    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "the splash is watched on the X display";
        environment = readerProcessEnvironment(folder.path(), QStringLiteral("xcb"));
        ASSERT_FALSE(environment.isEmpty());
        DataFileFixture::Document document = DataFileFixture::sampleDocument("4.0");
        document.cover.clear();
        document.settings = SampleBook::settings(MainWindowTitle.toUtf8());
        book = folder.filePath(QStringLiteral("book.qbe"));
        QFile file(book);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DataFileFixture::dataFile("4.0", document));
    }

    // Starts the plain reader with the book and the parameters and watches its windows until the main window shows.
    Watched start(const QStringList &parameters)
    {
        Watched watched;
        QProcess reader;
        reader.setProcessEnvironment(environment);
        reader.setProcessChannelMode(QProcess::ForwardedChannels);
        reader.start(QStringLiteral(QB_READER), QStringList { book } + parameters);
        EXPECT_TRUE(reader.waitForStarted());
        QElapsedTimer splashClock;
        QDeadlineTimer deadline(WatchTimeoutMs);
        while (!watched.mainWindowSeen && !deadline.hasExpired() && reader.state() == QProcess::Running) {
            // The main window is looked for first: a splash still shown after it was seen was up at the same time,
            // where the other order counts a splash that went between the two looks.
            watched.mainWindowSeen = !shownWindows(MainWindowTitle).isEmpty();
            const QStringList splash = shownWindows(QStringLiteral("Splash"));
            if (!splash.isEmpty()) {
                if (!watched.splashSeen) {
                    watched.splashSeen = true;
                    splashClock.start();
                }
                // Grabbed again while it stays black: a loaded machine may map the window before it paints it.
                if (watched.splashPicture.isNull() || blackShare(watched.splashPicture) >= 0.5)
                    watched.splashPicture
                        = QGuiApplication::primaryScreen()->grabWindow(splash.first().toULongLong()).toImage();
                watched.mainWindowDuringSplash = watched.mainWindowDuringSplash || watched.mainWindowSeen;
            } else if (watched.splashSeen && watched.splashMs == 0) {
                watched.splashMs = splashClock.elapsed();
            }
            QThread::msleep(20);
        }
        reader.kill();
        reader.waitForFinished(10000);
        return watched;
    }
};

// The share of the picture's pixels that are nearly black.
double blackShare(const QImage &image)
{
    qint64 black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += qGray(image.pixel(x, y)) < 16;
    return image.isNull() ? 1.0 : double(black) / (double(image.width()) * image.height());
}

} // namespace

TEST_F(ReaderSplashOnX11, ThePlainReaderShowsItsSplashForASecondBeforeItsWindowUnlessToldNotTo)
{
    const struct
    {
        const char *name;
        QStringList parameters;
        bool splash;
    } starts[] = {
        { "plain start", {}, true },
        { "-nosplash", { QStringLiteral("-nosplash") }, false },
        { "-nosplash after another parameter", { QStringLiteral("-canexe"), QStringLiteral("-nosplash") }, false },
        { "the word in capitals is not the switch", { QStringLiteral("-NOSPLASH") }, true },
    };
    for (const auto &s : starts) {
        SCOPED_TRACE(s.name);
        const Watched watched = start(s.parameters);
        EXPECT_TRUE(watched.mainWindowSeen);
        EXPECT_EQ(watched.splashSeen, s.splash);
        if (!s.splash)
            continue;
        // Timed from the first look that finds it to the first that finds it gone: the splash stays up a second
        // from its showing, give or take the time between two looks on a loaded machine.
        EXPECT_GE(watched.splashMs, 850);
        EXPECT_FALSE(watched.mainWindowDuringSplash) << "the window shows once the splash is gone";
        EXPECT_EQ(watched.splashPicture.size(), QSize(329, 421));
        EXPECT_LT(blackShare(watched.splashPicture), 0.5) << "the splash shows its picture, not a black box";
    }
}

TEST_F(ReaderSplashOnX11, TheSplashCountsAsShownOnceItsPictureIsOnTheScreen)
{
    // A window manager puts the window on the screen a while after it was asked to; the splash's second starts only
    // once the screen shows its picture, not over a black box or nothing.
    TSplashForm splash;
    splash.showNow();
    const QPoint at = splash.mapToGlobal(QPoint(0, 0));
    const QImage seen
        = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), splash.width(), splash.height()).toImage();
    EXPECT_TRUE(splash.windowHandle()->isExposed());
    EXPECT_LT(blackShare(seen), 0.5);
    splash.close();
}
