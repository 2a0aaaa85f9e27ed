// The note editor in the window: word completion, its keys, triple clicks, anchors, change tracking and undo,
// each surviving save and reopen.
#include "core/lexicon/wordlexicon.h"
#include "editor/insert/insertcontentmenus.h"
#include "editor/note/noteclicks.h"
#include "editor/note/notecommands.h"
#include "editor/note/noteoverlay.h"
#include "editor/note/notetyping.h"
#include "editor/window/windowframe.h"
#include "editortesthelpers.h"
#include "pagecontent/balloon/balloon.h"
#include "pagecontent/pageobjects/nestedtextobject.h"
#include "pagecontent/pageobjects/paintpageobject.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/rvfformat.h"
#include "ui/cursordirection.h"
#include "ui/middlebuttonpanner.h"
#include "ui/mouseevents.h"
#include "ui/rangebarscrollbar.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <functional>

namespace {

// Key and mouse input as the platform delivers it (press, then release).
void keyClick(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

void keyClicks(QWidget *widget, const QString &text)
{
    // The key code is derived from the character, or is 0 where the character makes no key
    // sequence. The text sent along with it is the character itself, in its own letter case,
    // though no modifier is reported.
    for (const QChar character : text)
        keyClick(widget, Qt::Key(QKeySequence(character).isEmpty() ? 0 : QKeySequence(character)[0].key()),
            Qt::NoModifier, QString(character));
}

void mouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::KeyboardModifiers modifiers)
{
    // In a release event Qt's list of held buttons no longer contains the button being released,
    // so it is empty here. The other event types are sent with the left button down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

// A second click as the platform reports it: press, release, then a double click and its release.
void doubleClick(QWidget *widget, const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(widget, QEvent::MouseButtonPress, at, modifiers);
    mouse(widget, QEvent::MouseButtonRelease, at, modifiers);
    mouse(widget, QEvent::MouseButtonDblClick, at, modifiers);
    mouse(widget, QEvent::MouseButtonRelease, at, modifiers);
}

void click(QWidget *widget, const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(widget, QEvent::MouseButtonPress, at, modifiers);
    mouse(widget, QEvent::MouseButtonRelease, at, modifiers);
}

class NoteEditorTest : public EditorWindowTest
{
protected:
    // The flag is static and so outlives the window. Without this reset an offer left open by one
    // test would still count as pending in the next.
    void TearDown() override { TNoteTyping::WordSuggestionPending = false; }

    RichViewEdit *rve() const { return window->notePage()->rve(); }

    // The note "Alpha" ("Hello") of a saved file, shown with the caret at its end and the keyboard focus in it.
    QString openAlpha()
    {
        const QString file = writeDataFile(QStringLiteral("notes.qbx"), EditorFixture::everyKind());
        openWindow(file);
        for (const QString &word : lexiconWords)
            window->lexicon().LexiconAddWord(word);
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        rve()->setFocus();
        rve()->moveCursor(QTextCursor::End);
        return file;
    }

    // The old window is destroyed before the file is opened again, so what a test reads afterwards
    // comes from the file. Pointers taken from the window earlier, such as its editor or its
    // actions, are dead by then. The new window does not get lexiconWords, and a failed save ends
    // this helper but not the calling test.
    void saveAndReopen(const QString &file)
    {
        ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
        window.reset();
        openWindow(file);
        focus(QStringLiteral("Alpha"));
    }

    // The words the window's lexicon knows once openAlpha has opened it.
    QStringList lexiconWords;

    // An offered completion is an ordinary selection, told apart by the highlight colour of the
    // editor's palette. The active group is the one that counts while the window has the focus.
    QColor selectionColour() const { return rve()->palette().color(QPalette::Active, QPalette::Highlight); }
    // QAction::trigger does nothing on a disabled action and reports nothing either, so the tests
    // check the effect and not the call.
    void trigger(const char *action) const { window->action(QString::fromLatin1(action))->trigger(); }

    // The command's entry in the Edit menu, chosen with the menu's keys; the keyboard focus comes back to where it
    // was.
    void chooseFromEdit(const char *action) const
    {
        // Brings the enabled states up to date first, as a command that is still grey could not be
        // chosen from the menu.
        window->updateActions();
        QAction *command = window->action(QString::fromLatin1(action));
        ASSERT_NE(command, nullptr) << action;
        EXPECT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Edit"), command->text() })) << action;
    }
};

} // namespace

// Word completion offers the lexicon's words in the note's own text only: letters typed into a table cell stay as
// they are typed, while the same letters after the table are completed.
TEST_F(NoteEditorTest, WordCompletionLeavesTheLettersTypedIntoATableCellAlone)
{
    DataFileFixture::Document document = EditorFixture::everyKind();
    document.items[1].content = RvfFixture::fixedWidthTable(QStringLiteral("Cell"), 120);
    openWindow(writeDataFile(QStringLiteral("table.qbx"), document));
    window->lexicon().LexiconAddWord(QStringLiteral("hello"));
    window->activateWindow();
    clickItemRow(QStringLiteral("Alpha"));
    // The caret may stand outside the table after the click on the outline row, so the blocks are
    // walked until a cursor placed in one of them reports a table.
    QTextTable *table = QTextCursor(rve()->document()).currentTable();
    for (QTextBlock block = rve()->document()->begin(); !table && block.isValid(); block = block.next())
        table = QTextCursor(block).currentTable();
    ASSERT_NE(table, nullptr);
    clickTableCell(*rve(), table, 0, 0);
    keyClicks(rve(), QStringLiteral("hel"));
    EXPECT_FALSE(TNoteTyping::WordSuggestionPending);
    EXPECT_FALSE(rve()->textCursor().hasSelection());
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("helCell"));

    // Ctrl+End puts the caret in the text after the table. The same three letters now bring up the
    // rest of "hello", and that rest, "lo", is what stands selected.
    keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(rve()->textCursor().currentTable(), nullptr) << "the caret after the table";
    keyClicks(rve(), QStringLiteral("hel"));
    EXPECT_TRUE(TNoteTyping::WordSuggestionPending);
    EXPECT_EQ(rve()->textCursor().selectedText(), QStringLiteral("lo"));
}

TEST_F(NoteEditorTest, CompletionFromTheLexiconIsSelectedInLimeAndReturnAcceptsIt)
{
    lexiconWords << QStringLiteral("hello");
    const QString file = openAlpha();
    // The blank ends the word "Hello". Without it the letters would continue that word, and
    // "Hellohel" is the beginning of nothing in the lexicon.
    keyClicks(rve(), QStringLiteral(" hel"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello hello"));
    EXPECT_EQ(rve()->textCursor().selectedText(), QStringLiteral("lo"));
    EXPECT_TRUE(TNoteTyping::WordSuggestionPending);
    EXPECT_EQ(selectionColour(), TNoteTyping::suggestionBackground());

    keyClick(rve(), Qt::Key_Return);
    // RETURN takes the word, adds a blank after it and starts no new paragraph.
    EXPECT_EQ(noteText(), QStringLiteral("Hello hello "));
    EXPECT_FALSE(rve()->textCursor().hasSelection());
    // characterCount includes the separator that ends the last paragraph, so the last place for
    // the caret is one less: 12 characters of text give a count of 13 and a caret at 12.
    EXPECT_EQ(rve()->textCursor().position(), rve()->document()->characterCount() - 1);
    EXPECT_FALSE(TNoteTyping::WordSuggestionPending);
    EXPECT_NE(selectionColour(), TNoteTyping::suggestionBackground());
    EXPECT_TRUE(window->IsModified());

    saveAndReopen(file);
    EXPECT_EQ(noteText(), QStringLiteral("Hello hello "));
}

TEST_F(NoteEditorTest, TypingOnReplacesTheCompletion)
{
    lexiconWords << QStringLiteral("hello");
    openAlpha();
    // "lo" is selected after "hel", so typing "x" overwrites it. No word of the lexicon begins
    // with "helx", so nothing new is offered.
    keyClicks(rve(), QStringLiteral(" helx"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello helx"));
    EXPECT_FALSE(rve()->textCursor().hasSelection());
    EXPECT_FALSE(TNoteTyping::WordSuggestionPending);
    // RETURN without a completion shown starts a new paragraph.
    keyClick(rve(), Qt::Key_Return);
    EXPECT_EQ(rve()->document()->blockCount(), 2);
}

TEST_F(NoteEditorTest, AnOfferedWordNeverAcceptedReachesNeitherTheNoteNorTheFile)
{
    lexiconWords << QStringLiteral("hello");
    // Makes an action to be run later: the key goes to whichever widget has the focus at that
    // time. QTest offers a key to the shortcuts first, which an event sent straight to the widget
    // would skip, and Ctrl+S depends on it.
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [key, modifiers] { QTest::keyClick(QApplication::focusWidget(), key, modifiers); };
    };
    const struct
    {
        const char *what;
        std::function<void()> leave;
    } ends[] = {
        { "Ctrl+S, which saves", key(Qt::Key_S, Qt::ControlModifier) },
        { "the right arrow", key(Qt::Key_Right) },
        { "BACKSPACE, which takes only the offer", key(Qt::Key_Backspace) },
        { "a click in the note", [this] { click(rve()->viewport(), QPoint(2, 2)); } },
        { "another item shown", [this] { focus(QStringLiteral("Beta")); } },
    };
    for (const auto &end : ends) {
        SCOPED_TRACE(end.what);
        const QString file = openAlpha();
        ASSERT_EQ(QApplication::focusWidget(), rve());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" hel"));
        ASSERT_EQ(noteText(), QStringLiteral("Hello hello"));
        end.leave();
        // In the last case Beta is on show by now, so the text of Alpha can be checked only after
        // reopening. In each case the typed "hel" must stay and the offered "lo" must be gone.
        if (window->focusedNode() == node(QStringLiteral("Alpha")))
            EXPECT_EQ(noteText(), QStringLiteral("Hello hel"));
        EXPECT_FALSE(window->notePage()->typing().suggestionOffered());
        saveAndReopen(file);
        EXPECT_EQ(noteText(), QStringLiteral("Hello hel"));
        // The flag is shared by all rounds, so it is cleared before the next window is opened.
        TNoteTyping::WordSuggestionPending = false;
    }
}

TEST_F(NoteEditorTest, CtrlSAfterAnAcceptedWordSavesIt)
{
    lexiconWords << QStringLiteral("hello");
    const QString file = openAlpha();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" hel"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A disabled action's shortcut does not fire, so the states are refreshed after the edit and
    // before the key.
    window->updateActions();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->IsModified()) << "saved by the key";
    // The window is closed without another save, unlike in saveAndReopen, so the accepted word can
    // be in the file only because the key put it there.
    window.reset();
    openWindow(file);
    focus(QStringLiteral("Alpha"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello hello "));
}

TEST_F(NoteEditorTest, WhatCompletesNothingIsTypedAsItIs)
{
    // The second word has 31 characters, 30 times "a" and then "b". The query of 31 "a" agrees
    // with it up to the thirtieth character and differs in the last, so a comparison that stopped
    // at 30 would wrongly offer the word.
    lexiconWords << QStringLiteral("hello") << QString(30, QLatin1Char('a')) + QStringLiteral("b");
    const struct
    {
        const char *what;
        bool suggestionsOn;
        QString typed;
        QString text;
    } cases[] = {
        // The blank replaces the completion shown for "hel" and is not looked up itself.
        { "a blank after a known beginning", true, QStringLiteral(" hel "), QStringLiteral("Hello hel ") },
        { "the whole word as the lexicon holds it", true, QStringLiteral(" hello"), QStringLiteral("Hello hello") },
        { "a query of 31 characters", true, QStringLiteral(" ") + QString(31, QLatin1Char('a')),
            QStringLiteral("Hello ") + QString(31, QLatin1Char('a')) },
        { "suggestions switched off", false, QStringLiteral(" hel"), QStringLiteral("Hello hel") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        settings.SuggestWordsWhileTyping = c.suggestionsOn;
        openAlpha();
        keyClicks(rve(), c.typed);
        // RETURN is pressed only if an offer is still open. It would then add the offered letters
        // and a blank, so that an unwanted offer shows up in the text compared next.
        if (TNoteTyping::WordSuggestionPending)
            keyClick(rve(), Qt::Key_Return);
        EXPECT_EQ(noteText(), c.text);
        TNoteTyping::WordSuggestionPending = false;
    }
}

TEST_F(NoteEditorTest, UndoTakesBackTypingAndTheCompletionWithIt)
{
    lexiconWords << QStringLiteral("hello");
    openAlpha();
    // After the blank a single letter is enough for an offer: "h" brings "ello". The first undo
    // takes back the letter together with the offered rest, the second the blank, so the
    // completion is no step of its own.
    keyClicks(rve(), QStringLiteral(" h"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello hello"));
    window->updateActions();
    ASSERT_TRUE(window->action(QStringLiteral("qbaUndo"))->isEnabled());
    trigger("qbaUndo");
    EXPECT_EQ(noteText(), QStringLiteral("Hello "));
    trigger("qbaUndo");
    EXPECT_EQ(noteText(), QStringLiteral("Hello"));
}

TEST_F(NoteEditorTest, UndoIsGreyWhenTheNoteHasNothingToTakeBack)
{
    openAlpha();
    QAction *undo = window->action(QStringLiteral("qbaUndo"));
    window->updateActions();
    EXPECT_FALSE(undo->isEnabled()) << "nothing typed yet";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("!"));
    window->updateActions();
    EXPECT_TRUE(undo->isEnabled());

    // Shown again after another item, the note has lost its undo steps.
    focus(QStringLiteral("Beta"));
    focus(QStringLiteral("Alpha"));
    rve()->setFocus();
    window->updateActions();
    EXPECT_FALSE(undo->isEnabled());
    // Showing another item drops the undo steps but not the typed text, which comes back with the
    // note.
    EXPECT_EQ(noteText(), QStringLiteral("Hello!"));
}

TEST_F(NoteEditorTest, CtrlTabGoesToTheOutlineAndCtrlArrowsScrollWithoutMovingTheCaret)
{
    openAlpha();
    // The blank lines make the note taller than its view. Without them the scroll bar would have
    // no range and the Ctrl+arrow checks could prove nothing.
    typeIntoNote(QString(200, QLatin1Char('\n')));
    rve()->moveCursor(QTextCursor::Start);
    const int caret = rve()->textCursor().position();
    QScrollBar *bar = rve()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    keyClick(rve(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), TNoteTyping::CtrlScrollSteps * bar->singleStep());
    keyClick(rve(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(rve()->textCursor().position(), caret);

    keyClick(rve(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(window->vst()->hasFocus());
    // Ctrl+Tab moves the focus away and must not leave a tab character behind in the note.
    EXPECT_FALSE(noteText().contains(QLatin1Char('\t')));
}

TEST_F(NoteEditorTest, CtrlJAndCtrlWithTheKeypadStarPopThePhrasesMenuBelowTheCaretsItem)
{
    openAlpha();
    const struct
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = { { "Ctrl+J", Qt::Key_J, Qt::ControlModifier },
        { "Ctrl+keypad *", Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier } };
    for (const auto &key : keys) {
        SCOPED_TRACE(key.what);
        // Checked in each round, because closing the menu of the first key has to give the focus
        // back before the second key is sent.
        ASSERT_EQ(QApplication::focusWidget(), rve());
        QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
        auto *phrases = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(phrases, nullptr);
        EXPECT_EQ(phrases->title(), QStringLiteral("Insert Common Phrase"));
        const QRectF item = rve()->itemRect(rve()->currentItem());
        // The item's rectangle is in document coordinates. Taking off the scroll offset gives its
        // place in the viewport, which is then mapped to the screen.
        const QPoint corner = rve()->viewport()->mapToGlobal(item.topLeft().toPoint() - QPoint(0, rve()->scrollY()));
        // Below the item, moved left only as far as the screen's edge asks.
        const QRect screen = phrases->screen()->availableGeometry();
        EXPECT_EQ(phrases->pos().y(), corner.y() + TInsertContentMenus::PhraseKeyMenuDrop);
        // QRect::right() is the last column inside the rectangle, hence the + 1. On a screen with
        // columns 0 to 1919 a menu 200 wide may start at 1720 at most.
        EXPECT_EQ(phrases->pos().x(), std::min(corner.x(), screen.right() + 1 - phrases->width()));
        phrases->close();
        EXPECT_EQ(noteText(), QStringLiteral("Hello")) << "the key types nothing";
    }
}

TEST_F(NoteEditorTest, PlayAnimatedGifsInTheViewMenuFlipsTheSettingAndTheNotesAnimation)
{
    openAlpha();
    QAction *gifs = window->action(QStringLiteral("qbaShowAnimatedGIFs"));
    ASSERT_NE(gifs, nullptr);
    QMenu *view = window->frame().menu(QStringLiteral("&View"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->actions().contains(gifs));
    // The setting is off to begin with, so the first choice switches it on and the second off
    // again. The action's check mark, the editor and the stored setting must agree each time.
    for (const bool playing : { true, false }) {
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *gifs));
        window->updateActions();
        EXPECT_EQ(gifs->isChecked(), playing);
        EXPECT_EQ(rve()->animateGifs(), playing);
        EXPECT_EQ(window->settings().ShowAnimatedGIFs, playing);
    }
}

TEST_F(NoteEditorTest, TheMiddleButtonPansTheNoteAndPastesNothing)
{
    FakeClock clock;
    openAlpha();
    typeIntoNote(QString(200, QLatin1Char('\n')));
    rve()->moveCursor(QTextCursor::Start);
    // On platforms with a selection clipboard a middle click pastes it. It is given a text here so
    // that such a paste would change the note.
    QApplication::clipboard()->setText(QStringLiteral("not pasted"), QClipboard::Selection);
    const QString before = noteText();
    QWidget *page = rve()->viewport();
    QScrollBar *bar = rve()->verticalScrollBar();
    const Qt::CursorShape editing = page->cursor().shape();
    const QPoint anchor(60, 40);

    sendMouse(*page, QEvent::MouseButtonPress, anchor, Qt::MiddleButton, Qt::MiddleButton);
    sendMouse(*page, QEvent::MouseMove, anchor + QPoint(0, 30), Qt::NoButton, Qt::MiddleButton);
    // Each interval scrolls by the distance between the mouse and the place of the press. Three
    // intervals at 30 pixels below give 90, then one at 10 pixels above takes it back to 80. After
    // the release further intervals move nothing.
    clock.tick(MiddleButtonPanner::PanInterval * 3);
    EXPECT_EQ(bar->value(), 3 * 30);
    EXPECT_EQ(cursorDirection(page->cursor()), QPoint(0, 1)) << "the cursor points down the note";
    sendMouse(*page, QEvent::MouseMove, anchor + QPoint(0, -10), Qt::NoButton, Qt::MiddleButton);
    clock.tick(MiddleButtonPanner::PanInterval);
    EXPECT_EQ(bar->value(), 3 * 30 - 10);
    sendMouse(*page, QEvent::MouseButtonRelease, anchor + QPoint(0, -10), Qt::MiddleButton, Qt::NoButton);
    clock.tick(MiddleButtonPanner::PanInterval * 3);
    EXPECT_EQ(bar->value(), 3 * 30 - 10);
    EXPECT_EQ(page->cursor().shape(), editing) << "the editor's own cursor comes back";
    EXPECT_EQ(noteText(), before);
}

TEST_F(NoteEditorTest, TheNotesRangeBarStepsAPixelByItsArrowsAndAScreenfulByItsTrack)
{
    openAlpha();
    typeIntoNote(QString(200, QLatin1Char('\n')));
    rve()->moveCursor(QTextCursor::Start);
    QApplication::processEvents();
    auto *bar = qobject_cast<RangeBarScrollBar *>(rve()->verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->value(), 0);
    const auto click = [bar](TRBHitZone zone) {
        const int frame = bar->core().FrameWidth();
        // The zones are measured from inside the bar's frame, so the frame's width is added on
        // both axes to get a point in the widget.
        const QPoint at = bar->core().ZoneRect(zone).center() + QPoint(frame, frame);
        pressAt(*bar, at);
        releaseAt(*bar, at);
        QApplication::processEvents();
    };
    click(hzNextButton);
    EXPECT_EQ(bar->value(), 1);
    click(hzNextTrack);
    // The track moves by one view height from the current value, which is 1 after the arrow.
    // Clicking both opposite zones then has to end at exactly 0.
    EXPECT_EQ(bar->value(), 1 + rve()->viewport()->height());
    click(hzPrevTrack);
    click(hzPrevButton);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(NoteEditorTest, AutoCopyOnSelectCopiesWhatTheMouseSelects)
{
    openAlpha();
    typeIntoNote(QStringLiteral(" world"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    QTextCursor onWorld(rve()->document());
    // "world" starts at position 6, so 8 lies inside it and the double click selects that word.
    onWorld.setPosition(8);
    const QPoint world = rve()->cursorRect(onWorld).center();
    doubleClick(rve()->viewport(), world);
    ASSERT_EQ(rve()->textCursor().selectedText(), QStringLiteral("world"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << "off at first";

    trigger("qbaAutoCopyonSelect");
    ASSERT_TRUE(window->action(QStringLiteral("qbaAutoCopyonSelect"))->isChecked());
    // The plain click drops the selection and sets its fixed end inside "world". The click with
    // Shift then extends it back to the start of the note, so what is copied begins with "Hello ".
    click(rve()->viewport(), world);
    QTextCursor onHello(rve()->document());
    onHello.setPosition(0);
    click(rve()->viewport(), rve()->cursorRect(onHello).center(), Qt::ShiftModifier);
    EXPECT_EQ(clipboard->text(), rve()->textCursor().selectedText());
    EXPECT_TRUE(clipboard->text().startsWith(QStringLiteral("Hello "))) << clipboard->text().toStdString();
}

TEST_F(NoteEditorTest, TripleClickSelectsTheParagraphAndWithCtrlTheLine)
{
    FakeClock clock;
    // Moves the clock off zero, so that the tick of a double click can't be confused with the 0
    // that LastDoubleClickTick holds once a triple click has been used up.
    clock.tick(10000);
    openAlpha();
    typeIntoNote(QStringLiteral(" world\nsecond paragraph"));
    rve()->resize(400, 300);
    const QPoint onFirst = rve()->cursorRect(QTextCursor(rve()->document()->firstBlock())).center() + QPoint(20, 0);
    const auto tripleClick = [&](Qt::KeyboardModifiers modifiers) {
        doubleClick(rve()->viewport(), onFirst, modifiers);
        clock.tick(300);
        click(rve()->viewport(), onFirst, modifiers);
        // Lets the event loop run before the selection is read, so that anything the click put off
        // until later has been done.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    tripleClick(Qt::NoModifier);
    EXPECT_EQ(rve()->textCursor().selectedText(), QStringLiteral("Hello world"));
    EXPECT_EQ(window->notePage()->clicks().LastDoubleClickTick, 0u);

    // A third click that comes too late is an ordinary click.
    doubleClick(rve()->viewport(), onFirst);
    // The limit itself is already too late: a third click counts only if it comes less than
    // TripleClickMs after the double click.
    clock.tick(TNoteClicks::TripleClickMs);
    click(rve()->viewport(), onFirst);
    QCoreApplication::processEvents();
    EXPECT_NE(rve()->textCursor().selectedText(), QStringLiteral("Hello world"));

    rve()->resize(60, 300); // "Hello world" wraps: the first line is only part of the paragraph
    clock.tick(5000);
    tripleClick(Qt::ControlModifier);
    // A wrapped line can end with the blank at which it was broken, so the text is trimmed before
    // it is compared with the start of the paragraph.
    const QString line = rve()->textCursor().selectedText().trimmed();
    EXPECT_FALSE(line.isEmpty());
    EXPECT_TRUE(QStringLiteral("Hello world").startsWith(line)) << line.toStdString();
    EXPECT_NE(line, QStringLiteral("Hello world"));
}

TEST_F(NoteEditorTest, AnchorsAreAddedRenamedJumpedToAndRemovedAndSurviveReopening)
{
    const QString file = openAlpha();
    typeIntoNote(QString(100, QLatin1Char('\n')) + QStringLiteral("far down"));
    // The caret at the line's end: the anchor goes after "far down", into an item of its own.
    rve()->moveCursor(QTextCursor::End);
    trigger("qbaAnchorInsert");
    // With 100 line breaks after "Hello" the paragraphs are items 0 to 100, "far down" being 100.
    // The anchor at its end starts a new item, 101.
    EXPECT_EQ(window->notePage()->anchors().CollectAnchors(),
        (std::vector<AnchorRow> { { 1, 101, QStringLiteral("Anchor_1") } }));
    EXPECT_TRUE(window->IsModified());
    trigger("qbaAnchorInsert");
    EXPECT_EQ(prompts.messages, std::vector<QString> { QStringLiteral("There's an Anchor here already.") });

    ASSERT_TRUE(window->notePage()->anchors().RenameAnchor(
        QStringLiteral("Anchor_1"), *TNoteAnchors::typedName(QStringLiteral("far end"))));
    rve()->moveCursor(QTextCursor::Start);
    // One anchor exists, so this one is named Anchor_2 even though no Anchor_1 is left after the
    // renaming. It stands at the start of the first paragraph, splits no item, and so far_end
    // keeps its number 101.
    trigger("qbaAnchorInsert");
    saveAndReopen(file);

    EXPECT_EQ(window->notePage()->anchors().CollectAnchors(),
        (std::vector<AnchorRow> { { 1, 0, QStringLiteral("Anchor_2") }, { 1, 101, QStringLiteral("far_end") } }));
    QScrollBar *bar = rve()->verticalScrollBar();
    // Back to the top first, so that a value above 0 can come only from following the link. The
    // part after "#" names the anchor. A name in the wrong letter case is refused and leaves the
    // view where it is.
    bar->setValue(0);
    EXPECT_TRUE(window->FollowInternalLink(QStringLiteral("quillbox://id.2#far_end")));
    EXPECT_GT(bar->value(), 0);
    const int scrolled = bar->value();
    EXPECT_FALSE(window->notePage()->GoToAnchor(QStringLiteral("Far_end")));
    EXPECT_EQ(bar->value(), scrolled);

    ASSERT_TRUE(window->notePage()->anchors().RemoveAnchor(QStringLiteral("far_end")));
    EXPECT_TRUE(window->IsModified());
    saveAndReopen(file);
    EXPECT_EQ(window->notePage()->anchors().CollectAnchors(),
        (std::vector<AnchorRow> { { 1, 0, QStringLiteral("Anchor_2") } }));
}

// Showing a note fills the editor with its text again. That must not pass for an edit, or merely
// looking through the items would ask the user to save.
TEST_F(NoteEditorTest, ChangesMarkTheDocumentModifiedButShowingANoteDoesNot)
{
    openAlpha();
    focus(QStringLiteral("Beta"));
    focus(QStringLiteral("Alpha"));
    EXPECT_FALSE(window->IsModified());
    keyClicks(rve(), QStringLiteral("!"));
    EXPECT_TRUE(window->IsModified());
}

TEST_F(NoteEditorTest, OverlayMarksAnchorsAtTheLeftAndShowsMarginGuidesWhenAsked)
{
    settings.ShowHelperNoteMargins = true;
    openAlpha();
    TNoteOverlay &guides = window->notePage()->overlay();
    EXPECT_TRUE(guides.anchorMarks().empty());
    // The anchor goes into the second paragraph, so that its mark must stand at that line's top.
    // On the first line a mark stuck at the top of the note would look right too.
    typeIntoNote(QStringLiteral("\nsecond"));
    trigger("qbaAnchorInsert");
    const std::optional<RichItemRef> anchor = window->notePage()->anchors().findAnchor(QStringLiteral("Anchor_1"));
    ASSERT_TRUE(anchor);
    const int lineTop = int(rve()->checkpointY(*anchor));
    EXPECT_GT(lineTop, int(rve()->document()->documentMargin()));
    EXPECT_EQ(guides.anchorMarks(), std::vector<QPoint> { QPoint(TNoteOverlay::AnchorMarkX, lineTop) });

    EXPECT_TRUE(guides.guidesShown());
    // The guides stand at the left margin, at the end of the text and at the right edge of the
    // document. For a width of 500 and a margin of 4 that is 4, 496 and 500.
    const auto [left, textEnd, rightEdge] = guides.guideXs();
    const int margin = int(rve()->document()->documentMargin());
    EXPECT_EQ(left, margin);
    EXPECT_EQ(textEnd, int(rve()->document()->size().width()) - margin);
    EXPECT_EQ(rightEdge, textEnd + margin);

    // A changed setting reaches the overlay through applyMarginSetting; the setting given before
    // openAlpha was in force as the note opened.
    window->settings().ShowHelperNoteMargins = false;
    window->notePage()->applyMarginSetting();
    EXPECT_FALSE(guides.guidesShown());
}

namespace {

// The picture objects of the note's top level, in order.
std::vector<RichPicture> picturesOf(const RichDocument &document)
{
    std::vector<RichPicture> pictures;
    // Walks the top-level items only. A picture inside a table cell is not counted, and neither is
    // one in a cell found by holdsKind below.
    for (int index = 0; index < document.itemCount(); ++index) {
        if (document.itemKind(index) == RichItemKind::Picture)
            pictures.push_back(document.topLevel().object(index)->picture);
    }
    return pictures;
}

bool holdsKind(const RichDocument &document, RichItemKind kind)
{
    for (int index = 0; index < document.itemCount(); ++index) {
        if (document.itemKind(index) == kind)
            return true;
    }
    return false;
}

QImage redSquare()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

TEST_F(NoteEditorTest, PastedPicturesBecomeJpegPicturesWhenTheSettingsSaySo)
{
    const struct
    {
        bool asJpeg;
        const char *className;
        QByteArray magic;
    } cases[] = {
        { true, "TJPEGImage", QByteArray("\xFF\xD8", 2) },
        { false, "TPNGObject", QByteArray("\x89PNG", 4) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        settings.PasteImagesAsJPG = c.asJpeg;
        const QString file = openAlpha();
        QGuiApplication::clipboard()->setImage(redSquare());
        keyClick(rve(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(window->IsModified());
        saveAndReopen(file);
        const std::vector<RichPicture> pictures = picturesOf(window->notePage()->document());
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].className, QString::fromLatin1(c.className));
        // The class name and the first bytes are both checked, so a picture that was merely
        // labelled as the other kind would not pass.
        EXPECT_TRUE(pictures[0].bytes.startsWith(c.magic));
        // The pasted picture adds an object character to the text, so only the first five
        // characters are compared.
        EXPECT_EQ(noteText().left(5), QStringLiteral("Hello"));
    }
}

TEST_F(NoteEditorTest, PastedTextAndRichTextArriveAndSurviveReopening)
{
    const QString file = openAlpha();
    QGuiApplication::clipboard()->setText(QStringLiteral(" plain"));
    keyClick(rve(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(noteText(), QStringLiteral("Hello plain"));

    auto *rich = new QMimeData;
    rich->setData(QString::fromLatin1(Rvf::MimeType), RvfFixture::everyItemKind());
    rich->setText(QStringLiteral("not this"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(rich);
    rve()->moveCursor(QTextCursor::End);
    keyClick(rve(), Qt::Key_V, Qt::ControlModifier);
    saveAndReopen(file);

    const RichDocument &document = window->notePage()->document();
    // The first pasted paragraph continues the line the caret was on, which is why "plain" and
    // "Hello" run together. The plain text offered beside the note content must not be used.
    EXPECT_TRUE(noteText().startsWith(QStringLiteral("Hello plainHello worldlink"))) << noteText().toStdString();
    EXPECT_FALSE(noteText().contains(QStringLiteral("not this")));
    EXPECT_TRUE(holdsKind(document, RichItemKind::Table));
    EXPECT_TRUE(holdsKind(document, RichItemKind::Control));
    EXPECT_EQ(window->notePage()->anchors().CollectAnchors().front().name, QStringLiteral("top"));

    // RTF from another program, when no note content of ours is offered.
    auto *rtf = new QMimeData;
    rtf->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1\\ansi {\\b Bold} words}"));
    rtf->setText(QStringLiteral("plain words"));
    QGuiApplication::clipboard()->setMimeData(rtf);
    rve()->moveCursor(QTextCursor::End);
    keyClick(rve(), Qt::Key_V, Qt::ControlModifier);
    saveAndReopen(file);
    EXPECT_TRUE(noteText().endsWith(QStringLiteral("Bold words"))) << noteText().toStdString();
    bool boldKept = false;
    // Neighbouring text of different formats lies in separate fragments, so the bold word is a
    // fragment of its own. If the formatting were lost there would be no fragment "Bold", and the
    // flag would stay false.
    for (auto run = rve()->document()->lastBlock().begin(); !run.atEnd(); ++run) {
        if (run.fragment().text() == QStringLiteral("Bold"))
            boldKept = run.fragment().charFormat().font().bold();
    }
    EXPECT_TRUE(boldKept);
}

TEST_F(NoteEditorTest, ChangesInsideEmbeddedObjectsMarkTheDocumentModified)
{
    const QString file = openAlpha();
    auto box = std::make_shared<NestedTextObject>();
    box->document().addPlainText(QStringLiteral("inside"));
    rve()->insertControl(box, QStringLiteral("ZarnRVE1"), 120, 60);
    auto painting = std::make_shared<PaintPageObject>();
    painting->canvas()->setPicture(redSquare());
    rve()->insertControl(painting, QStringLiteral("ZarnPaint1"), 8, 8);
    // The checks below use the objects rebuilt from the file, not the ones inserted above, so they
    // also show that reading connects an object to the window's change tracking.
    saveAndReopen(file);
    ASSERT_FALSE(window->IsModified());

    std::vector<PageObject *> objects;
    rve()->forEachControl([&](PageObject *object) { objects.push_back(object); });
    ASSERT_EQ(objects.size(), 2u);
    // The controls come in the order of the note, the text box first. The casts give null if an
    // object came back as another type.
    auto *reopenedBox = dynamic_cast<NestedTextObject *>(objects[0]);
    auto *reopenedPainting = dynamic_cast<PaintPageObject *>(objects[1]);
    ASSERT_TRUE(reopenedBox && reopenedPainting);
    EXPECT_EQ(reopenedBox->document().plainText(), QStringLiteral("inside"));
    EXPECT_EQ(reopenedPainting->canvas()->Tool, PaintCanvas::ToolPen);

    // The text goes straight into the box's own document, without a key or the focus, so the
    // change has to travel from the object up to the window.
    QTextCursor(&reopenedBox->document()).insertText(QStringLiteral("more "));
    EXPECT_TRUE(window->IsModified());
    // Cleared so that the next check depends on the painting alone. Its callback is called
    // directly, in place of a stroke drawn with the mouse.
    window->setIsModified(false);
    ASSERT_TRUE(reopenedPainting->canvas()->OnPaintChange);
    reopenedPainting->canvas()->OnPaintChange();
    EXPECT_TRUE(window->IsModified());
}

TEST_F(NoteEditorTest, TheSuggestionBalloonIsShownAsOftenAsTheSettingAllows)
{
    lexiconWords << QStringLiteral("hello");
    // One showing is allowed. The first offer uses it up, lowers the stored count to 0 and reports
    // that once. Later words are still offered, but without a balloon.
    settings.WordSuggestBubbleHintsCount = 1;
    openAlpha();
    TBalloon *balloon = window->findChild<TBalloon *>();
    ASSERT_NE(balloon, nullptr);
    std::vector<int> reportedCounts;
    QObject::connect(&window->notePage()->typing(), &TNoteTyping::bubbleHintsCountChanged,
        [&](int count) { reportedCounts.push_back(count); });
    keyClicks(rve(), QStringLiteral(" h"));
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->shownTitle(), QStringLiteral("Suggested Word"));
    EXPECT_EQ(window->settings().WordSuggestBubbleHintsCount, 0);
    keyClick(rve(), Qt::Key_Return);
    EXPECT_FALSE(balloon->isVisible());
    // No blank is typed here: accepting the first word already added one, so this "h" begins a new
    // word.
    keyClicks(rve(), QStringLiteral("h"));
    EXPECT_TRUE(TNoteTyping::WordSuggestionPending);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_EQ(reportedCounts, std::vector<int> { 0 });
}

// The window is moved so that the caret's item stands at a place of the screen; then a word is offered by typing.
TEST_F(NoteEditorTest, TheSuggestionBalloonsTailPointsBelowTheCaretItemFromItsRoomySide)
{
    lexiconWords << QStringLiteral("hello");
    settings.WordSuggestBubbleHintsCount = 10;
    openAlpha();
    TBalloon *balloon = window->findChild<TBalloon *>();
    ASSERT_NE(balloon, nullptr);
    const QRect screen = window->screen()->availableGeometry();
    const struct
    {
        const char *where;
        QPoint item; // from the screen's top-left corner (negative: from its right or bottom edge)
        bool tailOnTop;
        bool tailOnLeft;
    } cases[] = {
        { "middle left", QPoint(60, 300), true, true },
        { "top left", QPoint(60, 40), true, true },
        { "bottom left", QPoint(60, -40), false, true },
        { "top right", QPoint(-60, 40), true, false },
        { "bottom right", QPoint(-60, -40), false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        QTextCursor cursor = rve()->textCursor();
        // The whole text is replaced in each round, so that the "h" typed below starts a word
        // after a blank and no remains of the last round move the caret.
        cursor.select(QTextCursor::Document);
        cursor.insertText(QStringLiteral("Hello "));
        rve()->setTextCursor(cursor);
        // The caret's item is the note's one paragraph: it starts where the note's text starts.
        QTextCursor start(rve()->document());
        const auto itemOnScreen = [this, &start] {
            return rve()->viewport()->mapToGlobal(rve()->cursorRect(start).topLeft());
        };
        const QPoint wanted(c.item.x() >= 0 ? screen.left() + c.item.x() : screen.right() + c.item.x(),
            c.item.y() >= 0 ? screen.top() + c.item.y() : screen.bottom() + c.item.y());
        // The window lays itself out again once moved: it is moved until the item stands where it is wanted.
        for (int step = 0; step < 4 && (itemOnScreen() - wanted).manhattanLength() > 1; ++step) {
            window->move(window->pos() + wanted - itemOnScreen());
            QCoreApplication::processEvents();
        }
        const QPoint item = itemOnScreen();
        ASSERT_LE((item - wanted).manhattanLength(), 1) << "item " << item.x() << "," << item.y();

        ASSERT_EQ(QApplication::focusWidget(), rve());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
        ASSERT_TRUE(balloon->isVisible());
        const QPoint anchor = item + QPoint(4, 20);
        // The place the tail should point at, measured from the balloon's own corner, so that it
        // can be compared with the outline.
        const QPoint tip = anchor - balloon->pos();
        const QPolygon outline = balloon->outline().toFillPolygon().toPolygon();
        // One corner of the outline has to lie within 2 pixels of that place, which leaves room
        // for rounding when the path is turned into whole points.
        const bool atTip = std::any_of(outline.begin(), outline.end(),
            [&tip](const QPoint &corner) { return (corner - tip).manhattanLength() <= 2; });
        EXPECT_TRUE(atTip) << "the tail ends at " << anchor.x() << "," << anchor.y() << ", balloon at "
                           << balloon->x() << "," << balloon->y() << " " << balloon->width() << "x"
                           << balloon->height();
        // The side of the tail is read from the half of the balloon in which its tip lies.
        EXPECT_EQ(tip.y() < balloon->height() / 2, c.tailOnTop);
        EXPECT_EQ(tip.x() < balloon->width() / 2, c.tailOnLeft);
        EXPECT_TRUE(screen.contains(balloon->geometry())) << "the balloon fits on the screen";
        // Escape withdraws the offer and hides the balloon, so the next round starts without
        // either.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(balloon->isVisible());
    }
}

TEST(NoteTyping, TheBalloonPointsBelowTheCaretItemWithItsTailOnTheRoomySide)
{
    const QSize balloon(200, 100);
    const struct
    {
        QPoint item;
        int tail;
    } cases[] = {
        { QPoint(10, 10), TBalloon::TopLeft },
        { QPoint(500, 10), TBalloon::TopRight },
        { QPoint(10, 700), TBalloon::BottomLeft },
        { QPoint(500, 700), TBalloon::BottomRight },
    };
    for (const auto &c : cases) {
        // The anchor stays 4 right of and 20 below the item in every case, and only the tail's
        // corner changes. An item at y 700 would need 700 + 20 + 100 = 820, more than the 768
        // passed in, so the tail moves to the bottom; at y 10 the balloon ends at 130.
        const auto [anchor, tail] = TNoteTyping::balloonPlace(c.item, balloon, 768);
        EXPECT_EQ(anchor, c.item + QPoint(4, 20));
        EXPECT_EQ(tail, c.tail) << c.item.x() << "," << c.item.y();
    }
}

TEST_F(NoteEditorTest, ClipboardCommandsActOnTheFocusedNote)
{
    openAlpha();
    QClipboard *clipboard = QGuiApplication::clipboard();
    QTextCursor cursor = rve()->textCursor();
    cursor.setPosition(0);
    // Selects "He". Duplicating a selection puts a second copy of it into the text.
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    rve()->setTextCursor(cursor);
    trigger("rvaDuplicate");
    EXPECT_EQ(noteText(), QStringLiteral("HeHello"));

    clipboard->setText(QStringLiteral("!"));
    rve()->moveCursor(QTextCursor::End);
    // With nothing selected the same command inserts the clipboard's text at the caret instead.
    trigger("rvaDuplicate");
    EXPECT_EQ(noteText(), QStringLiteral("HeHello!"));

    chooseFromEdit("qbaSelectAllAndCopy");
    EXPECT_EQ(clipboard->text(), QStringLiteral("HeHello!"));

    window->action(QStringLiteral("qbaAutoCopyonSelect"))->setChecked(true);
    // Characters 2 to 4 of "HeHello!" are "He" again. The clipboard held the whole text before, so
    // the change shows that a selection made without the mouse is copied as well.
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    rve()->setTextCursor(cursor);
    EXPECT_EQ(clipboard->text(), QStringLiteral("He"));

    // Without the focus in a note the commands leave everything alone.
    window->vst()->setFocus();
    clipboard->setText(QStringLiteral("kept"));
    chooseFromEdit("qbaSelectAllAndCopy");
    trigger("rvaDuplicate");
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
    EXPECT_EQ(noteText(), QStringLiteral("HeHello!"));
    // The note does have changes to take back, but undo belongs to the focused note. The state was
    // refreshed by chooseFromEdit after the focus had moved to the outline.
    EXPECT_FALSE(window->action(QStringLiteral("qbaUndo"))->isEnabled());
}

TEST_F(NoteEditorTest, APaintingFurtherDownShowsOnceTheNoteScrollsToIt)
{
    openAlpha();
    window->resize(900, 600);
    typeIntoNote(QString(150, QLatin1Char('\n')));
    auto painting = std::make_shared<PaintPageObject>();
    painting->canvas()->setPicture(redSquare());
    rve()->insertControl(painting, QStringLiteral("ZarnPaint1"), 40, 40);
    const auto shownWidgets = [this] {
        QApplication::processEvents();
        int shown = 0;
        // Counts the visible page widgets placed directly in the viewport. A painting whose widget
        // is hidden and one that has no widget yet both count as not shown, so the test holds for
        // either way of doing it.
        for (QWidget *child : rve()->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            shown += child->isVisible() && child->inherits("PageWidget");
        return shown;
    };
    keyClick(rve(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(shownWidgets(), 0) << "the painting lies below the view";
    keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(shownWidgets(), 1) << "the view scrolled down to it";
}
