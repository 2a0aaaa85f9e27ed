// The reader's way through a book: links, the history with Back and Forward, note and page steps, zoom and the
// navigator's and toolbar's toggles.
#include "reader/navigation/readernavigation.h"
#include "core/utils/itemkinds.h"
#include "pagecontent/pageobjects/popuprve.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richview.h"
#include "platform/richtext/richviewedit.h"
#include "reader/controls/zarnsplitter.h"
#include "reader/embeddedcontrols.h"
#include "reader/esearchform.h"
#include "reader/readerpageclasses.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/pageobjectfixtures.h"
#include "support/rvffixtures.h"
#include "support/samplebook.h"
#include "userinput.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <functional>

namespace {

// Opens the reader on a small five-item book and drives it with keys, toolbar clicks, menus and
// direct calls, then reads back the shown item, the scroll position, the zoom or what the scripted
// prompts recorded. A test that needs the toolbar or the full set of commands starts from
// shownBookWindow() or sets SampleBook::settings itself before opening the book, while
// bookWindow() opens the book as book() gives it. Keys go to the widget that has the focus, so the
// page must be focused before press() is used.
class ReaderNavigationTest : public ReaderWindowFixture
{
protected:
    // The tests rely on these ids, titles and their order: the notebook is 0, and the notes A to D
    // are 1 to 4 in tree order. Links find items by the titles, and the note steps expect 1 as the
    // first note and 4 as the last.
    static DataFileFixture::Document book()
    {
        QStringList longPage;
        // Note A must be much longer than a 400-pixel-high window: the scrolling tests need its
        // bottom to lie more than one page below its top.
        for (int i = 0; i < 200; ++i)
            longPage << QStringLiteral("Line %1 of a long note").arg(i);
        return SearchBook::document({
            { 0, QStringLiteral("Chapter One"), {}, ItemKind::Notebook },
            { 1, QStringLiteral("A"), longPage },
            { 2, QStringLiteral("B"), { QStringLiteral("bee") } },
            { 3, QStringLiteral("C"), { QStringLiteral("sea") } },
            { 4, QStringLiteral("D"), { QStringLiteral("dee") } },
        });
    }
    std::unique_ptr<TMainReaderForm> bookWindow() { return openBook(book()); }
    // An item must be focused, since the node is used without a null test. shownItem() further
    // down is the variant that copes with no focused node.
    static int32_t shownId(TMainReaderForm &window) { return window.focusedNode()->item.Id; }
    // A shown window of the book, whose settings allow every command and show the toolbar, with the note of the
    // given item on its page and the keyboard in the page.
    std::unique_ptr<TMainReaderForm> shownBookWindow(int32_t item)
    {
        // The settings are part of the book's data, so they are put in before the book is opened.
        DataFileFixture::Document shown = book();
        shown.settings = SampleBook::settings("Chapters");
        auto window = openBook(shown);
        window->resize(600, 400);
        showStarted(*window);
        focusItem(*window, item);
        // Comes last, so that a following press() reaches the page rather than a widget that took
        // the focus while the window was shown or the item chosen.
        window->rv->setFocus();
        return window;
    }
    // The target is looked up at each press, so a key follows the focus if the key before it moved
    // the focus.
    static void press(TMainReaderForm &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        UserInput::keyClick(UserInput::focusedIn(window), key, modifiers);
    }
    // Clicks the button that the toolbar made for the action, at its centre. A failed assertion
    // here leaves this helper but not the calling test, which goes on with its own checks.
    static void clickToolbarButton(TMainReaderForm &window, QAction *command)
    {
        auto *button = qobject_cast<QToolButton *>(window.tbMainToolbar->widgetForAction(command));
        ASSERT_TRUE(button && button->isVisible()) << command->text().toStdString();
        UserInput::leftClick(button, button->rect().center());
    }
};

// The notes shown are 1, 2, 3. Back by key gives 2, Back by button 1, Forward 2 and Back by menu
// 1. Showing 4 from there replaces the entries 2 and 3 that lay ahead, so the history ends in 1, 4
// and Forward has nowhere to go.
TEST_F(ReaderNavigationTest, BackAndForwardWalkTheHistoryAndShowingAnotherItemDropsTheWayForward)
{
    auto window = shownBookWindow(1);
    focusItem(*window, 2);
    focusItem(*window, 3);
    press(*window, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shownId(*window), 2);
    clickToolbarButton(*window, window->actHistoryBack);
    EXPECT_EQ(shownId(*window), 1);
    EXPECT_TRUE(window->actHistoryForward->isEnabled());
    clickToolbarButton(*window, window->actHistoryForward);
    EXPECT_EQ(shownId(*window), 2);
    chooseFromMenuBar(*window, QStringLiteral("&Go To"), window->actHistoryBack);
    EXPECT_EQ(shownId(*window), 1);
    focusItem(*window, 4);
    // Just the last two entries are compared, so whatever was recorded before them does not
    // matter.
    const std::vector<int32_t> tail(
        window->Navigation->History.entries().end() - 2, window->Navigation->History.entries().end());
    EXPECT_EQ(tail, (std::vector<int32_t> { 1, 4 }));
    EXPECT_FALSE(window->actHistoryForward->isEnabled());
    EXPECT_TRUE(window->actHistoryBack->isEnabled());
}

TEST_F(ReaderNavigationTest, TheHistoryKeepsTheLast1000AndZoomRecordsNothing)
{
    auto window = shownBookWindow(1);
    // The 1000 steps run 2, 3, 4, 1, 2 and so on, so each shows a different note from the one
    // before and counts as a step. With note 1 shown at the start that makes 1001, one more than
    // the test's name allows, so the oldest must have dropped out.
    for (int i = 1; i < 1001; ++i)
        focusItem(*window, 1 + i % 4);
    // Both keys below go through press(), which needs the keyboard in the page after the many
    // changes of item.
    window->rv->setFocus();
    EXPECT_EQ(window->Navigation->History.count(), TReaderNavigation::HistoryEntries);
    press(*window, Qt::Key_F9);
    EXPECT_EQ(window->Navigation->History.count(), TReaderNavigation::HistoryEntries);
    // The position counts from 0, so the newest entry stands at HistoryEntries - 1.
    EXPECT_EQ(window->Navigation->History.position(), TReaderNavigation::HistoryEntries - 1) << "re-showing is no step";
    press(*window, Qt::Key_Left, Qt::AltModifier);
    // The last step, i = 1000, showed note 1, and the one before it, i = 999, showed 1 + 3 = 4, so
    // Back must lead to note 4.
    EXPECT_EQ(shownId(*window), 1 + 999 % 4) << "the item before the current one";
}

// Near 100 a step is 10, as the menu part shows with 110 and back. At that pace 8 presses reach 20
// and 90 reach 1000, so the 20 and 200 presses go on well past the limits and the value has to
// hold there.
TEST_F(ReaderNavigationTest, ZoomStopsAtItsLimits)
{
    const struct
    {
        const char *command;
        Qt::Key key;
        int presses;
        int32_t zoom;
    } cases[] = {
        { "Decrease Font Size", Qt::Key_F8, 20, 20 },
        { "Increase Font Size", Qt::Key_F9, 200, 1000 },
        { "Set Font Size to Normal", Qt::Key_F7, 1, 100 },
    };
    auto window = shownBookWindow(1);
    for (const auto &c : cases) {
        // Each row starts at 100 whatever the row before left. The last row also ends at 100,
        // which is where the menu part below takes over.
        window->Zoom = 100;
        for (int i = 0; i < c.presses; ++i)
            press(*window, c.key);
        EXPECT_EQ(window->Zoom, c.zoom) << c.command;
    }
    // The same from the "&View" menu with the mouse.
    chooseFromMenuBar(*window, QStringLiteral("&View"), window->command(QStringLiteral("actFontLarger")));
    EXPECT_EQ(window->Zoom, 110);
    chooseFromMenuBar(*window, QStringLiteral("&View"), window->command(QStringLiteral("actFontSmaller")));
    EXPECT_EQ(window->Zoom, 100);
}

// The notebook, item 0, is no target for these steps: from it the next note is 1, the first note
// is 1 and not 0, and from note 1 there is no previous one. At either end of the list the key
// leaves the shown note as it is.
TEST_F(ReaderNavigationTest, NoteStepsGoThroughTheNotesInTreeOrder)
{
    const struct
    {
        int32_t from;
        const char *command;
        Qt::Key key;
        int32_t to;
    } cases[] = {
        { 0, "actNextNote", Qt::Key_PageDown, 1 },
        { 2, "actNextNote", Qt::Key_PageDown, 3 },
        { 4, "actNextNote", Qt::Key_PageDown, 4 },
        { 3, "actPreviousNote", Qt::Key_PageUp, 2 },
        { 1, "actPreviousNote", Qt::Key_PageUp, 1 },
        { 3, "actFirstNote", Qt::Key_Home, 1 },
        { 1, "actLastNote", Qt::Key_End, 4 },
    };
    auto window = shownBookWindow(1);
    for (const auto &c : cases) {
        // With the keys, then with the mouse from the "&Go To" menu.
        for (const bool mouse : { false, true }) {
            SCOPED_TRACE(mouse ? "menu" : "key");
            // The key round may have moved to another note, so the starting item is set again for
            // the menu round.
            focusItem(*window, c.from);
            window->rv->setFocus();
            QAction *command = window->command(QString::fromLatin1(c.command));
            // Rows that stay where they are, 4 to 4 and 1 to 1, have a disabled menu entry. It
            // cannot be chosen, so its state is checked instead.
            if (mouse && c.from == c.to) {
                EXPECT_FALSE(command->isEnabled()) << "no note to step to: the entry is greyed out";
                continue;
            }
            if (mouse)
                chooseFromMenuBar(*window, QStringLiteral("&Go To"), command);
            else
                press(*window, c.key, Qt::ControlModifier);
            EXPECT_EQ(shownId(*window), c.to) << c.command << " from " << c.from;
        }
    }
}

// A page step is exactly the height of the viewport. The bottom position is measured once with End
// and then used as the reference for Page Up and for the menu's own way to the bottom.
TEST_F(ReaderNavigationTest, PageStepsScrollTheNote)
{
    auto window = shownBookWindow(1);
    press(*window, Qt::Key_End);
    const int bottom = window->rv->scrollY();
    EXPECT_GT(bottom, 0);
    press(*window, Qt::Key_PageUp);
    EXPECT_EQ(window->rv->scrollY(), bottom - window->rv->viewport()->height());
    press(*window, Qt::Key_Home);
    EXPECT_EQ(window->rv->scrollY(), 0);
    press(*window, Qt::Key_PageDown);
    EXPECT_EQ(window->rv->scrollY(), window->rv->viewport()->height());
    // The same from the "&Go To" menu with the mouse.
    const QString go = QStringLiteral("&Go To");
    chooseFromMenuBar(*window, go, window->command(QStringLiteral("actPageBottom")));
    EXPECT_EQ(window->rv->scrollY(), bottom);
    chooseFromMenuBar(*window, go, window->command(QStringLiteral("actPageTop")));
    EXPECT_EQ(window->rv->scrollY(), 0);
    chooseFromMenuBar(*window, go, window->command(QStringLiteral("actPageDown")));
    EXPECT_EQ(window->rv->scrollY(), window->rv->viewport()->height());
    chooseFromMenuBar(*window, go, window->command(QStringLiteral("actPageUp")));
    EXPECT_EQ(window->rv->scrollY(), 0);
}

// Each row starts at note 4, so a 4 in the shown column means that the link led nowhere. Scheme
// and titles match in any letter case and a trailing space does no harm, but a leading one does.
// An id link does not open a notebook, while a go link by title does.
TEST_F(ReaderNavigationTest, FollowLink)
{
    // The warning is the link as it was given, with any part after the #, followed by this text.
    // Just the go links with an unknown title warn; an unknown or malformed id is passed over
    // silently.
    const QString missing = QStringLiteral("\r\n\r\nUnable to find the item where this Hyperlink links to.");
    const struct
    {
        const char *link;
        int32_t shown;
        bool warned;
    } cases[] = {
        { "quillbox://id.3 ", 3, false },
        { "QUILLBOX://ID.2#Intro", 2, false },
        { "quillbox://id.0", 4, false }, // a notebook: nothing
        { "quillbox://id.x", 4, false },
        { "quillbox://id.99", 4, false },
        { "quillbox://go.chapter one", 0, false },
        { "quillbox://go.c#Intro", 3, false },
        { "quillbox://go.Nowhere", 4, true },
        { "quillbox://go.Nowhere#c", 4, true },
        { " quillbox://id.3", 4, false }, // no link's form: nothing
        { "just words", 4, false },
    };
    auto window = bookWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        focusItem(*window, 4);
        // Messages pile up in the prompts, so they are cleared to compare each row with its own
        // link alone.
        prompts->messages.clear();
        window->FollowLink(QString::fromLatin1(c.link));
        EXPECT_EQ(shownId(*window), c.shown);
        EXPECT_EQ(prompts->messages, c.warned ? QStringList { QString::fromLatin1(c.link) + missing } : QStringList());
    }
}

// An address that is not one of the book's own links goes to the url opener, with the trailing
// space taken off first.
TEST_F(ReaderNavigationTest, OtherLinksAreLaunched)
{
    auto window = bookWindow();
    QList<QUrl> opened;
    // Stands in for the desktop's way of opening addresses, so the test starts no browser.
    // Returning true reports that the address was opened.
    window->urlOpener = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    window->FollowLink(QStringLiteral("https://example.com/page "));
    EXPECT_EQ(opened, QList<QUrl> { QUrl(QStringLiteral("https://example.com/page")) });
}

// The same link is followed twice: the first answer is no and nothing opens, the second is yes and
// the file opens. The question is put each time, so one answer is not remembered for the next
// click.
TEST_F(ReaderNavigationTest, ALinkToALocalFileOpensOnlyAfterTheUserSaysYes)
{
    auto window = bookWindow();
    QList<QUrl> opened;
    window->urlOpener = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("book-link-target.txt"));
    QFile target(file);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.close();

    const QString link = QStringLiteral("file:///") + file.mid(1);
    // The answers are given in this order, one for each question.
    prompts->localFileAnswers = { false, true };
    window->FollowLink(link);
    EXPECT_TRUE(opened.isEmpty()) << "the user said no";
    window->FollowLink(link);
    EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(file) });
    EXPECT_EQ(prompts->localFilesAsked, (QStringList { file, file }));

    window->FollowLink(QStringLiteral("https://example.com/"));
    // One entry is the file opened after the yes, the other is the web address.
    EXPECT_EQ(opened.size(), 2) << "a web address is not a local file: no question";
    QFile::remove(file);
}

// Anchor names respect letter case, unlike the titles in go links. A name that is not found
// returns false and leaves the page where it was.
TEST_F(ReaderNavigationTest, AnchorsAreComparedExactly)
{
    auto window = bookWindow();
    window->resize(600, 400);
    window->show();
    focusItem(*window, 1);
    RichDocument &page = window->rv->richDocument();
    // The anchor goes into the document now shown, not into the book, so the note has to be
    // focused first. Item 150 of the 200 lines lies far below a 400-pixel window, so reaching it
    // must scroll.
    page.setCheckpoint(page.topLevel(), 150, RichCheckpoint { QStringLiteral("Intro"), {}, false });
    EXPECT_FALSE(window->GoToAnchor(QStringLiteral("intro")));
    EXPECT_EQ(window->rv->scrollY(), 0);
    EXPECT_TRUE(window->GoToAnchor(QStringLiteral("Intro")));
    EXPECT_GT(window->rv->scrollY(), 0);
}

// Each command is chosen twice, to hide and to show again. The check mark has to follow what is
// seen: the navigator's is off while the splitter is shrunk, the toolbar's is off while the
// toolbar is hidden.
TEST_F(ReaderNavigationTest, TheNavigatorAndTheToolbarToggleFromTheViewMenu)
{
    DataFileFixture::Document shown = book();
    shown.settings = SampleBook::settings("Chapters"); // the toolbar and the navigator show
    auto window = openBook(shown);
    showStarted(*window);
    QAction *navigator = window->command(QStringLiteral("actShowNavigator"));
    QAction *toolbar = window->command(QStringLiteral("actShowMainToolbar"));
    const QString view = QStringLiteral("&View");
    EXPECT_TRUE(navigator->isChecked());
    chooseFromMenuBar(*window, view, navigator);
    EXPECT_TRUE(window->ExSplitter1->Shrunk());
    EXPECT_FALSE(navigator->isChecked());
    chooseFromMenuBar(*window, view, navigator);
    EXPECT_FALSE(window->ExSplitter1->Shrunk());
    EXPECT_TRUE(toolbar->isChecked());
    chooseFromMenuBar(*window, view, toolbar);
    EXPECT_TRUE(window->tbMainToolbar->isHidden());
    EXPECT_FALSE(toolbar->isChecked());
    chooseFromMenuBar(*window, view, toolbar);
    EXPECT_FALSE(window->tbMainToolbar->isHidden());
}

// An arrow key scrolls by 16 and one wheel notch by 32. The events are sent straight to the page
// or its viewport, so the test does not depend on which widget has the focus.
TEST_F(ReaderNavigationTest, ThePagesKeysAndWheelScrollItAndTheSpaceBarShowsTheNextNote)
{
    const struct
    {
        const char *what;
        int key; // 0: one wheel notch of the angle below
        int wheelAngle;
        int scrolled;
    } cases[] = {
        { "Down", Qt::Key_Down, 0, 16 },
        { "Up", Qt::Key_Up, 0, -16 },
        { "wheel down", 0, -120, 32 },
        { "wheel up", 0, 120, -32 },
    };
    auto window = bookWindow();
    window->resize(600, 400);
    window->show();
    focusItem(*window, 1);
    RichView *page = window->rv;
    for (const auto &c : cases) {
        // Starting at 100 leaves room both ways: Up ends at 84, wheel up at 68. From the top, an
        // upward step would be cut off at 0.
        page->scrollToY(100);
        if (c.key != 0) {
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QCoreApplication::sendEvent(page, &press);
            EXPECT_TRUE(press.isAccepted()) << c.what;
        } else {
            // An angle of 120 is one notch in Qt. The pixel delta is left empty, so the distance
            // scrolled has to come from the angle.
            QWheelEvent wheel(QPointF(10, 10), page->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                QPoint(0, c.wheelAngle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(page->viewport(), &wheel);
        }
        EXPECT_EQ(page->scrollY(), 100 + c.scrolled) << c.what;
    }
    // The page stands at 68 after the last row, far above its bottom, and the space bar still goes
    // to note 2 rather than scrolling on.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &space);
    EXPECT_EQ(shownId(*window), 2);
}

// Full screen is seen here as a frameless window of the screen's size, with the two commands
// swapping their visibility so that just one of them is offered. F12 works both ways; Escape
// leaves full screen but does nothing in the normal window.
TEST_F(ReaderNavigationTest, F12GoesToFullScreenAndBackAndEscapeLeavesItToo)
{
    auto window = bookWindow();
    showStarted(*window);
    window->setGeometry(40, 50, 640, 480);
    // Read back from the window instead of repeating the numbers, so the comparison is with the
    // geometry it really got.
    const QRect normal = window->geometry();
    QAction *full = window->command(QStringLiteral("actFullScreen"));
    QAction *back = window->command(QStringLiteral("actNormalWindow"));
    const QRect screen = window->screen()->geometry();
    for (const Qt::Key leave : { Qt::Key_F12, Qt::Key_Escape }) {
        SCOPED_TRACE(QKeySequence(leave).toString().toStdString());
        UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_F12);
        EXPECT_EQ(window->geometry().size(), screen.size());
        EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_FALSE(full->isVisible());
        EXPECT_TRUE(back->isVisible());
        UserInput::keyClick(UserInput::focusedIn(*window), leave);
        EXPECT_EQ(window->geometry(), normal);
        EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(full->isVisible());
        EXPECT_FALSE(back->isVisible());
    }
    // In the normal window Escape is no command of the window's.
    UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_Escape);
    EXPECT_EQ(window->geometry(), normal);
}

// The two screen buttons take turns like the menu entries. The print button is split: its face
// prints, its arrow opens a menu with the printer setup.
TEST_F(ReaderNavigationTest, TheToolbarSwitchesTheScreenAndSetsUpThePrinter)
{
    // A book whose settings show the main toolbar and allow printing.
    DataFileFixture::Document shown = book();
    shown.settings = SampleBook::settings("Chapters");
    auto window = openBook(shown);
    window->setGeometry(40, 50, 900, 480);
    showStarted(*window);
    // Gives null when the action has no tool button on the bar, which is why the results are
    // asserted before they are used.
    const auto button
        = [&](QAction *action) { return qobject_cast<QToolButton *>(window->tbMainToolbar->widgetForAction(action)); };
    QToolButton *full = button(window->command(QStringLiteral("actFullScreen")));
    QToolButton *back = button(window->command(QStringLiteral("actNormalWindow")));
    ASSERT_TRUE(full && back);
    EXPECT_TRUE(full->isVisible());
    EXPECT_FALSE(back->isVisible());
    UserInput::leftClick(full, full->rect().center());
    QApplication::processEvents(); // the toolbar lays out its buttons again
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(full->isVisible());
    UserInput::leftClick(back, back->rect().center());
    QApplication::processEvents();
    EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(full->isVisible());

    // "Print..." prints the page with a click, and its menu holds "Printer setup".
    QToolButton *print = button(window->tbPrint);
    ASSERT_TRUE(print);
    EXPECT_EQ(print->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(window->tbPrinterSetup->text(), QStringLiteral("Printer setup"));
    // The button's arrow opens the menu and waits in it; the item is clicked there.
    QTimer::singleShot(0, window.get(), [&] {
        ASSERT_TRUE(processEventsUntil([&] { return window->tbPrintMenu->isVisible(); }, 3000));
        UserInput::leftClick(window->tbPrintMenu, window->tbPrintMenu->actionGeometry(window->tbPrinterSetup).center());
    });
    // QToolButton does not tell where its arrow is, so the style is asked. The option has to
    // describe a split button, or the style would not set a separate arrow area apart.
    QStyleOptionToolButton look;
    look.initFrom(print);
    look.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    look.features = QStyleOptionToolButton::MenuButtonPopup;
    const QRect arrow = print->style()->subControlRect(QStyle::CC_ToolButton, &look, QStyle::SC_ToolButtonMenu, print);
    UserInput::leftClick(print, arrow.center());
    EXPECT_EQ(prompts->printerSetups, 1);
    focusItem(*window, 1);
    // The scripted print job returns false, yet the request is still counted, and that count is
    // what the check below reads.
    prompts->prints = { [](QPrinter &) { return false; } };
    // Two pixels from the left edge is on the button's face, clear of the arrow.
    UserInput::leftClick(print, QPoint(2, print->height() / 2));
    EXPECT_EQ(prompts->printPageCounts.size(), 1u) << "the button itself prints";
}

// The middle of the first item of a text, in its viewport's points.
QPoint firstItemCentre(RichView &text)
{
    // The text must hold at least one item, as index 0 is taken without a test.
    const RichItemRef first { &text.richDocument().topLevel(), 0 };
    // The item's rectangle is in document coordinates, while clicks are in those of the viewport.
    // An item centred at 500 in a text scrolled down by 480 is clicked at 20.
    const QPoint scroll(text.horizontalScrollBar()->value(), text.verticalScrollBar()->value());
    return text.itemRect(first).center().toPoint() - scroll;
}

TEST_F(ReaderNavigationTest, AClickOnALinkOnThePageInANestedBoxOrInAnAnnotationFollowsIt)
{
    // A note with a link to the notebook "Chapter One", and a note holding an annotation and a nested box, both
    // with that link.
    registerReaderPageClasses(PageObjectFactory::instance());
    const QByteArray link
        = RvfFixture::linkParagraph(QStringLiteral("quillbox://go.Chapter One"), QStringLiteral("to chapter one"));
    DataFileFixture::Document book = SearchBook::document({
        { 0, QStringLiteral("Chapter One"), {}, ItemKind::Notebook },
        { 1, QStringLiteral("Boxes"), { QStringLiteral("placeholder") } },
        { 2, QStringLiteral("Link"), { QStringLiteral("placeholder") } },
    });
    // The index equals the item's id here because the items are listed in id order from 0. The
    // placeholder texts are replaced before the book is written and opened.
    book.items[1].content = PageObjectFixtures::noteWithAnnotationAndBox(link);
    book.items[2].content = link;
    auto window = openBook(book);
    window->resize(700, 500);
    showStarted(*window);

    focusItem(*window, 2);
    // Lets pending layout work finish, since the click position is measured from the item's place
    // on the page.
    QApplication::processEvents();
    UserInput::leftClick(window->rv->viewport(), firstItemCentre(*window->rv));
    EXPECT_EQ(shownId(*window), 0) << "the page's link leads to the notebook";

    focusItem(*window, 1);
    QApplication::processEvents();
    TZarnRVE *box = window->rv->findChild<TZarnRVE *>();
    TZarnRVAnnotate *annotation = window->rv->findChild<TZarnRVAnnotate *>();
    ASSERT_TRUE(box && annotation);

    UserInput::leftClick(box->viewport(), firstItemCentre(*box));
    EXPECT_EQ(shownId(*window), 0) << "the box's link leads to the notebook";

    focusItem(*window, 1);
    QApplication::processEvents();
    // The box's link has left this note in between, so the annotation is looked up again; the
    // earlier pointer is not relied on after a change of page.
    annotation = window->rv->findChild<TZarnRVAnnotate *>();
    ASSERT_TRUE(annotation);
    UserInput::leftClick(annotation, annotation->rect().center());
    // The pop-up's text can be clicked only once the annotation is open, so this is asserted
    // before its editor is used.
    ASSERT_TRUE(annotation->isOpen());
    RichViewEdit *popupText = annotation->popup()->editor();
    UserInput::leftClick(popupText->viewport(), firstItemCentre(*popupText));
    EXPECT_EQ(shownId(*window), 0) << "the pop-up's link leads to the notebook";
}

// The page's pop-up menu opened with a right click at the point of the page, through the window as the mouse gives it.
QMenu &popUpOnPage(TMainReaderForm &window, QPoint at)
{
    QWidget *page = window.rv->viewport();
    // The click goes to the native window and is dispatched from there, so the point is converted
    // from the viewport's coordinates to the window's.
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, page->mapTo(&window, at));
    QMenu *menu = window.PagePopupMenu;
    // The function returns a value, so a fatal assertion is not possible here. A menu that did not
    // open is reported, and the caller's choice then fails as well.
    EXPECT_TRUE(processEventsUntil([&] { return menu->isVisible(); }, 3000));
    return *menu;
}

// The caption must match the action's text exactly. An entry that is absent, hidden or disabled
// fails before the click, and the menu must have closed after it.
void chooseFromPopUp(QMenu &menu, const QString &caption)
{
    QAction *item = nullptr;
    for (QAction *each : menu.actions())
        if (each->text() == caption)
            item = each;
    ASSERT_TRUE(item && item->isVisible() && item->isEnabled()) << caption.toStdString();
    UserInput::leftClick(&menu, menu.actionGeometry(item).center());
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(ReaderNavigationTest, ThePagesPopUpMenuCopiesTheSelectionAndGoesToTheTopOfThePage)
{
    auto window = shownBookWindow(1);
    // Emptied so that text left by an earlier copy cannot pass for this one.
    QApplication::clipboard()->clear();
    window->rv->setSelection(0, 6); // "Line 0"
    QApplication::processEvents();
    chooseFromPopUp(popUpOnPage(*window, QPoint(10, 10)), QStringLiteral("Copy selected text to clipboard"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Line 0"));

    press(*window, Qt::Key_PageDown);
    // Checked first, because the menu's way to the top would prove nothing on a page already
    // there.
    ASSERT_GT(window->rv->scrollY(), 0);
    chooseFromPopUp(popUpOnPage(*window, QPoint(40, 60)), QStringLiteral("Go to Top of Page"));
    EXPECT_EQ(window->rv->scrollY(), 0);
}

// An opener that returns false means that nothing could take the address. The message then starts
// with the address itself.
TEST_F(ReaderNavigationTest, AWebLinkWithoutAProgramForItSaysWhatIsMissing)
{
    auto window = bookWindow();
    window->urlOpener = [](const QUrl &) { return false; };
    window->FollowLink(QStringLiteral("https://example.com/"));
    EXPECT_EQ(prompts->messages,
        QStringList { QStringLiteral("https://example.com/\r\nNo web browser or e-mail program "
                                     "is set up on this computer to open this address.") });
}

// The same switch as with F12, made from the menu. Each command can be chosen only while it is
// visible, so the second choice depends on the first having swapped them.
TEST_F(ReaderNavigationTest, FullScreenCoversTheScreenAndTheNormalWindowComesBackWhereItWas)
{
    auto window = bookWindow();
    showStarted(*window);
    window->setGeometry(40, 50, 640, 480);
    const QRect normal = window->geometry();
    QAction *full = window->command(QStringLiteral("actFullScreen"));
    QAction *back = window->command(QStringLiteral("actNormalWindow"));
    EXPECT_TRUE(full->isEnabled());
    chooseFromMenuBar(*window, QStringLiteral("&View"), full);
    const QRect screen = window->screen()->geometry();
    EXPECT_EQ(window->geometry().size(), screen.size());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(full->isVisible());
    EXPECT_TRUE(back->isVisible());
    chooseFromMenuBar(*window, QStringLiteral("&View"), back);
    EXPECT_EQ(window->geometry(), normal);
    EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(full->isVisible());
    EXPECT_FALSE(back->isVisible());
}

} // namespace

namespace {

// A command of the menu bar with its key, what brings the window to where the key shows its work (nothing: note
// A shown at its top with its first line selected), and what the key is seen to do.
struct MenuKeyCase
{
    const char *command;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // May be empty, which the test checks before calling it.
    std::function<void(TMainReaderForm &)> prepare;
    std::function<bool(TMainReaderForm &, ScriptedReaderPrompts &)> done;
};

int32_t shownItem(TMainReaderForm &window)
{
    // Gives -1 when no node is focused, an id no row expects, so such a row fails its check
    // instead of using a null node.
    return window.focusedNode() ? window.focusedNode()->item.Id : -1;
}

} // namespace

// Each row must find its key among the command's shortcuts and also see the key take effect. The
// small functions below build the preparations and checks of the table; what they return captures
// its arguments by value, because it runs after they have returned.
TEST_F(ReaderNavigationTest, EachMenuCommandsKeyDoesItsCommand)
{
    const auto shows = [](int32_t id) {
        return [id](TMainReaderForm &window, ScriptedReaderPrompts &) { return shownItem(window) == id; };
    };
    // Shows the items one after another, which also builds the history: after 4 and then 1, Back
    // leads to 4.
    const auto from = [](std::vector<int32_t> ids) {
        return [ids](TMainReaderForm &window) {
            for (const int32_t id : ids)
                focusItem(window, id);
        };
    };
    // 0: the top, 1: one page down, -1: the bottom.
    const auto scrolledTo = [](int where) {
        return [where](TMainReaderForm &window, ScriptedReaderPrompts &) {
            const int bottom = window.rv->verticalScrollBar()->maximum();
            const int page = window.rv->viewport()->height();
            const int expected = where == -1 ? bottom : where == 1 ? page : 0;
            // The bottom must lie more than a page down, so that the three positions differ and
            // one cannot pass for another.
            return bottom > page && window.rv->scrollY() == expected;
        };
    };
    const auto zoomed = [](int32_t zoom) {
        return [zoom](TMainReaderForm &window, ScriptedReaderPrompts &) { return window.Zoom == zoom; };
    };
    const auto asked = [](std::function<bool(ScriptedReaderPrompts &)> was) {
        return [was](TMainReaderForm &, ScriptedReaderPrompts &prompts) { return was(prompts); };
    };
    // A row is prepared where the usual start would hide the key's effect: the zoom is set to 150
    // before the reset to 100, and the page is scrolled down one page before the keys that go up.
    const MenuKeyCase cases[] = {
        { "actOpen", Qt::Key_O, Qt::ControlModifier, {},
            asked([](ScriptedReaderPrompts &p) { return p.fileRequests.size() == 1; }) },
        { "actPrinterSetup", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, {},
            asked([](ScriptedReaderPrompts &p) { return p.printerSetups == 1; }) },
        { "actPrint", Qt::Key_P, Qt::ControlModifier, {},
            asked([](ScriptedReaderPrompts &p) { return p.printPageCounts.size() == 1; }) },
        { "actCopy", Qt::Key_C, Qt::ControlModifier, {},
            [](TMainReaderForm &, ScriptedReaderPrompts &) {
                return QApplication::clipboard()->text() == QStringLiteral("Line 0");
            } },
        { "actSelectAll", Qt::Key_A, Qt::ControlModifier, {},
            [](TMainReaderForm &window, ScriptedReaderPrompts &) {
                // The start selection has 6 characters. The note's 200 lines have at least 21
                // each, over 4000 together, so 1000 is passed only when far more than the first
                // line is selected.
                return window.rv->textCursor().selectedText().size() > 1000;
            } },
        { "actFontLarger", Qt::Key_F9, Qt::NoModifier, {}, zoomed(110) },
        { "actFontSmaller", Qt::Key_F8, Qt::NoModifier, {}, zoomed(90) },
        { "actFontNormal", Qt::Key_F7, Qt::NoModifier, [](TMainReaderForm &window) { window.Zoom = 150; },
            zoomed(100) },
        { "actDocumentInformation", Qt::Key_I, Qt::ControlModifier, {},
            asked([](ScriptedReaderPrompts &p) { return p.documentInformation.size() == 1; }) },
        { "actFullScreen", Qt::Key_F12, Qt::NoModifier, {},
            [](TMainReaderForm &window, ScriptedReaderPrompts &) {
                return bool(window.windowFlags() & Qt::FramelessWindowHint);
            } },
        { "actShowNavigator", Qt::Key_F2, Qt::NoModifier, {},
            [](TMainReaderForm &window, ScriptedReaderPrompts &) { return window.ExSplitter1->Shrunk(); } },
        { "actHistoryBack", Qt::Key_Left, Qt::AltModifier, from({ 4, 1 }), shows(4) },
        { "actHistoryForward", Qt::Key_Right, Qt::AltModifier,
            [](TMainReaderForm &window) {
                // Showing 4 and then 1 and going back leaves 4 shown with 1 ahead, which is what
                // Forward needs.
                focusItem(window, 4);
                focusItem(window, 1);
                window.rv->setFocus();
                UserInput::keyClick(UserInput::focusedIn(window), Qt::Key_Left, Qt::AltModifier);
            },
            shows(1) },
        { "actNextNote", Qt::Key_PageDown, Qt::ControlModifier, {}, shows(2) },
        { "actPreviousNote", Qt::Key_PageUp, Qt::ControlModifier, from({ 3 }), shows(2) },
        { "actFirstNote", Qt::Key_Home, Qt::ControlModifier, from({ 3 }), shows(1) },
        { "actLastNote", Qt::Key_End, Qt::ControlModifier, {}, shows(4) },
        { "actPageBottom", Qt::Key_End, Qt::NoModifier, {}, scrolledTo(-1) },
        { "actPageDown", Qt::Key_PageDown, Qt::NoModifier, {}, scrolledTo(1) },
        { "actPageTop", Qt::Key_Home, Qt::NoModifier,
            [](TMainReaderForm &window) { window.rv->scrollToY(window.rv->viewport()->height()); }, scrolledTo(0) },
        { "actPageUp", Qt::Key_PageUp, Qt::NoModifier,
            [](TMainReaderForm &window) { window.rv->scrollToY(window.rv->viewport()->height()); }, scrolledTo(0) },
        { "actPageSearch", Qt::Key_F, Qt::ControlModifier, {},
            [](TMainReaderForm &window, ScriptedReaderPrompts &) {
                // The form's pointer is tested before it is asked whether it is visible, as it may
                // still be null.
                return window.eSearchForm && window.eSearchForm->isVisible();
            } },
        { "actAbout", Qt::Key_F1, Qt::NoModifier, {},
            asked([](ScriptedReaderPrompts &p) { return p.aboutBoxes == 1; }) },
    };
    // A book whose settings allow every command.
    DataFileFixture::Document shown = book();
    shown.settings = SampleBook::settings("Chapters");
    for (const MenuKeyCase &c : cases) {
        SCOPED_TRACE(c.command);
        // A new window for each row, so that zoom, history, full screen or a shrunk navigator do
        // not carry over to the next.
        auto window = openBook(shown);
        window->resize(600, 400);
        showStarted(*window);
        const QAction *command = window->command(QString::fromLatin1(c.command));
        ASSERT_TRUE(command);
        EXPECT_TRUE(command->shortcuts().contains(QKeySequence(c.key | c.modifiers)));
        focusItem(*window, 1);
        window->rv->setFocus();
        // Set after the item is shown and before the preparation, which may go on to another note.
        // The copy row reads this text back from the clipboard.
        window->rv->setSelection(0, 6); // "Line 0"
        if (c.prepare)
            c.prepare(*window);
        // The file request is answered with no file and the print job with false, so these
        // commands can be seen to ask without opening or printing anything.
        prompts->files = { std::nullopt };
        prompts->prints = { [](QPrinter &) { return false; } };
        UserInput::keyClick(UserInput::focusedIn(*window), c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_TRUE(c.done(*window, *prompts));
    }
}

// The tip names the target rather than the address: the link to id 3 with the anchor Intro, placed
// in note B, shows as the title C with the anchor in brackets.
TEST_F(ReaderNavigationTest, TheMouseRestingOnALinkShowsWhereItLeads)
{
    DataFileFixture::Document linked = book();
    linked.items[2].content
        = RvfFixture::linkParagraph(QStringLiteral("quillbox://id.3#Intro"), QStringLiteral("to the sea"));
    auto window = openBook(linked);
    window->resize(700, 500);
    showStarted(*window);
    focusItem(*window, 2);
    QApplication::processEvents();
    QTest::mouseMove(window->rv->viewport(), firstItemCentre(*window->rv));
    // A tool tip comes up after a delay, so it is waited for rather than checked at once.
    ASSERT_TRUE(processEventsUntil([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Left Click to launch"))) << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("C (Intro)"))) << "the name of the item it shows";
    // Tool tips belong to the whole application, so this one is put away before another test looks
    // for its own.
    QToolTip::hideText();
}
