// Which occurrence of which term a result row stands for, so that going to a row selects its own match.
#include "editor/search/resultmatch.h"

#include <gtest/gtest.h>

namespace {

// Builds result rows by hand and checks which term, and which occurrence of it counted from 0,
// ResultMatch names for a row in a given text. A position above 0 makes an excerpt row and
// anything else an item row, which is why the table uses -1 for those. The single test passes
// every table entry through row() and ResultMatch.
SearchResultRow row(const char *searchText, int32_t matchPosition)
{
    SearchResultRow row;
    row.Level = matchPosition > 0 ? SearchResultRow::ExcerptLevel : SearchResultRow::ItemLevel;
    row.SearchText = QString::fromUtf8(searchText);
    row.MatchPosition = matchPosition;
    row.WhereFound = TSearchField::Content;
    return row;
}

struct ResultMatchCase
{
    const char *what;
    const char *text;
    const char *searchText;
    int32_t matchPosition; // -1: an item row
    TSearchMode mode;
    bool caseSensitive;
    // Empty when the text holds no match for the row.
    std::optional<TResultMatch> expected;
};

TEST(ResultMatchTest, ARowStandsForTheOccurrenceAtItsOwnPlace)
{
    // Positions count from 1: the third "tea" of "tea and tea and tea" starts at index 16, so 17
    // gives occurrence 2. In "Tea TEA tea", position 9 is occurrence 2 when case is ignored, but 0
    // when only the exact "tea" counts. For "tea milk" on an item row the answer is "tea", the
    // first word searched for, although "milk" stands earlier in the text.
    const ResultMatchCase cases[] = {
        { "the first excerpt", "tea and tea and tea", "tea", 1, TSearchMode::ExactPhrase, true,
            TResultMatch { QStringLiteral("tea"), 0 } },
        { "the third excerpt", "tea and tea and tea", "tea", 17, TSearchMode::ExactPhrase, true,
            TResultMatch { QStringLiteral("tea"), 2 } },
        { "an item row: the first match", "a tea and tea", "tea", -1, TSearchMode::ExactPhrase, true,
            TResultMatch { QStringLiteral("tea"), 0 } },
        { "all words: the word found there", "milk tea milk", "tea milk", 10, TSearchMode::AllWords, true,
            TResultMatch { QStringLiteral("milk"), 1 } },
        { "all words on an item row: the first word to occur", "milk tea", "tea milk", -1, TSearchMode::AllWords, true,
            TResultMatch { QStringLiteral("tea"), 0 } },
        { "case-free: other cases count too", "Tea TEA tea", "tea", 9, TSearchMode::ExactPhrase, false,
            TResultMatch { QStringLiteral("tea"), 2 } },
        { "case-sensitive: other cases do not count", "Tea TEA tea", "tea", 9, TSearchMode::ExactPhrase, true,
            TResultMatch { QStringLiteral("tea"), 0 } },
        { "the text changed since the search", "coffee only", "tea", 3, TSearchMode::ExactPhrase, true, std::nullopt },
        { "an item row whose text no longer matches", "coffee only", "tea", -1, TSearchMode::ExactPhrase, true,
            std::nullopt },
    };
    for (const ResultMatchCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResultMatch(row(c.searchText, c.matchPosition), QString::fromUtf8(c.text), c.mode, c.caseSensitive),
            c.expected);
    }
}

} // namespace
