// The reader's window as it first opens: its size, its least size, the navigator's width, the logo bar beside the
// main toolbar, the splitter dragged with the mouse, and the place it opens at again.
#include "desktopwindows.h"
#include "reader/controls/zarnsplitter.h"
#include "readerwindowfixture.h"
#include "support/picturefixtures.h"
#include "support/samplebook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {

class ReaderWindowFrame : public ReaderWindowFixture
{
protected:
    // The sample book with the author's web and e-mail addresses and a logo of 120 × 32 pixels.
    std::unique_ptr<TMainReaderForm> shownWindow()
    {
        DataFileFixture::Document book = DataFileFixture::sampleDocument("4.0");
        book.cover.clear();
        book.settings = SampleBook::settings("Frame");
        book.logo = PictureFixtures::flatPictureFile(QSize(120, 32), QColor(0, 0, 128), "BMP");
        auto window = openBook(book);
        showStarted(*window);
        return window;
    }

    // The splitter's handle pressed, moved to the navigator width and let go, as the mouse does it.
    static void dragSplitterTo(TMainReaderForm &window, int navigatorWidth)
    {
        QSplitterHandle *handle = window.ExSplitter1->handle(1);
        ASSERT_TRUE(handle && handle->isVisible());
        // Away from the shrink button in its middle.
        const QPoint grip(handle->width() / 2, handle->height() / 6);
        const int moveBy = navigatorWidth - window.NavPanel->width();
        QWindow *screen = window.windowHandle();
        const QPoint start = handle->mapTo(&window, grip);
        QTest::mousePress(screen, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(screen, start + QPoint(moveBy * step / 4, 0));
        QTest::mouseRelease(screen, Qt::LeftButton, Qt::NoModifier, start + QPoint(moveBy, 0));
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(ReaderWindowFrame, TheWindowOpensAtItsSizeWithTheNavigatorBesideThePage)
{
    auto window = shownWindow();
    EXPECT_EQ(window->size(), TMainReaderForm::InitialClientSize);
    EXPECT_EQ(window->size(), QSize(643, 478));
    EXPECT_EQ(window->minimumSize(), QSize(480, 312));
    // 195 pixels, or as wide as its three tabs need, so that none is cut.
    const int tabsEnd = window->NavTabs->mapTo(window->NavPanel, window->NavTabs->tabRect(2).topRight()).x();
    EXPECT_LE(tabsEnd, window->NavPanel->width());
    EXPECT_GE(window->NavPanel->width(), 195);
    EXPECT_EQ(window->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(window->font().pointSize(), 8);
    // Made smaller than its least size, the window keeps the least size.
    window->resize(300, 200);
    EXPECT_EQ(window->size(), QSize(480, 312));
}

TEST_F(ReaderWindowFrame, TheLogoBarStaysWholeAtTheRightOfTheMainToolbarsRow)
{
    auto window = shownWindow();
    ASSERT_TRUE(window->tbLogo->isVisible());
    QWidget *const logoParts[] = {
        window->tbLogo->widgetForAction(window->TBItem54),
        window->tbLogo->widgetForAction(window->TBItem55),
        window->PanelLogo,
    };
    // The width it opens at, the widths a user commonly gives it, and a wide one.
    for (const int width : { 0, 643, 650, 700, 1200 }) {
        SCOPED_TRACE(width);
        if (width > 0)
            window->resize(width, window->height());
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        for (QWidget *part : logoParts) {
            ASSERT_TRUE(part);
            EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString() << " is behind an extension button";
            const QRect shown(part->mapTo(window.get(), QPoint()), part->size());
            EXPECT_TRUE(window->rect().contains(shown)) << part->objectName().toStdString();
        }
        // The logo closes the row; the main toolbar keeps its first commands and ends before the logo bar.
        const QRect logoBar = window->tbLogo->geometry();
        EXPECT_GE(
            window->PanelLogo->mapTo(window.get(), QPoint(window->PanelLogo->width(), 0)).x(), window->width() - 16);
        const QRect mainBar = window->tbMainToolbar->geometry();
        EXPECT_EQ(mainBar.top(), logoBar.top()) << "one row";
        EXPECT_LE(mainBar.right(), logoBar.left());
        QWidget *open = window->tbMainToolbar->widgetForAction(window->actOpen);
        ASSERT_TRUE(open);
        EXPECT_TRUE(open->isVisible());
    }
    // What the main toolbar cannot show at the usual width is behind its extension button.
    window->resize(643, window->height());
    QApplication::processEvents();
    auto *about = window->tbMainToolbar->findChild<QAction *>(QStringLiteral("tbAbout"));
    ASSERT_TRUE(about);
    QWidget *aboutButton = window->tbMainToolbar->widgetForAction(about);
    ASSERT_TRUE(aboutButton);
    auto *extension = window->tbMainToolbar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(aboutButton->isVisible() || (extension && extension->isVisible()));
}

TEST_F(ReaderWindowFrame, TheNavigatorDraggedNarrowerThan100KeepsAHundredOrCloses)
{
    auto window = shownWindow();
    const struct
    {
        int draggedTo;
        int width;
    } drags[] = {
        { 260, 260 },
        { 120, 120 },
        { 100, 100 },
        { 80, 100 },
    };
    for (const auto &drag : drags) {
        SCOPED_TRACE(drag.draggedTo);
        dragSplitterTo(*window, drag.draggedTo);
        EXPECT_EQ(window->NavPanel->width(), drag.width);
    }
    // Far past the least width the navigator closes; it never stands between 0 and 100.
    dragSplitterTo(*window, 5);
    const int closedWidth = window->ExSplitter1->sizes().value(0);
    EXPECT_TRUE(closedWidth == 0 || closedWidth == 100) << closedWidth;
}

// The window is put back by its frame's corner, as it was saved: it does not creep down by a title bar each start.
TEST_F(ReaderWindowFrame, TheWindowOpensAgainWhereItWasClosedX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !DesktopWindows::toolsPresent()
        || !DesktopWindows::windowManagerRuns())
        GTEST_SKIP() << "the window manager's frame is there only on the X display";
    auto window = shownWindow();
    ASSERT_TRUE(DesktopWindows::waitForTitleBars({ window.get() }));
    ASSERT_TRUE(DesktopWindows::waitUntilPlaced({ window.get() }));
    // Dragged by its title bar, away from the screen's edges, to where the user wants it.
    ASSERT_TRUE(DesktopWindows::dragByTitleBar(*window, QPoint(70, 60)));
    ASSERT_TRUE(DesktopWindows::waitUntilPlaced({ window.get() }));
    const QPoint leftAt = window->frameGeometry().topLeft();
    const QSize leftSize = window->size();
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        chooseFromMenuBar(*window, QStringLiteral("&File"), window->actExit);
        ASSERT_FALSE(window->isVisible());
        window = shownWindow();
        ASSERT_TRUE(DesktopWindows::waitForTitleBars({ window.get() }));
        ASSERT_TRUE(DesktopWindows::waitUntilPlaced({ window.get() }));
        EXPECT_EQ(window->frameGeometry().topLeft(), leftAt);
        EXPECT_EQ(window->size(), leftSize);
    }
}
