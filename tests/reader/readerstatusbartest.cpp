// The reader's status bar used with the mouse, and the page counter as items are chosen in the contents tree with
// the mouse and the keys.
#include "core/utils/itemkinds.h"
#include "document/passwordscrambler.h"
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richview.h"
#include "reader/readerpageclasses.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/samplebook.h"
#include "userinput.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// The helpers work the window through mouse clicks on its real buttons and rows, so a button that
// is hidden, disabled or missing from the bar shows up as a failure here.
class ReaderStatusBar : public ReaderWindowFixture
{
protected:
    // A notebook, then four notes; the first note is long enough to page through.
    static DataFileFixture::Document notesBook()
    {
        // 200 lines are far more than a window 460 pixels high can show, which leaves room for the
        // two page-down steps of the scrolling test.
        QStringList longPage;
        for (int i = 0; i < 200; ++i)
            longPage << QStringLiteral("Line %1 of a long note").arg(i);
        // The notebook has id 0 and the notes have ids 1 to 4. The counter leaves the notebook
        // out, so the book reads "1 of 4" on note A and not "2 of 5".
        DataFileFixture::Document book = SearchBook::document({
            { 0, QStringLiteral("Chapter One"), {}, ItemKind::Notebook },
            { 1, QStringLiteral("A"), longPage },
            { 2, QStringLiteral("B"), { QStringLiteral("bee") } },
            { 3, QStringLiteral("C"), { QStringLiteral("sea") } },
            { 4, QStringLiteral("D"), { QStringLiteral("dee") } },
        });
        book.settings = SampleBook::settings("Chapters");
        // The book opens on note A, the state from which the step tables of the tests start.
        book.focusedId = 1;
        return book;
    }

    // The size is set before the window is shown, so the page height that the tests measure is
    // already the final one. The passwords are handed on to openBook, which answers the prompts
    // from them.
    std::unique_ptr<TMainReaderForm> shownWindow(
        const DataFileFixture::Document &book, std::deque<std::optional<QString>> passwords = {})
    {
        auto window = openBook(book, "4.0", std::move(passwords));
        window->resize(700, 460);
        showStarted(*window);
        return window;
    }

    // Gives null when the command has no button on the status bar, because widgetForAction then
    // finds no widget and the cast passes the null on. enabledSteps uses the result unchecked, so
    // a test has to make sure first that the four note buttons exist.
    static QToolButton *statusButton(TMainReaderForm &window, const char *commandName)
    {
        QAction *command = window.command(QString::fromLatin1(commandName));
        return qobject_cast<QToolButton *>(window.StatusBar->widgetForAction(command));
    }

    // The assertion ends this helper and not the test that called it. After a failed click the
    // test goes on, and its next expectations fail as well.
    static void clickStatusButton(TMainReaderForm &window, const char *commandName)
    {
        QToolButton *button = statusButton(window, commandName);
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << commandName;
        UserInput::leftClick(button, button->rect().center());
    }

    // The tree's row of the item, clicked with the mouse.
    static void clickTreeRow(TMainReaderForm &window, int32_t id)
    {
        const QModelIndex index = window.contentsModel().indexOf(window.FindNodeById(id));
        ASSERT_TRUE(index.isValid()) << "no item " << id;
        // Scrolling comes first, because the rectangle asked for next is in viewport coordinates
        // and its centre has to lie inside the viewport to be clicked.
        window.vst->scrollTo(index);
        const QRect row = window.vst->visualRect(index);
        ASSERT_TRUE(row.isValid());
        UserInput::leftClick(window.vst->viewport(), row.center());
    }

    // An item must be focused, since the node is used without a check for null.
    static int32_t shownId(TMainReaderForm &window) { return window.focusedNode()->item.Id; }

    // Which of First, Previous, Next and Last Note the status bar offers.
    static std::string enabledSteps(TMainReaderForm &window)
    {
        // One letter for each button in the order First, Previous, Next, Last: "--yy" is what the
        // first of several notes gives, "yy--" the last one.
        std::string steps;
        for (const char *name : { "actFirstNote", "actPreviousNote", "actNextNote", "actLastNote" })
            steps += statusButton(window, name)->isEnabled() ? 'y' : '-';
        return steps;
    }
};

} // namespace

TEST_F(ReaderStatusBar, ItsNoteButtonsStepThroughTheNotesAndTheCounterEnablesThem)
{
    auto window = shownWindow(notesBook());
    ASSERT_EQ(window->PageCounter->text(), QStringLiteral("1 of 4"));
    // The four note buttons stand around the counter, in this order.
    QList<QWidget *> order;
    for (const char *name : { "actFirstNote", "actPreviousNote", "actNextNote", "actLastNote" }) {
        ASSERT_TRUE(statusButton(*window, name)) << name << " is on the status bar";
        order << statusButton(*window, name);
    }
    // Index 2 puts the counter between Previous and Next, so the loop below checks the order
    // First, Previous, counter, Next, Last by comparing each widget's left edge with the one
    // before it.
    order.insert(2, window->PageCounter);
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->x(), order[i]->x()) << i;

    const struct
    {
        const char *button;
        int32_t shown;
        const char *counter;
        const char *enabled; // First, Previous, Next, Last
    } steps[] = {
        { "actNextNote", 2, "2 of 4", "yyyy" },
        { "actLastNote", 4, "4 of 4", "yy--" },
        { "actPreviousNote", 3, "3 of 4", "yyyy" },
        { "actFirstNote", 1, "1 of 4", "--yy" },
        { "actNextNote", 2, "2 of 4", "yyyy" },
    };
    EXPECT_EQ(enabledSteps(*window), "--yy");
    // Each step starts where the one before it ended: from note 1 Next leads to 2, Last to 4,
    // Previous back to 3 and First to 1. Reordering the table therefore changes the expected
    // values.
    for (const auto &step : steps) {
        clickStatusButton(*window, step.button);
        EXPECT_EQ(shownId(*window), step.shown) << step.button;
        EXPECT_EQ(window->PageCounter->text(), QString::fromLatin1(step.counter)) << step.button;
        EXPECT_EQ(enabledSteps(*window), step.enabled) << step.button;
    }
}

TEST_F(ReaderStatusBar, ItsPageAndFontButtonsScrollAndZoomTheNote)
{
    auto window = shownWindow(notesBook());
    RichView &page = *window->rv;
    ASSERT_EQ(page.scrollY(), 0);
    clickStatusButton(*window, "actPageDown");
    EXPECT_EQ(page.scrollY(), page.viewport()->height());
    clickStatusButton(*window, "actPageDown");
    // Two pages down and one up must end one viewport height from the top. This holds because the
    // note is long enough for the second step down to be a full one; if the end of the note cut it
    // short, the step up would land higher.
    clickStatusButton(*window, "actPageUp");
    EXPECT_EQ(page.scrollY(), page.viewport()->height());

    // Read before the first zoom, since every expected size below is worked out from this one and
    // not from the size of the step before.
    const int normalSize = page.style().TextStyles[0].Size;
    const struct
    {
        const char *button;
        int32_t zoom;
    } fontSteps[] = {
        { "actFontLarger", 110 },
        { "actFontLarger", 120 },
        { "actFontNormal", 100 },
        { "actFontSmaller", 90 },
    };
    for (const auto &step : fontSteps) {
        clickStatusButton(*window, step.button);
        EXPECT_EQ(window->Zoom, step.zoom) << step.button;
        // The size is cut to a whole number and kept at 4 or more. A normal size of 10 gives 11 at
        // 110 percent and 9 at 90 percent; a normal size of 4 at 90 percent would give 3 and is
        // raised to 4.
        EXPECT_EQ(page.style().TextStyles[0].Size, std::max(4, normalSize * step.zoom / 100)) << step.button;
        EXPECT_EQ(shownId(*window), 1) << "the note is shown again";
    }
}

TEST_F(ReaderStatusBar, EachKindOfItemChosenInTheTreeTakesItsPanelAndTheCounterFollowsTheNotes)
{
    registerReaderPageClasses(PageObjectFactory::instance());
    const QByteArray password("secret");
    // The same password goes into the book in scrambled form and into the prompt queue as plain
    // text, so the one queued answer opens the locked note.
    auto window = shownWindow(SampleBook::travelJournal(ScramblePassword(password)), { QString::fromLatin1(password) });
    // Every row needs a place in the tree before it can be clicked, also those below a notebook.
    window->vst->expandAll();
    // The counter counts the two notes and puts a dash in place of the number for a notebook,
    // image, painting or drawing. The panel pointers belong to the window, so the table is filled
    // after it exists.
    const struct
    {
        int32_t id;
        QWidget *panel;
        const char *counter;
    } rows[] = {
        { SampleBook::NotebookId, window->PanelNotebook, "- of 2" },
        { SampleBook::WelcomeNoteId, window->PanelRVE, "1 of 2" },
        { SampleBook::HarbourImageId, window->PanelImage, "- of 2" },
        { SampleBook::SketchPaintingId, window->PanelImage, "- of 2" },
        { SampleBook::PlanDrawingId, window->PanelDrawing, "- of 2" },
        { SampleBook::LockedNoteId, window->PanelRVE, "2 of 2" }, // its password is typed into the prompt
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.id);
        clickTreeRow(*window, row.id);
        EXPECT_EQ(shownId(*window), row.id);
        EXPECT_EQ(window->PageArea->currentWidget(), row.panel);
        EXPECT_EQ(window->PageCounter->text(), QString::fromLatin1(row.counter));
    }
    EXPECT_TRUE(prompts->passwords.empty()) << "the locked note asked for its password";
    EXPECT_TRUE(window->rv->richDocument().plainText().size() > 0);

    // The arrow keys in the tree walk the same rows: up from the locked note to the welcome note.
    window->vst->setFocus();
    // The harbour image stands directly below the locked note, so the first Up key moves onto that
    // note. The queue of passwords is empty by now; what is checked there is the focused item and
    // the counter.
    clickTreeRow(*window, SampleBook::HarbourImageId);
    // The focused widget is looked up again for each key, so a selection that moved the focus out
    // of the tree would make the next step fail.
    UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_Up);
    EXPECT_EQ(shownId(*window), SampleBook::LockedNoteId);
    EXPECT_EQ(window->PageCounter->text(), QStringLiteral("2 of 2"));
    UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_Up);
    EXPECT_EQ(shownId(*window), SampleBook::WelcomeNoteId);
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelRVE);
    EXPECT_EQ(window->PageCounter->text(), QStringLiteral("1 of 2"));
    UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_Up);
    EXPECT_EQ(shownId(*window), SampleBook::NotebookId);
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelNotebook);
}
