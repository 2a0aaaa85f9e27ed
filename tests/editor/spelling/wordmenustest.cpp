// The "Suggest Word" and "Correct Spelling of Current Word..." entries and the word at the caret they act on.
#include "editor/spelling/wordmenus.h"
#include "core/lexicon/wordlexicon.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using Entries = std::vector<TWordMenuEntry>;

// Checks the lists of menu entries as plain data, without building a menu. An entry holds a
// caption, the word it would put into the note and a separator flag; the word is empty where
// choosing the entry replaces nothing. Completions come from a lexicon filled in each test,
// corrections from a list passed in. The last test covers how the word around a caret is found.
const TWordMenuEntry Separator { {}, {}, true };
const TWordMenuEntry CancelEntry { QStringLiteral("Cancel"), {}, false };
const TWordMenuEntry NoSuggestionsEntry { QStringLiteral("- No Suggestions Available -"), {}, false };

// Corrections use it as well, with the caption equal to the word.
TWordMenuEntry completion(const char *caption, const char *word)
{
    return { QString::fromUtf8(caption), QString::fromUtf8(word), false };
}

} // namespace

TEST(SuggestWordMenu, CaptionsCarryDigitsThenLettersThenNoAccelerator)
{
    const struct
    {
        // Indexes 0 to 8 get the digits 1 to 9, and 9 to 34 the letters A to Z (34 - 9 = 25, the
        // last letter). From 35 on the word stands alone.
        int index;
        const char *caption;
    } cases[]
        = { { 0, "&1 word" }, { 8, "&9 word" }, { 9, "&A word" }, { 34, "&Z word" }, { 35, "word" }, { 60, "word" } };
    for (const auto &test : cases)
        EXPECT_EQ(WordMenus::suggestionCaption(test.index, QStringLiteral("word")), QString::fromUtf8(test.caption))
            << test.index;
}

TEST(SuggestWordMenu, CompletionsOfTheWordEndWithASeparatorAndCancel)
{
    TWordLexicon lexicon;
    for (const char *word : { "program", "programme", "progress", "house" })
        lexicon.LexiconAddWord(QString::fromUtf8(word));
    EXPECT_EQ(WordMenus::suggestWordEntries(QStringLiteral("prog"), lexicon),
        (Entries { completion("&1 program", "program"), completion("&2 programme", "programme"),
            completion("&3 progress", "progress"), Separator, CancelEntry }));
}

TEST(SuggestWordMenu, WordsWithoutCompletionsSayWhy)
{
    TWordLexicon lexicon;
    lexicon.LexiconAddWord(QStringLiteral("program"));
    const TWordMenuEntry noneForXyz { QStringLiteral("- No Suggestions Available for \"xyz\" -"), {}, false };
    EXPECT_EQ(WordMenus::suggestWordEntries(QStringLiteral("xyz"), lexicon),
        (Entries { noneForXyz, Separator, CancelEntry }));
    // With no word at all, or one of 31 characters, there is just the informing entry, without
    // separator or Cancel.
    EXPECT_EQ(WordMenus::suggestWordEntries(QString(), lexicon), (Entries { NoSuggestionsEntry }));
    EXPECT_EQ(WordMenus::suggestWordEntries(QString(31, QLatin1Char('p')), lexicon), (Entries { NoSuggestionsEntry }));
}

TEST(SuggestWordMenu, AtMostTheLexiconsCompletionsAreListed)
{
    TWordLexicon lexicon;
    for (int index = 0; index < 40; ++index)
        lexicon.LexiconAddWord(QStringLiteral("word%1").arg(index, 2, 10, QLatin1Char('0')));
    const Entries entries = WordMenus::suggestWordEntries(QStringLiteral("word"), lexicon);
    // The lexicon gives at most its completion count; every one up to it is listed.
    ASSERT_EQ(entries.size(), size_t(TWordLexicon::MaxCompletions) + 2);
    EXPECT_EQ(entries[9].caption, QStringLiteral("&A word09"));
}

TEST(CorrectSpellingMenu, SuggestionsOfAMarkedWordElseOneInformingEntry)
{
    EXPECT_EQ(WordMenus::correctSpellingEntries(true, { QStringLiteral("the"), QStringLiteral("then") }),
        (Entries { completion("the", "the"), completion("then", "then") }));
    EXPECT_EQ(WordMenus::correctSpellingEntries(true, {}), (Entries { NoSuggestionsEntry }));
    // The word is not marked as misspelled, so the suggestion passed in is disregarded.
    EXPECT_EQ(WordMenus::correctSpellingEntries(false, { QStringLiteral("the") }), (Entries { NoSuggestionsEntry }));
}

TEST(WordAroundCaret, RunsFromTheDelimiterBeforeToTheDelimiterAfter)
{
    QTextDocument document(QStringLiteral("one prog-ress, don't"));
    const struct
    {
        int caret;
        const char *word;
    } cases[] = { { 0, "one" }, { 3, "one" }, { 4, "prog-ress" }, { 8, "prog-ress" }, { 13, "prog-ress" }, { 14, "" },
        { 16, "don't" }, { 20, "don't" } };
    for (const auto &test : cases) {
        QTextCursor caret(&document);
        caret.setPosition(test.caret);
        EXPECT_EQ(WordMenus::wordAroundCaret(caret).selectedText(), QString::fromUtf8(test.word)) << test.caret;
    }
}
