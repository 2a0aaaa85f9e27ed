// The page's pop-up menu opened with a right click on the page and its entries chosen with the mouse.
#include "core/utils/itemkinds.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richview.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/eventwaiting.h"
#include "support/samplebook.h"
#include "userinput.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace {

// Opens the page's pop-up menu with a right click sent through the window, clicks entries found by
// their captions and checks which note, scroll position or book the window then shows. Each test
// takes its window from shownWindow(), which opens a small book on note 1. choose() builds on
// popUpOnPage(), clicks the entry and lets queued events run, so a test can read the result
// straight after it.
class ReaderPopUpMenu : public ReaderWindowFixture
{
protected:
    static DataFileFixture::Document book(const QString &lastName = QStringLiteral("D"))
    {
        // Two hundred lines overflow a window 420 points high, which gives the scrolling test a
        // bottom to go to.
        QStringList longPage;
        for (int i = 0; i < 200; ++i)
            longPage << QStringLiteral("Line %1 of a long note").arg(i);
        // Item 0 is a notebook, so the first note the menu can lead to is item 1 and the last is
        // item 4.
        DataFileFixture::Document document = SearchBook::document({
            { 0, QStringLiteral("Chapter One"), {}, ItemKind::Notebook },
            { 1, QStringLiteral("A"), longPage },
            { 2, QStringLiteral("B"), { QStringLiteral("bee") } },
            { 3, QStringLiteral("C"), { QStringLiteral("sea") } },
            { 4, lastName, { QStringLiteral("dee") } },
        });
        document.settings = SampleBook::settings("Chapters");
        document.focusedId = 1;
        return document;
    }

    std::unique_ptr<TMainReaderForm> shownWindow()
    {
        auto window = openBook(book());
        window->resize(640, 420);
        showStarted(*window);
        return window;
    }

    // The menu opened with a right click on the page, through the window as the mouse gives it.
    static QMenu &popUpOnPage(TMainReaderForm &window)
    {
        QWidget *page = window.rv->viewport();
        // The click goes to the native window, so the point is converted from the viewport's
        // coordinates to the window's.
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, page->mapTo(&window, QPoint(30, 40)));
        QMenu *menu = window.PagePopupMenu;
        // EXPECT, because a function that returns a value cannot use ASSERT.
        EXPECT_TRUE(processEventsUntil([&] { return menu->isVisible(); }, 3000));
        return *menu;
    }

    static void choose(TMainReaderForm &window, const QString &caption)
    {
        QMenu &menu = popUpOnPage(window);
        QAction *item = nullptr;
        for (QAction *each : menu.actions())
            if (each->text() == caption)
                item = each;
        // A failure here leaves choose() but not the test that called it.
        ASSERT_TRUE(item && item->isVisible() && item->isEnabled()) << caption.toStdString();
        UserInput::leftClick(&menu, menu.actionGeometry(item).center());
        EXPECT_FALSE(menu.isVisible());
        QApplication::processEvents();
    }

    static int32_t shownId(TMainReaderForm &window) { return window.focusedNode()->item.Id; }
};

} // namespace

TEST_F(ReaderPopUpMenu, ItsNoteAndHistoryEntriesMoveThroughTheBook)
{
    auto window = shownWindow();
    // The notes visited run 1, 2, 3, 2, 4, 1. Back therefore returns to 4 and then to 2, the order
    // of the visits, where the book's own order would give 3 before 4.
    const struct
    {
        const char *caption;
        int32_t shown;
    } steps[] = {
        { "Next Note", 2 },
        { "Next Note", 3 },
        { "Previous Note", 2 },
        { "Last Note", 4 },
        { "First Note", 1 },
        { "Back", 4 },
        { "Back", 2 },
        { "Forward", 4 },
    };
    for (const auto &step : steps) {
        choose(*window, QString::fromLatin1(step.caption));
        EXPECT_EQ(shownId(*window), step.shown) << step.caption;
    }
}

TEST_F(ReaderPopUpMenu, NoteStepsThatLeadNowhereAreGreyedOut)
{
    auto window = shownWindow();
    QMenu &menu = popUpOnPage(*window);
    QStringList greyed;
    for (QAction *each : menu.actions())
        if (each->isVisible() && !each->isSeparator() && !each->isEnabled())
            greyed << each->text();
    menu.close();
    // The list follows the order of the menu. Nothing has been visited yet, so Back and Forward
    // are grey as well.
    EXPECT_EQ(greyed, (QStringList { "Back", "Forward", "First Note", "Previous Note" })) << "on the first note";
}

TEST_F(ReaderPopUpMenu, GoToBottomOfPageScrollsToTheEndOfTheNote)
{
    auto window = shownWindow();
    ASSERT_EQ(window->rv->scrollY(), 0);
    choose(*window, QStringLiteral("Go to Bottom of Page"));
    EXPECT_GT(window->rv->scrollY(), 0);
    EXPECT_EQ(window->rv->scrollY(), window->rv->verticalScrollBar()->maximum());
}

TEST_F(ReaderPopUpMenu, OpenAFileShowsTheBookChosenInTheOpenDialog)
{
    auto window = shownWindow();
    // This book differs from the first one in its last note's name, so that note is focused to
    // tell the two apart.
    DataFileFixture::Document other = book(QStringLiteral("Other book's last note"));
    other.focusedId = 4;
    const QString otherPath = writeFile(QStringLiteral("other.qbe"), DataFileFixture::dataFile("4.0", other));
    // The answer has to be queued before the entry is chosen, since the request is made while
    // choose() runs.
    prompts->files.push_back(otherPath);
    choose(*window, QStringLiteral("Open a file..."));
    ASSERT_EQ(prompts->fileRequests.size(), 1u);
    EXPECT_EQ(window->focusedNode()->item.Name, QStringLiteral("Other book's last note"));
    EXPECT_EQ(window->rv->richDocument().plainText().trimmed(), QStringLiteral("dee"));

    // Cancel in the dialog keeps the book shown.
    prompts->files.push_back(std::nullopt);
    // The count of two requests below shows that the dialog was asked again, so the unchanged name
    // comes from the cancel.
    choose(*window, QStringLiteral("Open a file..."));
    EXPECT_EQ(prompts->fileRequests.size(), 2u);
    EXPECT_EQ(window->focusedNode()->item.Name, QStringLiteral("Other book's last note"));
}
