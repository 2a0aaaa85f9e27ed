// Books written by every earlier version of the program, opened in the reader's window and read note by note
// with the keys.
#include "platform/richtext/richview.h"
#include "readerwindowfixture.h"
#include "support/notefixtures.h"

#include <QLabel>
#include <QStackedWidget>

namespace {

namespace fx = DataFileFixture;

// Drives the reader's window through real key events, so each check covers the path from the
// focused widget to the note shown, its name and the page counter.
class ReaderOldBooks : public ReaderWindowFixture
{
protected:
    static void press(TMainReaderForm &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to whichever widget holds the focus, so a caller must focus the intended
        // one first.
        UserInput::keyClick(UserInput::focusedIn(window), key, modifiers);
        // Work the key press has queued runs here, before the caller checks the window.
        QApplication::processEvents();
    }
    static QString shownName(TMainReaderForm &window)
    {
        // With no focused node this gives a null string, so a comparison with a note's name fails
        // instead of crashing.
        return window.focusedNode() ? window.focusedNode()->item.Name : QString();
    }
};

} // namespace

TEST_F(ReaderOldBooks, ABookOfEachVersionShowsItsContentsAndItsNotesOneAfterTheOther)
{
    const struct
    {
        const char *version;
        bool keepsContent; // the oldest versions' notes come without their text
    } cases[] = {
        { "1.0", false },
        { "1.5", false },
        { "2.1", true },
        { "2.5", true },
        { "3.0", true },
        { "3.6", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        fx::Document book = fx::sampleDocument(c.version);
        book.cover.clear();
        // The two notes get different words so that a page still showing the previous note is
        // caught.
        book.items[1].content = NoteFixture::paragraphs({ QStringLiteral("The first note's words") });
        book.items[2].content = NoteFixture::paragraphs({ QStringLiteral("The second note's words") });
        book.items[2].contentFormat = 0;
        auto window = openBook(book, c.version);
        window->resize(700, 500);
        showStarted(*window);
        EXPECT_TRUE(prompts->messages.isEmpty()) << prompts->messages.join(u'\n').toStdString();
        // A failed ASSERT leaves the whole test: a wrong count for 2.1 also skips 2.5, 3.0 and
        // 3.6.
        ASSERT_EQ(window->contentsModel().rowCount(), 2) << "the two notebooks at the top";
        window->rv->setFocus();
        press(*window, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(shownName(*window), QStringLiteral("First note"));
        EXPECT_EQ(window->PageArea->currentWidget(), window->PanelRVE);
        // For 1.0 and 1.5 the page must be empty although the document was given text, while name
        // and counter are still checked.
        EXPECT_EQ(window->rv->toPlainText(), c.keepsContent ? QStringLiteral("The first note's words") : QString());
        EXPECT_EQ(window->PageCounter->text(), QStringLiteral("1 of 2"));
        press(*window, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(shownName(*window), QStringLiteral("Second note"));
        EXPECT_EQ(window->rv->toPlainText(), c.keepsContent ? QStringLiteral("The second note's words") : QString());
        EXPECT_EQ(window->PageCounter->text(), QStringLiteral("2 of 2"));
    }
}
