// Live spelling of a note editor: which words are marked, marks leaving with ignored words, the word being typed,
// and marks that never reach the document, its undo history or its RVF.
#include "editor/spelling/livespelling.h"
#include "core/lexicon/wordlexicon.h"
#include "editor/spelling/spellchecker.h"
#include "platform/richtext/richviewedit.h"
#include "spellingfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Runs live spelling on a real RichViewEdit and looks at the result from outside: through
// isMisspelled(), the editor's marks, and checkedWords, which records the words handed to the
// check callback. SetUp() wires editor, checker and live spelling together but starts nothing. A
// test then fills the editor, calls start() and waits with waitUntilIdle() before it asks for
// verdicts, since the checking goes on while events are processed.
class LiveSpellingTest : public SpellingFixture
{
protected:
    RichViewEdit editor;
    std::unique_ptr<TSpellChecker> checker;
    QStringList checkedWords;
    // Declared last so that it is destroyed first, while the editor, the checker and the list its
    // callback uses still exist.
    std::unique_ptr<TLiveSpelling> live;

    void SetUp() override
    {
        chooseTinyDictionary();
        checker = std::make_unique<TSpellChecker>(folder, QStringList { dictionaryFolder() });
        // The callback answers "is this misspelled", so the checker's acceptance is negated. It
        // reaches the checker through this at each call, which lets a test replace the checker
        // after SetUp().
        live = std::make_unique<TLiveSpelling>(editor, [this](const QString &word, bool inDictionary) {
            checkedWords.append(word);
            return !checker->accepts(word, inDictionary);
        });
    }

    // Dereferences the optional unchecked, so a dictionary must have been found; SetUp() chooses
    // one.
    void start() { live->start(*checker->dictionaryFiles()); }

    void waitUntilIdle()
    {
        QElapsedTimer clock;
        clock.start();
        // Events are processed once before idle() is first asked, so work queued just before the
        // call gets a turn. The ten second limit makes a hang a failure.
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (!live->idle() && clock.elapsed() < 10000);
        ASSERT_TRUE(live->idle());
    }

    void type(const QString &text)
    {
        QTextCursor cursor = editor.textCursor();
        // One insertion per character, with the editor's caret moved along each time, because
        // textCursor() returns a copy. The caret thus stays at the end of the unfinished word, as
        // with real typing.
        for (const QChar character : text) {
            cursor.insertText(QString(character));
            editor.setTextCursor(cursor);
        }
    }
};

} // namespace

TEST_F(LiveSpellingTest, MisspelledWordsAreMarkedOthersNot)
{
    writeUser(QStringLiteral("Dictionaries/Ignored Words.txt"), "qbx\n");
    // Built anew after the list is written, so that "qbx" is already on file when the checker is
    // created.
    checker = std::make_unique<TSpellChecker>(folder, QStringList { dictionaryFolder() });
    editor.setPlainText(QStringLiteral("This hosue is a NASA note of 2024 qbx and R2D2 thier"));
    start();
    waitUntilIdle();
    const struct
    {
        const char *word;
        bool marked;
    } cases[] = { { "This", false }, { "hosue", true }, { "NASA", false }, { "qbx", false }, { "R2D2", false },
        { "thier", true }, { "2024", false }, { "of", true } };
    // "of" is expected to be marked although it is good English: the verdict follows the tiny
    // dictionary.
    for (const auto &test : cases)
        EXPECT_EQ(live->isMisspelled(QString::fromUtf8(test.word)), test.marked) << test.word;
    EXPECT_EQ(checkedWords.count(QStringLiteral("hosue")), 1) << "each word is checked once";
    EXPECT_TRUE(editor.hasSpellingMarks());
}

TEST_F(LiveSpellingTest, AValidatedWordLosesItsMarksEverywhere)
{
    editor.setPlainText(QStringLiteral("hosue and hosue"));
    start();
    waitUntilIdle();
    ASSERT_TRUE(live->isMisspelled(QStringLiteral("hosue")));
    live->validateWord(QStringLiteral("hosue"));
    EXPECT_FALSE(live->isMisspelled(QStringLiteral("hosue")));
}

TEST_F(LiveSpellingTest, TheWordBeingTypedWaitsUntilTheCaretLeavesIt)
{
    start();
    type(QStringLiteral("note hos"));
    waitUntilIdle();
    EXPECT_FALSE(checkedWords.contains(QStringLiteral("ho")));
    EXPECT_FALSE(checkedWords.contains(QStringLiteral("hos")));
    // The space ends the word and takes the caret past it, so "hosue" is now checked whole, and
    // none of its prefixes ever was.
    type(QStringLiteral("ue "));
    waitUntilIdle();
    EXPECT_TRUE(live->isMisspelled(QStringLiteral("hosue")));
    EXPECT_FALSE(checkedWords.contains(QStringLiteral("hosu")));
}

TEST_F(LiveSpellingTest, MarksNeverEnterTheDocumentItsUndoOrItsRvf)
{
    editor.setPlainText(QStringLiteral("hosue note"));
    // Both snapshots are taken before start(), so a later difference can only come from the
    // spelling.
    const QByteArray before = editor.saveRvf();
    const int undoSteps = editor.document()->availableUndoSteps();
    start();
    waitUntilIdle();
    ASSERT_TRUE(live->isMisspelled(QStringLiteral("hosue")));
    editor.grab(); // paints the marks
    EXPECT_EQ(editor.saveRvf(), before);
    EXPECT_EQ(editor.document()->availableUndoSteps(), undoSteps);
    EXPECT_FALSE(editor.document()->isModified());
}

TEST_F(LiveSpellingTest, StoppingRemovesEveryMark)
{
    editor.setPlainText(QStringLiteral("hosue"));
    start();
    waitUntilIdle();
    live->stop();
    EXPECT_FALSE(live->isMisspelled(QStringLiteral("hosue")));
    EXPECT_FALSE(editor.hasSpellingMarks());
    EXPECT_FALSE(live->running());
}

TEST_F(LiveSpellingTest, TheMisspelledWordAtTheCaretIsSelectedForCorrection)
{
    editor.setPlainText(QStringLiteral("a hosue"));
    start();
    waitUntilIdle();
    QTextCursor caret = editor.textCursor();
    // Position 4 lies inside "hosue", which spans 2 to 7; position 1 below touches only "a".
    caret.setPosition(4);
    editor.setTextCursor(caret);
    EXPECT_EQ(live->misspelledWordAtCaret().selectedText(), QStringLiteral("hosue"));
    caret.setPosition(1);
    editor.setTextCursor(caret);
    EXPECT_FALSE(live->misspelledWordAtCaret().hasSelection());
}

// An edit away from the caret has its words checked at once: the words it made, joined or split, in each
// paragraph it reached.
TEST_F(LiveSpellingTest, TheWordsAnEditMadeAreChecked)
{
    const QString text = QStringLiteral("a house is a note\nthe word");
    const struct
    {
        const char *edit;
        int position;
        int removed;
        const char *inserted;
        QStringList marked;
    } cases[] = {
        { "two words joined", 7, 1, "", { "houseis" } },
        { "a letter inside a word", 15, 0, "x", { "noxte" } },
        { "a word split", 4, 0, " ", { "ho", "use" } },
        { "paragraphs pasted", 2, 0, "hosue\nthier word\nnoet ", { "hosue", "thier", "noet" } },
    };
    // In the first line "house" spans 2 to 7 and "note" 13 to 17. Removing the space at 7 gives
    // "houseis", an x at 15 gives "noxte", and a space at 4 leaves "ho" and "use".
    for (const auto &test : cases) {
        editor.setPlainText(text);
        start();
        waitUntilIdle();
        // The editor's own caret is parked in the last word, because a word at the caret would
        // wait. The edit goes through a separate cursor that leaves that caret alone.
        editor.moveCursor(QTextCursor::End);
        QTextCursor edit(editor.document());
        edit.setPosition(test.position);
        // Selects the characters to remove, which insertText() then replaces; with removed at 0
        // nothing is selected and the text is only inserted.
        edit.setPosition(test.position + test.removed, QTextCursor::KeepAnchor);
        edit.insertText(QString::fromUtf8(test.inserted));
        waitUntilIdle();
        for (const QString &word : test.marked)
            EXPECT_TRUE(live->isMisspelled(word)) << test.edit << ": " << word.toStdString();
    }
}
