// The reader's window as it first opens: its size, its least size, the navigator's width, and the splitter dragged
// with the mouse.
#include "readerwindowfixture.h"
#include "support/samplebook.h"
#include "ui/exsplitter.h"

#include <QSplitterHandle>
#include <QTabBar>
#include <QTest>
#include <QWindow>

namespace {

class ReaderWindowFrame : public ReaderWindowFixture
{
protected:
    std::unique_ptr<TMainReaderForm> shownWindow()
    {
        DataFileFixture::Document book = DataFileFixture::sampleDocument("4.0");
        book.cover.clear();
        book.settings = SampleBook::settings("Frame");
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
