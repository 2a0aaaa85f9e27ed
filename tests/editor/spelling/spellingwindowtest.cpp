// The spelling commands in the window: where they sit, when they are enabled, their check marks, auto-correction
// on the keys that end a word, and "Auto Word Suggestion" switched off over a shown completion.
#include "core/lexicon/wordlexicon.h"
#include "editor/note/notetyping.h"
#include "editor/phrases/phrasesarea.h"
#include "editor/phrases/phrasespanel.h"
#include "editor/spelling/livespelling.h"
#include "editor/spelling/spellingarea.h"
#include "editortesthelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the spelling commands through a real editor window: tests open the note "Alpha", type
// into it, trigger actions or keys, and compare the text the note then holds. Keys go in either as
// events sent straight to a widget, by the helpers here, or through QTest to whichever widget has
// the focus, which requires an active window. Actions get their enabled and checked state from
// updateActions(), so tests call it before reading that state. Live checking runs from the event
// loop, and tests that read its results process events until it is idle. The last tests work on
// menus and modal dialogs that are really shown.
void keyClick(QWidget *widget, Qt::Key key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Only the space gets its own key code; every other character is sent as Key_A with the real
// character as its text. Tests where the key itself may matter, such as those typing delimiters,
// use QTest::keyClicks() instead.
void keyClicks(QWidget *widget, const QString &text)
{
    for (const QChar character : text)
        keyClick(widget, character == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A, QString(character));
}

class SpellingWindowTest : public EditorWindowTest
{
protected:
    // The flag is global and outlives the window, so a completion left pending by one test would
    // still be pending in the next.
    void TearDown() override { TNoteTyping::WordSuggestionPending = false; }
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    QAction *action(const char *name) const { return window->action(QString::fromLatin1(name)); }

    // The note "Alpha" ("Hello") with the caret at its end and the keyboard focus in it.
    void openAlpha()
    {
        openWindow(writeDataFile(QStringLiteral("spelling.qbx"), EditorFixture::everyKind()));
        // QApplication::focusWidget() names a widget only while a window of the program is active,
        // and several tests send their keys to it.
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        rve()->setFocus();
        // Typed text has to follow "Hello": typing " teh " gives "Hello teh ".
        rve()->moveCursor(QTextCursor::End);
    }

    // The note holds "Hello " again with the caret at its end.
    void restartNote()
    {
        // The text is replaced through a cursor and not by keys, so neither auto-correction nor
        // completion on typing takes part. The cursor is a copy and must be handed back to move
        // the editor's caret behind the new text.
        QTextCursor cursor = rve()->textCursor();
        cursor.select(QTextCursor::Document);
        cursor.insertText(QStringLiteral("Hello "));
        rve()->setTextCursor(cursor);
    }
};

} // namespace

TEST_F(SpellingWindowTest, TheCommandsSitInTheEditMenuWithTheirKeys)
{
    showWindow();
    QMenu *edit = nullptr;
    // The accelerator mark can stand anywhere in the caption, so it is removed before comparing.
    // text() returns a copy; the menu keeps its caption.
    for (QAction *entry : window->menuBar()->actions())
        if (entry->menu() && entry->text().remove(QLatin1Char('&')) == QLatin1String("Edit"))
            edit = entry->menu();
    ASSERT_NE(edit, nullptr);
    for (const char *name : { "qbaSpelling", "qbaSpellAsYouType", "qbaAutoCorrectWords", "qbaSpellOptions",
             "qbaThesaurusLookup", "actAutoWordSuggestions" })
        EXPECT_TRUE(edit->actions().contains(action(name))) << name;
    EXPECT_EQ(action("qbaSpelling")->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(action("qbaThesaurusLookup")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
}

TEST_F(SpellingWindowTest, CheckingAndTheThesaurusNeedAShownNote)
{
    openWindow(writeDataFile(QStringLiteral("kinds.qbx"), EditorFixture::everyKind()));
    const struct
    {
        const char *item;
        bool enabled;
    } cases[] = { { "Alpha", true }, { "Notebook", false }, { "Sketch", false } };
    // Only "Alpha" is a note; the notebook and the sketch show nothing that could be checked or
    // looked up.
    for (const auto &test : cases) {
        focus(QString::fromUtf8(test.item));
        window->updateActions();
        EXPECT_EQ(action("qbaSpelling")->isEnabled(), test.enabled) << test.item;
        EXPECT_EQ(action("qbaThesaurusLookup")->isEnabled(), test.enabled) << test.item;
    }
}

TEST_F(SpellingWindowTest, SpellAsYouTypeStartsCheckedAndItsSwitchRemovesTheMarks)
{
    openAlpha();
    window->updateActions();
    EXPECT_TRUE(action("qbaSpellAsYouType")->isChecked());
    EXPECT_TRUE(window->spellingArea().liveSpelling().running());
    EXPECT_TRUE(rve()->hasSpellingMarks());
    action("qbaSpellAsYouType")->trigger();
    // The trigger acts at once, but the check mark is read only after the action states are
    // refreshed.
    window->updateActions();
    EXPECT_FALSE(action("qbaSpellAsYouType")->isChecked());
    EXPECT_FALSE(rve()->hasSpellingMarks());
}

TEST_F(SpellingWindowTest, AutoCorrectionActsOnSpaceAndReturnWhenChecked)
{
    openAlpha();
    keyClicks(rve(), QStringLiteral(" teh "));
    EXPECT_EQ(noteText(), QStringLiteral("Hello teh ")) << "off at start";
    action("qbaAutoCorrectWords")->trigger();
    window->updateActions();
    EXPECT_TRUE(action("qbaAutoCorrectWords")->isChecked());
    // Only the word just ended is corrected; the "teh" typed before the switch was set stays in
    // the note, hence "Hello teh the ".
    keyClicks(rve(), QStringLiteral("teh "));
    EXPECT_EQ(noteText(), QStringLiteral("Hello teh the "));
    keyClicks(rve(), QStringLiteral("adn"));
    // Return ends the word as well: "adn" is corrected first, then the line breaks, which
    // noteText() gives as "\r\n".
    keyClick(rve(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello teh the and\r\n"));
}

TEST_F(SpellingWindowTest, AutoCorrectionActsWhenAnApostropheOrADelimiterIsTyped)
{
    // An apostrophe or punctuation mark ends the word and sets off the correction, and an opening
    // bracket before the word does not hinder it. "Teh" keeps its capital. "tehx" is a different
    // word from the listed one, and a digit does not end a word, so "teh1" stays.
    const struct
    {
        const char *typed;
        const char *stored;
    } cases[] = {
        { "teh'", "Hello the'" },
        { "adn,", "Hello and," },
        { "teh.", "Hello the." },
        { "(teh)", "Hello (the)" },
        { "Teh!", "Hello The!" },
        { "tehx.", "Hello tehx." },
        { "teh1", "Hello teh1" },
    };
    settings.SuggestWordsWhileTyping = false; // no completion between the keys
    openAlpha();
    action("qbaAutoCorrectWords")->trigger();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        restartNote();
        // The keys go to whatever has the focus; without this check a lost focus would look like a
        // failed correction.
        ASSERT_EQ(QApplication::focusWidget(), rve());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(noteText(), QString::fromLatin1(c.stored));
    }

    // Switched off, the same keys leave the word as typed.
    action("qbaAutoCorrectWords")->trigger();
    restartNote();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("teh'"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello teh'"));
}

TEST_F(SpellingWindowTest, AutoWordSuggestionOffKeepsTheCompletionWithoutItsLime)
{
    openAlpha();
    window->lexicon().LexiconAddWord(QStringLiteral("programme"));
    // "pro" is completed to "programme" at once: the note already holds the added "gramme", but as
    // a pending suggestion.
    keyClicks(rve(), QStringLiteral(" pro"));
    ASSERT_TRUE(TNoteTyping::WordSuggestionPending);
    // Highlight is the palette colour Qt paints selected text with, so a pending completion is
    // recognised by it.
    ASSERT_EQ(rve()->palette().color(QPalette::Active, QPalette::Highlight), TNoteTyping::suggestionBackground());
    action("actAutoWordSuggestions")->trigger();
    window->updateActions();
    EXPECT_FALSE(action("actAutoWordSuggestions")->isChecked());
    EXPECT_FALSE(TNoteTyping::WordSuggestionPending);
    EXPECT_NE(rve()->palette().color(QPalette::Active, QPalette::Highlight), TNoteTyping::suggestionBackground());
    // Ending the suggestion keeps the text: the added letters stay and only the pending state and
    // its colour go.
    EXPECT_EQ(noteText(), QStringLiteral("Hello programme"));
    EXPECT_FALSE(window->settings().SuggestWordsWhileTyping);
}

TEST_F(SpellingWindowTest, LiveSpellingFeedsTheLexiconAndTheStatusPicture)
{
    openAlpha();
    keyClicks(rve(), QStringLiteral(" wonderfull day "));
    QElapsedTimer clock;
    clock.start();
    // Checking goes on while events are processed. The ten-second limit keeps a pass that never
    // ends from hanging the test; the expectations below then fail instead.
    while (!window->spellingArea().liveSpelling().idle() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(window->spellingArea().liveSpelling().isMisspelled(QStringLiteral("wonderfull")));
    EXPECT_FALSE(window->spellingArea().liveSpelling().isMisspelled(QStringLiteral("day")));
    QStringList completions;
    window->lexicon().LexiconCompletions(QStringLiteral("wonder"), completions);
    // Misspelled words are collected too, so the lexicon offers "wonderfull" as a completion of
    // "wonder".
    EXPECT_EQ(completions, QStringList { QStringLiteral("wonderfull") });
    const QLabel *statusPicture = window->findChild<QLabel *>(QStringLiteral("ZarnBarImage1"));
    ASSERT_NE(statusPicture, nullptr);
    EXPECT_EQ(statusPicture->toolTip(), QStringLiteral("%1 Words").arg(window->lexicon().wordCount()));
}

TEST_F(SpellingWindowTest, ARightClickOnAMisspelledWordOffersCorrectionsOfThatWord)
{
    openAlpha();
    keyClicks(rve(), QStringLiteral(" wonderfull day"));
    QElapsedTimer clock;
    clock.start();
    while (!window->spellingArea().liveSpelling().idle() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(window->spellingArea().liveSpelling().isMisspelled(QStringLiteral("wonderfull")));
    // The caret must be away from the clicked word, or the test could not tell a correction at the
    // click from one at the caret.
    ASSERT_EQ(rve()->textCursor().position(), noteText().size()) << "the caret after \"day\"";

    QTextCursor inWord(rve()->document());
    // Position 12 lies inside "wonderfull", which runs from 6 to 16.
    inWord.setPosition(QStringLiteral("Hello wonder").size());
    // cursorRect() is in viewport coordinates, so the event goes to the viewport and the viewport
    // maps the point to the screen.
    const QPoint at = rve()->cursorRect(inWord).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, rve()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(rve()->viewport(), &rightClick);
    // The menu is looked up after sendEvent() has returned, so it has to be shown without blocking
    // the caller.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QMenu *correct = nullptr;
    for (QAction *entry : menu->actions())
        if (entry->menu() && entry->text() == QLatin1String("Correct Spelling of Current Word..."))
            correct = entry->menu();
    ASSERT_NE(correct, nullptr);
    QStringList captions;
    for (QAction *entry : correct->actions())
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_TRUE(captions.contains(QStringLiteral("wonderful"))) << captions.join(QLatin1Char('|')).toStdString();
    // Whatever number of suggestions comes first, the last three entries are fixed: a separator,
    // ignoring the word everywhere and adding it.
    EXPECT_EQ(captions.mid(captions.size() - 3),
        (QStringList { "-", TSpellingArea::IgnoreAllCaption, TSpellingArea::AddCaption }));
    for (QAction *entry : correct->actions())
        if (entry->text() == QLatin1String("wonderful"))
            entry->trigger();
    // trigger() runs the action without closing the menu, and an open popup would keep taking the
    // input.
    menu->close();
    EXPECT_EQ(noteText(), QStringLiteral("Hello wonderful day"));
}

TEST_F(SpellingWindowTest, ThePhraseEditorMarksMisspelledWordsAndFeedsTheLexicon)
{
    openAlpha();
    window->updateActions();
    action("qbaShowPanelCommons")->trigger();
    RichViewEdit &phrase = window->phrasesArea().panel().editor();
    // A hidden widget cannot take the focus, so the panel has to be showing before the keys are
    // sent.
    ASSERT_TRUE(phrase.isVisible());
    phrase.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &phrase);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Thankyou kindly "));
    // The phrase editor has a live checker of its own, apart from the note's; waiting for the
    // note's to be idle would say nothing about this one.
    TLiveSpelling *live = window->spellingArea().phraseLiveSpelling();
    ASSERT_NE(live, nullptr);
    QElapsedTimer clock;
    clock.start();
    while (!live->idle() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(live->isMisspelled(QStringLiteral("Thankyou")));
    EXPECT_FALSE(live->isMisspelled(QStringLiteral("kindly")));
    EXPECT_TRUE(phrase.hasSpellingMarks());
    QStringList completions;
    // Both editors feed the window's one lexicon, so a word typed in a phrase becomes a completion
    // for notes as well.
    window->lexicon().LexiconCompletions(QStringLiteral("kindl"), completions);
    EXPECT_EQ(completions, QStringList { QStringLiteral("kindly") });

    // Switched off, the marks go from the phrase editor as well.
    action("qbaSpellAsYouType")->trigger();
    EXPECT_FALSE(phrase.hasSpellingMarks());
}

namespace {

// Clicks the button with the caption inside the dialog.
void clickButton(QWidget &dialog, const QString &caption)
{
    // Captions are compared with their accelerator mark, so "&Change" has to be passed and not
    // "Change". The search ends at the first match, since the click may close the dialog that owns
    // the buttons.
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// Clicks the row of the list.
void clickRow(QListWidget &list, int row)
{
    ASSERT_LT(row, list.count());
    // visualItemRect() is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

} // namespace

TEST_F(SpellingWindowTest, TheSpellingDialogsOnScreenChangeTheNoteAndKeepTheirOptions)
{
    const QString file = writeDataFile(QStringLiteral("onscreen.qbx"), EditorFixture::everyKind());
    window = std::make_unique<TMainEditor>(settings); // its dialogs are shown on screen
    window->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->OpenFile(file));
    window->activateWindow();
    // The keys below go to the focus widget, and there is none until the window system has made
    // the window active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    focus(QStringLiteral("Alpha"));
    rve()->setFocus();
    rve()->moveCursor(QTextCursor::End);
    typeIntoNote(QStringLiteral(" wonderfull"));

    // Each dialog that comes up is answered as a user would, and its name noted.
    QStringList shown;
    QString replacement;
    bool ignoreDigits = false;
    // Declared after the variables its handler writes to, so it is destroyed before them. The
    // handler runs inside the dialogs' own event loops, where the test function itself is held up.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // One name is noted for each tick that finds a dialog, so a dialog still open at the next
        // tick would appear twice in the list.
        shown << modal->objectName();
        if (modal->objectName() == QLatin1String("SpellCheckForm")) {
            auto *suggestions = modal->findChild<QListWidget *>(QStringLiteral("lstSuggestions"));
            const QList<QListWidgetItem *> found
                = suggestions->findItems(QStringLiteral("wonderful"), Qt::MatchExactly);
            if (!found.isEmpty())
                clickRow(*suggestions, suggestions->row(found.first()));
            // Pressed even when "wonderful" is not in the list, so that the dialog closes and the
            // test goes on to fail at the note's text.
            clickButton(*modal, QStringLiteral("&Change"));
        } else if (modal->objectName() == QLatin1String("ThesaurusForm")) {
            auto *synonyms = modal->findChild<QListWidget *>(QStringLiteral("lstSynonyms"));
            if (synonyms->count() > 0)
                clickRow(*synonyms, 0);
            // Which synonym comes first depends on the thesaurus in use, so it is read from the
            // field before the dialog closes and the expected text is built from it.
            replacement = modal->findChild<QLineEdit *>(QStringLiteral("edReplaceWith"))->text();
            clickButton(*modal, QStringLiteral("&Replace"));
        } else if (modal->objectName() == QLatin1String("SpellOptionsForm")) {
            auto *digits = modal->findChild<QCheckBox *>(QStringLiteral("chkIgnoreDigits"));
            // Read before the click, so it holds the state the dialog opened with and not the one
            // it is left in.
            ignoreDigits = digits->isChecked();
            // The click goes to the box near the left edge. The middle of a wide check box can lie
            // beyond its caption, where a click does not switch it.
            QTest::mouseClick(digits, Qt::LeftButton, {}, QPoint(6, digits->height() / 2));
            modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        } else if (QPushButton *first = modal->findChild<QPushButton *>()) {
            first->click(); // the message at the end of the check
        }
    });
    driver.start(20);

    ASSERT_TRUE(rve()->hasFocus());
    window->updateActions();
    // The call has to last until the dialogs are answered, since the note is compared right after
    // it. The driver answers the spelling dialog first and then the closing message.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(noteText(), QStringLiteral("Hello wonderful"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("SpellCheckForm"));

    // The thesaurus looks up the word at the caret and puts the chosen synonym in its place.
    window->activateWindow();
    // Closing the dialogs need not make the window active at once, and typing needs the focus back
    // in the note.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    rve()->setFocus();
    typeIntoNote(QStringLiteral(" house"));
    rve()->moveCursor(QTextCursor::End);
    shown.clear();
    window->updateActions();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7, Qt::ControlModifier);
    EXPECT_EQ(shown.value(0), QStringLiteral("ThesaurusForm"));
    // Without this check an empty field would let the comparison below pass with no synonym chosen
    // at all.
    ASSERT_FALSE(replacement.isEmpty());
    EXPECT_EQ(noteText(), QStringLiteral("Hello wonderful ") + replacement);

    // A switch changed in the options is there the next time they are opened.
    shown.clear();
    window->updateActions();
    window->action(QStringLiteral("qbaSpellOptions"))->trigger();
    // Kept now because the second opening overwrites `ignoreDigits`. If the first opening finds
    // the box checked, the click clears it and the second must find it unchecked.
    const bool before = ignoreDigits;
    window->action(QStringLiteral("qbaSpellOptions"))->trigger();
    EXPECT_EQ(shown, (QStringList { "SpellOptionsForm", "SpellOptionsForm" }));
    EXPECT_EQ(ignoreDigits, !before);
    // From here on no dialog would be answered, so the save below has to get by without one.
    driver.stop();
    window->lifecycle().qbaSaveQbxFileExecute();
}

TEST_F(SpellingWindowTest, CtrlSpaceOffersTheLexiconsWordsAndTheClickedOneReplacesTheWordAtTheCaret)
{
    openAlpha();
    window->lexicon().LexiconAddWord(QStringLiteral("Helicopter"));
    window->lexicon().LexiconAddWord(QStringLiteral("Helium"));
    typeIntoNote(QStringLiteral(" Heli"));
    rve()->moveCursor(QTextCursor::End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::ControlModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    QAction *helium = nullptr;
    for (QAction *entry : menu->actions()) {
        captions << entry->text();
        // Captions carry a numbered accelerator such as "&2 Helium"; comparing only the end makes
        // the test independent of the entry's place in the list.
        if (entry->text().remove(QLatin1Char('&')).endsWith(QLatin1String("Helium")))
            helium = entry;
    }
    ASSERT_NE(helium, nullptr) << captions.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(captions.last(), QStringLiteral("Cancel"));
    // A real click at the entry's place in the menu, so that the menu's own mouse handling is
    // tested along with the replacement.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(helium).center());
    EXPECT_EQ(noteText(), QStringLiteral("Hello Helium"));

    // A word the lexicon cannot complete says so.
    typeIntoNote(QStringLiteral(" Qzx"));
    rve()->moveCursor(QTextCursor::End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::ControlModifier);
    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().value(0)->text(), QStringLiteral("- No Suggestions Available for \"Qzx\" -"));
    menu->close();
    EXPECT_EQ(noteText(), QStringLiteral("Hello Helium Qzx"));
}
