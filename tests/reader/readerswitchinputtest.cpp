// What the user's keys and mouse do on the reader's window while the book's eBook settings switch a command off,
// against what they do with it on; and the logo that opens the book's information in the real dialog.
#include "modalanswer.h"
#include "platform/richtext/richview.h"
#include "reader/controls/zarnsplitter.h"
#include "reader/eb_noteinfoform.h"
#include "reader/esearchform.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/picturefixtures.h"
#include "support/samplebook.h"

#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <functional>

namespace {

namespace fx = DataFileFixture;

// The switches in the order the settings record keeps them.
enum Switch { AllowCopy = 2, AllowPrinting = 3, AllowHideNavigator = 4, AllowSearch = 5, AllowFontResizing = 7 };

// The switches are 32-bit numbers stored one after another, so AllowCopy, index 2, lies 8 bytes
// after the first switch and AllowFontResizing, index 7, lies 28 bytes after it. The other
// settings keep their sample values, which leaves one difference between an on run and an off run.
QByteArray settingsWith(int index, uint32_t value)
{
    QByteArray settings = SampleBook::settings("Book");
    SampleBook::setInt32(settings, SampleBook::FirstSwitchOffset + 4 * index, value);
    return settings;
}

// A book of one note that is focused from the start, so the keys and the drag have text to work on
// as soon as the window is shown.
fx::Document book(const QByteArray &settings)
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    fx::Document document = SearchBook::document({ { 1, QStringLiteral("Lines"), lines } });
    document.focusedId = 1;
    document.settings = settings;
    return document;
}

// A press, a move and a release of the left button across the page, as a drag to select text.
void dragAcross(RichView &page)
{
    // The events go to the viewport, the widget that takes the mouse input of a scroll area.
    // sendEvent delivers them at once, so the selection can be checked when this function returns.
    QWidget *viewport = page.viewport();
    const QPoint from(5, 5);
    const QPoint to(200, 60);
    QMouseEvent press(
        QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    // A move names no button as its cause but lists the left one as held down; without the held
    // button it would be a plain hover and select nothing.
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QMouseEvent release(
        QEvent::MouseButtonRelease, to, viewport->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

// One row of the table: input acts on a shown window, and done is asked right after it. The same
// done serves both runs, with true expected when the switch is on and false when it is off.
struct SwitchInput
{
    const char *name;
    int index;
    std::function<void(TMainReaderForm &)> input; // what the user does
    std::function<bool(TMainReaderForm &, ScriptedReaderPrompts &)> done; // whether it did its work
};

class ReaderSwitchInput : public ReaderWindowFixture
{
protected:
    // The target is looked up for each key, so the second key of a pair goes to whatever holds the
    // focus after the first. Queued work is finished before returning, so done sees its result.
    static void press(TMainReaderForm &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        UserInput::keyClick(UserInput::focusedIn(window), key, modifiers);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(ReaderSwitchInput, ACommandSwitchedOffByTheBookDoesNothingForItsKeysAndMouse)
{
    const QString untouched = QStringLiteral("clipboard before");
    // Each row looks at a trace that its own command leaves. For the two font keys it is enough
    // that the zoom has left 100, whichever way it went.
    const SwitchInput cases[] = {
        { "AllowCopy: Ctrl+A and Ctrl+C", AllowCopy,
            [](TMainReaderForm &w) {
                press(w, Qt::Key_A, Qt::ControlModifier);
                press(w, Qt::Key_C, Qt::ControlModifier);
            },
            [&](TMainReaderForm &, ScriptedReaderPrompts &) {
                return QApplication::clipboard()->text() != untouched;
            } },
        { "AllowCopy: a drag across the page", AllowCopy, [](TMainReaderForm &w) { dragAcross(*w.rv); },
            [](TMainReaderForm &w, ScriptedReaderPrompts &) { return w.rv->textCursor().hasSelection(); } },
        { "AllowPrinting: Ctrl+P", AllowPrinting, [](TMainReaderForm &w) { press(w, Qt::Key_P, Qt::ControlModifier); },
            [](TMainReaderForm &, ScriptedReaderPrompts &p) { return !p.printPageCounts.empty(); } },
        { "AllowPrinting: Ctrl+Shift+P", AllowPrinting,
            [](TMainReaderForm &w) { press(w, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); },
            [](TMainReaderForm &, ScriptedReaderPrompts &p) { return p.printerSetups > 0; } },
        { "AllowHideNavigator: F2", AllowHideNavigator, [](TMainReaderForm &w) { press(w, Qt::Key_F2); },
            [](TMainReaderForm &w, ScriptedReaderPrompts &) { return w.ExSplitter1->Shrunk(); } },
        { "AllowSearch: Ctrl+F", AllowSearch, [](TMainReaderForm &w) { press(w, Qt::Key_F, Qt::ControlModifier); },
            [](TMainReaderForm &w, ScriptedReaderPrompts &) { return w.eSearchForm && w.eSearchForm->isVisible(); } },
        { "AllowFontResizing: F9", AllowFontResizing, [](TMainReaderForm &w) { press(w, Qt::Key_F9); },
            [](TMainReaderForm &w, ScriptedReaderPrompts &) { return w.Zoom != 100; } },
        { "AllowFontResizing: F8", AllowFontResizing, [](TMainReaderForm &w) { press(w, Qt::Key_F8); },
            [](TMainReaderForm &w, ScriptedReaderPrompts &) { return w.Zoom != 100; } },
    };
    for (const auto &c : cases) {
        // The on run comes first and proves that the input really reaches its command. Without it,
        // an off run in which nothing happens would also pass for a key that has no effect at all.
        for (const bool on : { true, false }) {
            SCOPED_TRACE(std::string(c.name) + (on ? " (on)" : " (off)"));
            // The clipboard outlives the window. Without this reset the text copied by the on run
            // would still be there in the off run and look like a copy that was not prevented.
            QApplication::clipboard()->setText(untouched);
            // Each run gets a window of its own, so a zoom, a selection or a collapsed navigator
            // from the run before cannot count as the work of this one.
            auto window = openBook(book(settingsWith(c.index, on ? 1 : 0)));
            window->resize(700, 500);
            // The print request is refused here, yet the on run of Ctrl+P still counts as done,
            // because its check looks at the recorded page counts and not at a finished print.
            prompts->prints.push_back([](QPrinter &) { return false; }); // the print dialog cancelled
            showStarted(*window);
            // With the focus on the page, Ctrl+A selects the note's text and not the rows of
            // another list.
            window->rv->setFocus();
            QApplication::processEvents();
            c.input(*window);
            EXPECT_EQ(c.done(*window, *prompts), on);
            // Not every case creates the search window, hence the null check. An open one is
            // closed before the reader window goes away at the end of this round.
            if (window->eSearchForm)
                window->eSearchForm->close();
        }
    }
}

TEST_F(ReaderSwitchInput, TheLogoOfAnAboutActionOpensTheBooksInformationInItsDialog)
{
    QByteArray settings = SampleBook::settings("Book");
    // The click action is written before book() takes its copy of the settings; a change made
    // afterwards would not reach the document.
    SampleBook::setInt32(settings, SampleBook::ClickActionOffset, 3);
    fx::Document document = book(settings);
    // The book needs a picture for its logo panel, which has to be visible before it can be
    // clicked.
    document.logo = PictureFixtures::quadrantBmp();
    const QString path = writeFile(QStringLiteral("book.qbe"), fx::dataFile("4.0", document));
    auto window = std::make_unique<TMainReaderForm>(QStringList { path }, plainProgram());
    showStarted(*window);
    ASSERT_TRUE(window->PanelLogo->isVisible());
    QString caption, title, note;
    {
        // The answer is set up before the click, because the click may not return until the modal
        // dialog is closed. The callback copies the texts out while the dialog exists and then
        // closes it with Escape.
        ModalAnswer<TEB_NoteInfoForm> dialog([&](TEB_NoteInfoForm &shown) {
            caption = shown.windowTitle();
            title = shown.valueOf(QStringLiteral("Title of eBook"));
            note = shown.valueOf(QStringLiteral("Name of current note"));
            UserInput::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        const QPoint at = window->PanelLogo->rect().center();
        UserInput::leftClick(window->PanelLogo, at);
        QApplication::processEvents();
    }
    EXPECT_EQ(caption, QStringLiteral("Quillbox eBook"));
    EXPECT_EQ(title, QStringLiteral("Book"));
    EXPECT_EQ(note, QStringLiteral("Lines"));
    // Waits 200 ms for a modal window and expects none, so one click opens the dialog once and
    // Escape leaves nothing behind it.
    EXPECT_FALSE(processEventsUntil([] { return QApplication::activeModalWidget() != nullptr; }, 200));
}
