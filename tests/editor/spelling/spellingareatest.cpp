// The spelling commands on a note editor: the check and its answers, the options, the thesaurus, auto-correction,
// "Auto Word Suggestion", and the spelling-check handler that feeds the lexicon.
#include "editor/spelling/spellingarea.h"
#include "core/lexicon/wordlexicon.h"
#include "editor/spelling/autocorrection.h"
#include "editor/spelling/livespelling.h"
#include "editor/spelling/spellchecker.h"
#include "editor/window/editorsettings.h"
#include "platform/richtext/richviewedit.h"
#include "scriptedprompts.h"
#include "spellingfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>

namespace {

// Runs the spelling commands of one TSpellingArea against a bare editor, with every dialog
// replaced by scripted answers. SetUp() writes a small dictionary, correction list and thesaurus
// to a temporary folder and builds the area over them. A test then sets text and caret, queues
// answers in `prompts`, calls a command and compares the note, the recorded requests and the user
// files. Live checking needs the event loop, so tests that depend on its marks call
// waitForLiveSpelling() first. The callbacks given to the area only count calls or keep the last
// status hint.
class SpellingAreaTest : public SpellingFixture
{
protected:
    ScriptedPrompts prompts;
    TWordLexicon lexicon;
    TEditorSettings settings;
    RichViewEdit editor;
    QString statusHint;
    int suggestionsEnded = 0;
    int settingsChanges = 0;
    // Declared last so that it is destroyed first: its callbacks write to the members above
    // through the captured `this`.
    std::unique_ptr<TSpellingArea> area;

    void SetUp() override { makeArea({ dictionaryFolder() }); }

    // Can be called again inside a test to replace the area built by SetUp(). The files are
    // written before the area is constructed, so they are there whenever it reads them.
    void makeArea(const QStringList &dictionaryFolders)
    {
        chooseTinyDictionary();
        writeShipped(QStringLiteral("Dictionaries/AutoCorrect.txt"), "teh\tthe\n");
        const QString thesaurus = root.filePath(QStringLiteral("thesaurus"));
        write(thesaurus + QStringLiteral("/th_xx_XX.dat"), "UTF-8\nhouse|1\n(noun)|home|dwelling\n");
        // The number after the bar is the byte offset of the entry in the .dat file: "UTF-8" and
        // its line break take 6 bytes, so "house" starts at 6. Changing the first line of the .dat
        // file means changing this offset.
        write(thesaurus + QStringLiteral("/th_xx_XX.idx"), "UTF-8\n1\nhouse|6\n");
        // The old area goes before the new one is built; assignment alone would construct the
        // second while the first is still attached to the same editor.
        area.reset();
        area = std::make_unique<TSpellingArea>(TSpellingContext {
            prompts,
            prompts,
            folder,
            lexicon,
            editor,
            settings,
            [this] { ++settingsChanges; },
            [this] { ++suggestionsEnded; },
            [this](const QString &hint) { statusHint = hint; },
            dictionaryFolders,
            { thesaurus },
        });
    }

    // `caret` counts characters from the start of the text. textCursor() returns a copy, so the
    // move takes effect only through setTextCursor().
    void setText(const QString &text, int caret = 0)
    {
        editor.setPlainText(text);
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(caret);
        editor.setTextCursor(cursor);
    }

    // Runs events at least once before asking idle(), so work queued by a preceding setText() gets
    // its turn. After ten seconds it returns without reporting anything, and the expectations that
    // follow decide the test.
    void waitForLiveSpelling()
    {
        QElapsedTimer clock;
        clock.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (!area->liveSpelling().idle() && clock.elapsed() < 10000);
    }

    static TSpellCheckAnswer answer(TSpellCheckAction action, const char *replacement = "")
    {
        return { action, QString::fromUtf8(replacement) };
    }
};

} // namespace

TEST_F(SpellingAreaTest, TheCheckStopsAtEachMisspelledWordAndAppliesTheAnswers)
{
    setText(QStringLiteral("a hosue is thier hosue, thier word.\nthis teh"), 5);
    // Four answers serve five misspelled words. ChangeAll also covers the second "hosue", so the
    // next stops are the first "thier" (changed), the second "thier" (ignored, left as it is) and
    // "teh" (added).
    prompts.spellCheckAnswers = { answer(TSpellCheckAction::ChangeAll, "house"),
        answer(TSpellCheckAction::Change, "their"), answer(TSpellCheckAction::Ignore), answer(TSpellCheckAction::Add) };
    area->checkSpelling();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("a house is their house, thier word.\nthis teh"));
    // An assertion, because the lines below index the requests up to 3.
    ASSERT_EQ(prompts.spellCheckRequests.size(), 4u);
    EXPECT_EQ(prompts.spellCheckRequests[0].word, QStringLiteral("hosue"));
    EXPECT_EQ(prompts.spellCheckRequests[0].wordStart, 2);
    EXPECT_TRUE(prompts.spellCheckRequests[0].suggestions.contains(QStringLiteral("house")));
    EXPECT_EQ(prompts.spellCheckRequests[2].word, QStringLiteral("thier"));
    EXPECT_EQ(prompts.spellCheckRequests[3].word, QStringLiteral("teh"));
    EXPECT_EQ(prompts.messages, std::vector<QString> { TSpellingArea::CheckCompleteMessage });
    // Each replacement is as long as the word it replaces, so 5 still names the same place in the
    // text.
    EXPECT_EQ(editor.textCursor().position(), 5) << "the caret goes back where the check started";
    EXPECT_EQ(readUser(QStringLiteral("Dictionaries/Personal Words.txt")), "teh\n");
}

// One answer for two misspelled words: after Cancel, "thier" must not be asked about.
TEST_F(SpellingAreaTest, CancelEndsTheCheckWithoutTheEndMessage)
{
    setText(QStringLiteral("hosue thier"));
    prompts.spellCheckAnswers = { answer(TSpellCheckAction::Cancel) };
    area->checkSpelling();
    EXPECT_EQ(prompts.spellCheckRequests.size(), 1u);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("hosue thier"));
}

TEST_F(SpellingAreaTest, IgnoreAllAndAddClearTheWordsMarksInTheWholeNote)
{
    setText(QStringLiteral("hosue thier hosue thier"));
    // The words must be marked before the check; otherwise the EXPECT_FALSE lines below would also
    // hold for words that were never looked at.
    waitForLiveSpelling();
    ASSERT_TRUE(area->liveSpelling().isMisspelled(QStringLiteral("hosue")));
    prompts.spellCheckAnswers = { answer(TSpellCheckAction::IgnoreAll), answer(TSpellCheckAction::Add) };
    area->checkSpelling();
    EXPECT_EQ(prompts.spellCheckRequests.size(), 2u) << "later occurrences pass";
    // Read without another wait: the marks have to be gone as soon as the command returns.
    EXPECT_FALSE(area->liveSpelling().isMisspelled(QStringLiteral("hosue")));
    EXPECT_FALSE(area->liveSpelling().isMisspelled(QStringLiteral("thier")));
    EXPECT_EQ(readUser(QStringLiteral("Dictionaries/Ignored Words.txt")), "hosue\n");
    EXPECT_EQ(readUser(QStringLiteral("Dictionaries/Personal Words.txt")), "thier\n");
}

TEST_F(SpellingAreaTest, WithoutADictionaryTheCommandsSaySoAndNothingFails)
{
    // Replaces the area from SetUp(). The user's options still name "tiny", but the folder given
    // here was never created.
    makeArea({ root.filePath(QStringLiteral("no dictionaries")) });
    setText(QStringLiteral("hosue"));
    area->checkSpelling();
    area->spellingOptions();
    EXPECT_EQ(prompts.messages,
        (std::vector<QString> { TSpellingArea::NoDictionaryMessage, TSpellingArea::NoDictionaryMessage }));
    EXPECT_FALSE(area->liveSpelling().running());
    EXPECT_TRUE(prompts.spellCheckRequests.empty());
}

TEST_F(SpellingAreaTest, OptionsAreOfferedAndTakenWithTheWordLists)
{
    TSpellOptionsValues changed;
    changed.options = { false, true, QStringLiteral("tiny") };
    changed.personalWords = { QStringLiteral("Quillbox") };
    changed.autoCorrections = { { QStringLiteral("adn"), QStringLiteral("and") } };
    prompts.spellOptionsAnswers = { changed };
    area->spellingOptions();
    ASSERT_EQ(prompts.spellOptionsRequests.size(), 1u);
    EXPECT_EQ(prompts.spellOptionsRequests[0].dictionaries, QStringList { QStringLiteral("tiny") });
    // The request was recorded before the answer was taken, so it shows the shipped "teh" entry
    // and not the "adn" one that replaces it.
    EXPECT_EQ(prompts.spellOptionsRequests[0].values.autoCorrections,
        (QList<TAutoCorrectionEntry> { { QStringLiteral("teh"), QStringLiteral("the") } }));
    // "NASA" is in neither the small dictionary nor the new personal words, and the options just
    // taken do not let it pass. "Quillbox" passes only through the personal words of the answer.
    EXPECT_FALSE(area->checker().accepts(QStringLiteral("NASA")));
    EXPECT_TRUE(area->checker().accepts(QStringLiteral("Quillbox")));
    EXPECT_EQ(area->autoCorrection().correctionOf(QStringLiteral("adn")), QStringLiteral("and"));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SpellingAreaTest, TheThesaurusReplacesTheWordAtTheCaret)
{
    // Position 5 lies inside "house", which runs from 3 to 8; the whole word is replaced, not just
    // the part after the caret.
    setText(QStringLiteral("my house here"), 5);
    prompts.thesaurusAnswers = { QStringLiteral("home") };
    area->lookUpThesaurus();
    ASSERT_EQ(prompts.thesaurusRequests.size(), 1u);
    EXPECT_EQ(prompts.thesaurusRequests[0].word, QStringLiteral("house"));
    // Counts meanings, not synonyms: the entry has one meaning with two synonyms, "home" and
    // "dwelling".
    EXPECT_EQ(prompts.thesaurusRequests[0].lookup(QStringLiteral("house")).size(), 1u);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("my home here"));
    prompts.thesaurusAnswers = { std::nullopt };
    area->lookUpThesaurus();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("my home here")) << "Cancel keeps the word";
}

TEST_F(SpellingAreaTest, AutoCorrectionReplacesTheWordBeforeTheCaretOnlyWhenSwitchedOn)
{
    // Position 7 is the end of the text, directly after "teh" (4 to 7). The first call comes
    // before the switch is set and must change nothing.
    setText(QStringLiteral("see teh"), 7);
    area->autoCorrectBeforeCaret();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("see teh"));
    area->setAutoCorrectWords(true);
    area->autoCorrectBeforeCaret();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("see the"));
    EXPECT_EQ(editor.textCursor().position(), 7);
    setText(QStringLiteral("teh end"), 2);
    area->autoCorrectBeforeCaret();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("teh end")) << "only a word that ends at the caret";
}

TEST_F(SpellingAreaTest, CheckedWordsFeedTheLexiconAndTheStatusCount)
{
    // The result is true for a misspelled word, yet the word enters the lexicon all the same:
    // "hosue" and "house" make the count 2. The run of thirty letters is neither reported nor
    // counted.
    EXPECT_TRUE(area->rveSpellingCheck(QStringLiteral("hosue"), false));
    EXPECT_FALSE(area->rveSpellingCheck(QStringLiteral("house"), true));
    EXPECT_FALSE(area->rveSpellingCheck(QString(30, QLatin1Char('x')), true));
    EXPECT_EQ(lexicon.wordCount(), 2);
    EXPECT_EQ(statusHint, QStringLiteral("2 Words"));
    area->setSpellAsYouType(false);
    EXPECT_FALSE(area->rveSpellingCheck(QStringLiteral("hosue"), false)) << "nothing is marked while switched off";
    EXPECT_FALSE(area->liveSpelling().running());
}

TEST_F(SpellingAreaTest, SwitchingAutoWordSuggestionOffEndsTheCompletionAndTheBalloons)
{
    settings.WordSuggestBubbleHintsCount = 12;
    area->toggleAutoWordSuggestions();
    EXPECT_FALSE(settings.SuggestWordsWhileTyping);
    EXPECT_EQ(settings.WordSuggestBubbleHintsCount, 0);
    EXPECT_EQ(suggestionsEnded, 1);
    EXPECT_EQ(settingsChanges, 1);
    area->toggleAutoWordSuggestions();
    EXPECT_TRUE(settings.SuggestWordsWhileTyping);
    // Switching on again does not bring back the 12 from before; the balloon count stays at 0.
    EXPECT_EQ(settings.WordSuggestBubbleHintsCount, 0);
}

TEST_F(SpellingAreaTest, ChoosingASuggestedOrCorrectedWordReplacesTheWordAtTheCaret)
{
    lexicon.LexiconAddWord(QStringLiteral("program"));
    setText(QStringLiteral("a prog"), 6);
    QMenu menu;
    area->fillSuggestWordMenu(menu);
    ASSERT_EQ(menu.actions().value(0)->text(), QStringLiteral("&1 program"));
    menu.actions().value(0)->trigger();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("a program"));

    setText(QStringLiteral("a hosue"), 4);
    // Corrections are offered only for a word that live checking has marked, so its pass must
    // finish before the menu is filled.
    waitForLiveSpelling();
    area->fillCorrectSpellingMenu(menu);
    QAction *house = nullptr;
    for (QAction *entry : menu.actions())
        if (entry->text() == QLatin1String("house"))
            house = entry;
    ASSERT_NE(house, nullptr);
    house->trigger();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("a house"));
    area->fillCorrectSpellingMenu(menu);
    // The same menu has now been filled three times; a single entry shows that filling removes the
    // earlier ones. "house" is spelled correctly, so only the informing entry is left.
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("- No Suggestions Available -"));
}
