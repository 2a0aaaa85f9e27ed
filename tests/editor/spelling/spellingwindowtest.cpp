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
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

void keyClick(QWidget *widget, Qt::Key key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

void keyClicks(QWidget *widget, const QString &text)
{
    for (const QChar character : text)
        keyClick(widget, character == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A, QString(character));
}

class SpellingWindowTest : public EditorWindowTest
{
protected:
    void TearDown() override { TNoteTyping::WordSuggestionPending = false; }
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    QAction *action(const char *name) const { return window->action(QString::fromLatin1(name)); }

    // The note "Alpha" ("Hello") with the caret at its end and the keyboard focus in it.
    void openAlpha()
    {
        openWindow(writeDataFile(QStringLiteral("spelling.qbx"), EditorFixture::everyKind()));
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        rve()->setFocus();
        rve()->moveCursor(QTextCursor::End);
    }
};

} // namespace

TEST_F(SpellingWindowTest, TheCommandsSitInTheEditMenuWithTheirKeys)
{
    showWindow();
    QMenu *edit = nullptr;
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
    keyClicks(rve(), QStringLiteral("teh "));
    EXPECT_EQ(noteText(), QStringLiteral("Hello teh the "));
    keyClicks(rve(), QStringLiteral("adn"));
    keyClick(rve(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello teh the and\r\n"));
}

TEST_F(SpellingWindowTest, AutoWordSuggestionOffKeepsTheCompletionWithoutItsLime)
{
    openAlpha();
    window->lexicon().LexiconAddWord(QStringLiteral("programme"));
    keyClicks(rve(), QStringLiteral(" pro"));
    ASSERT_TRUE(TNoteTyping::WordSuggestionPending);
    ASSERT_EQ(rve()->palette().color(QPalette::Active, QPalette::Highlight), TNoteTyping::suggestionBackground());
    action("actAutoWordSuggestions")->trigger();
    window->updateActions();
    EXPECT_FALSE(action("actAutoWordSuggestions")->isChecked());
    EXPECT_FALSE(TNoteTyping::WordSuggestionPending);
    EXPECT_NE(rve()->palette().color(QPalette::Active, QPalette::Highlight), TNoteTyping::suggestionBackground());
    EXPECT_EQ(noteText(), QStringLiteral("Hello programme"));
    EXPECT_FALSE(window->settings().SuggestWordsWhileTyping);
}

TEST_F(SpellingWindowTest, LiveSpellingFeedsTheLexiconAndTheStatusPicture)
{
    openAlpha();
    keyClicks(rve(), QStringLiteral(" wonderfull day "));
    QElapsedTimer clock;
    clock.start();
    while (!window->spellingArea().liveSpelling().idle() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(window->spellingArea().liveSpelling().isMisspelled(QStringLiteral("wonderfull")));
    EXPECT_FALSE(window->spellingArea().liveSpelling().isMisspelled(QStringLiteral("day")));
    QStringList completions;
    window->lexicon().LexiconCompletions(QStringLiteral("wonder"), completions);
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
    ASSERT_EQ(rve()->textCursor().position(), noteText().size()) << "the caret after \"day\"";

    QTextCursor inWord(rve()->document());
    inWord.setPosition(QStringLiteral("Hello wonder").size());
    const QPoint at = rve()->cursorRect(inWord).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, rve()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(rve()->viewport(), &rightClick);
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
    EXPECT_EQ(captions.mid(captions.size() - 3),
        (QStringList { "-", TSpellingArea::IgnoreAllCaption, TSpellingArea::AddCaption }));
    for (QAction *entry : correct->actions())
        if (entry->text() == QLatin1String("wonderful"))
            entry->trigger();
    menu->close();
    EXPECT_EQ(noteText(), QStringLiteral("Hello wonderful day"));
}

TEST_F(SpellingWindowTest, ThePhraseEditorMarksMisspelledWordsAndFeedsTheLexicon)
{
    openAlpha();
    window->updateActions();
    action("qbaShowPanelCommons")->trigger();
    RichViewEdit &phrase = window->phrasesArea().panel().editor();
    ASSERT_TRUE(phrase.isVisible());
    phrase.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &phrase);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Thankyou kindly "));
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
    window->lexicon().LexiconCompletions(QStringLiteral("kindl"), completions);
    EXPECT_EQ(completions, QStringList { QStringLiteral("kindly") });

    // Switched off, the marks go from the phrase editor as well.
    action("qbaSpellAsYouType")->trigger();
    EXPECT_FALSE(phrase.hasSpellingMarks());
}
