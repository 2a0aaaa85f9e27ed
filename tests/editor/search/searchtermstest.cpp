// Search terms, MatchTerms, regular-expression patterns, excerpts and the result captions.
#include "editor/search/searchterms.h"
#include "editor/search/notetextstore.h"
#include "editor/search/searchexcerpts.h"
#include "editor/search/searchpattern.h"

#include <gtest/gtest.h>

namespace {

// Checks the text side of the search on plain strings, from the typed words to the rows and
// captions shown. SearchTerms splits the typed text by mode and MatchTerms looks for those terms;
// TSearchPattern finds plain text or a "regex:" expression; SearchExcerpts turns matches into
// excerpt rows. Positions differ between them: MatchTerms and the excerpts count characters from
// 1, with 0 from MatchTerms for no match, while TSearchPattern counts from 0 and returns an
// optional match.
struct MatchCase
{
    const char *name;
    TSearchMode mode;
    bool caseSensitive;
    QString text;
    QString search;
    int start;
    int expected;
};

const QString Fox = QStringLiteral("The quick brown fox jumps over the lazy dog");

} // namespace

TEST(SearchTerms, WordModesSplitAtEverySingleBlankAndThePhraseStaysWhole)
{
    EXPECT_EQ(SearchTerms(TSearchMode::ExactPhrase, QStringLiteral(" two words ")), QStringList { " two words " });
    // The outer blanks go before the split, otherwise they would add empty terms at both ends.
    EXPECT_EQ(SearchTerms(TSearchMode::AllWords, QStringLiteral(" two words ")), (QStringList { "two", "words" }));
    // Two blanks in a row leave an empty term between the words. That term makes an all-words
    // search fail, while an any-words search passes over it.
    EXPECT_EQ(SearchTerms(TSearchMode::AnyWords, QStringLiteral("a  b")), (QStringList { "a", "", "b" }));
    // Empty input gives no terms at all, not one empty term.
    EXPECT_TRUE(SearchTerms(TSearchMode::AllWords, QString()).isEmpty());
}

TEST(SearchTerms, MatchTermsFindsTermsByModeCaseAndStart)
{
    // With several terms the result follows term order, not text order. "lazy quick" gives 36, the
    // place of "lazy", though "quick" stands at 5; "cat dog fox" gives 41 for "dog", though "fox"
    // stands at 17.
    const MatchCase cases[] = {
        { "phrase found", TSearchMode::ExactPhrase, true, Fox, "brown fox", 1, 11 },
        { "phrase needs its blanks", TSearchMode::ExactPhrase, true, Fox, "brown  fox", 1, 0 },
        { "case sensitive misses", TSearchMode::ExactPhrase, true, Fox, "BROWN", 1, 0 },
        { "case free finds", TSearchMode::ExactPhrase, false, Fox, "BROWN", 1, 11 },
        { "case free beyond 8-bit", TSearchMode::ExactPhrase, false, QStringLiteral("мир привет"), "ПРИВЕТ", 1, 5 },
        { "case free Greek", TSearchMode::ExactPhrase, false, QStringLiteral("ΣΟΦΙΑ"), "σοφια", 1, 1 },
        { "start skips earlier", TSearchMode::ExactPhrase, false, Fox, "the", 2, 32 },
        { "start at the match", TSearchMode::ExactPhrase, true, Fox, "quick", 5, 5 },
        { "all words: first term's place", TSearchMode::AllWords, true, Fox, "lazy quick", 1, 36 },
        { "all words: one missing", TSearchMode::AllWords, true, Fox, "lazy cat", 1, 0 },
        { "all words: two blanks give an empty term", TSearchMode::AllWords, true, Fox, "quick  fox", 1, 0 },
        { "any words: first term in term order", TSearchMode::AnyWords, true, Fox, "cat dog fox", 1, 41 },
        { "any words: two blanks still find", TSearchMode::AnyWords, true, Fox, "cat  fox", 1, 17 },
        { "any words: none", TSearchMode::AnyWords, true, Fox, "cat cow", 1, 0 },
        { "empty text", TSearchMode::ExactPhrase, true, QString(), "fox", 1, 0 },
        { "empty search", TSearchMode::ExactPhrase, true, Fox, "", 1, 0 },
        { "case sensitive: a term beyond 8-bit in 8-bit text", TSearchMode::ExactPhrase, true,
            QStringLiteral("ÿes yes"), QStringLiteral("Ÿes"), 1, 0 },
        { "case free: an 8-bit letter whose capital is not", TSearchMode::ExactPhrase, false, QStringLiteral("no ÿes"),
            QStringLiteral("ŸES"), 1, 4 },
        { "case sensitive 8-bit letters", TSearchMode::AllWords, true, QStringLiteral("café über"),
            QStringLiteral("über café"), 1, 6 },
        { "start past the end", TSearchMode::ExactPhrase, true, Fox, "dog", 50, 0 },
    };
    // Kept note texts, one byte a character where they fit, find the same.
    TNoteTextStore store;
    for (const MatchCase &test : cases) {
        const QStringList terms = SearchTerms(test.mode, test.search);
        EXPECT_EQ(MatchTerms(test.caseSensitive, test.mode, test.text, test.start, terms), test.expected) << test.name;
        // The same expectation must hold for the stored form, so a term with a character beyond 8
        // bits, such as "Ÿ", may neither match a wrong byte nor miss its small letter "ÿ".
        EXPECT_EQ(MatchTerms(test.caseSensitive, test.mode, store.keep(test.text), test.start, terms), test.expected)
            << test.name << " (kept)";
    }
}

TEST(SearchPattern, RegexPrefixMakesACaseFreeExpressionAndAMalformedOneIsRefused)
{
    const auto pattern = TSearchPattern::fromText(QStringLiteral("regex:f[aeiou]x"));
    ASSERT_TRUE(pattern && pattern->isRegex());
    // The expression ignores case even though the caller asks for a case-sensitive search. The
    // match is position 2, length 3.
    EXPECT_EQ(pattern->find(QStringLiteral("a FOX"), 0, Qt::CaseSensitive), (TSearchPattern::Match { 2, 3 }));
    // A malformed expression yields no pattern, so callers must test the result before using it.
    EXPECT_FALSE(TSearchPattern::fromText(QStringLiteral("regex:(unbalanced")));
    // Only a text that starts with the prefix is an expression.
    const auto plain = TSearchPattern::fromText(QStringLiteral(" regex:a"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->isRegex());
}

TEST(SearchPattern, AZeroLengthMatchCountsAsNoneAndTheSearchGoesOnPastIt)
{
    const auto optional = TSearchPattern::fromText(QStringLiteral("regex:x*"));
    ASSERT_TRUE(optional);
    // At position 0 "x*" matches nothing at all, which would end the search if it counted; going
    // on finds "xx" at 3.
    EXPECT_EQ(optional->find(QStringLiteral("ab xx"), 0, Qt::CaseInsensitive), (TSearchPattern::Match { 3, 2 }));
    EXPECT_FALSE(optional->find(QStringLiteral("abc"), 0, Qt::CaseInsensitive));
    const auto empty = TSearchPattern::fromText(QStringLiteral("regex:"));
    ASSERT_TRUE(empty);
    // An empty expression is accepted as a pattern, but its matches all have zero length, so it
    // finds nothing.
    EXPECT_FALSE(empty->find(QStringLiteral("abc"), 0, Qt::CaseInsensitive));
}

TEST(SearchPattern, CaseAndWholeWordsTakeEffectOnPlainText)
{
    const auto pattern = TSearchPattern::fromText(QStringLiteral("cat"));
    ASSERT_TRUE(pattern);
    const QString text = QStringLiteral("Concatenate the CAT and the cat");
    // Position 3 lies inside "Concatenate". Whole words move the match on to "CAT" at 16, and case
    // sensitivity then to "cat" at 28.
    EXPECT_EQ(pattern->find(text, 0, Qt::CaseInsensitive)->position, 3);
    EXPECT_EQ(pattern->find(text, 0, Qt::CaseInsensitive, true)->position, 16);
    EXPECT_EQ(pattern->find(text, 0, Qt::CaseSensitive, true)->position, 28);
    // Starting at 29 is one past the first letter of the last "cat", so nothing is left to find.
    EXPECT_FALSE(pattern->find(text, 29, Qt::CaseSensitive));
}

TEST(SearchExcerpts, ExcerptsShowFiftyCharactersWithEllipsesAndNoLineBreaks)
{
    const QString text = QStringLiteral("First line\r\nsecond line") + QString(60, QLatin1Char('x'));
    // The fifty characters are counted before the line break becomes one blank: 10 + 2 + 11 + 27 =
    // 50, although 49 are shown. There is no leading ellipsis because the excerpt begins at the
    // start of the text.
    EXPECT_EQ(SearchExcerpts::excerptAt(text, 1),
        QStringLiteral("First line second line") + QString(27, QLatin1Char('x')) + QStringLiteral("..."));
    EXPECT_EQ(SearchExcerpts::excerptAt(text, 7),
        QStringLiteral("...line second line") + QString(33, QLatin1Char('x')) + QStringLiteral("..."));
    // Outer blanks are trimmed before the ellipses are added. The closing one stands even when the
    // excerpt reaches the end of the text.
    EXPECT_EQ(SearchExcerpts::excerptAt(QStringLiteral("  padded  "), 2), QStringLiteral("...padded..."));
}

TEST(SearchExcerpts, ANoteWithFiveHundredMatchesListsTwoHundredAndOneExcerpts)
{
    // Each "word " takes five characters, so match n starts at 5 * (n - 1) + 1, which puts the
    // 201st at 1001.
    const QString text = QStringLiteral("word ").repeated(500);
    const QStringList terms = SearchTerms(TSearchMode::ExactPhrase, QStringLiteral("word"));
    SearchResultRow item;
    item.Id = 7;
    const auto rows = SearchExcerpts::collect(item, text, 1, true, TSearchMode::ExactPhrase, terms);
    // Collecting stops at 201 rows; the other 299 matches get none.
    ASSERT_EQ(rows.size(), 201u);
    EXPECT_EQ(rows.front().Number, 1);
    EXPECT_EQ(rows.front().MatchPosition, 1);
    EXPECT_EQ(rows.back().Number, 201);
    EXPECT_EQ(rows.back().MatchPosition, 1001);
    EXPECT_EQ(rows.back().Level, SearchResultRow::ExcerptLevel);
    // Excerpt rows take over the Id of their item, which ties each one to its note.
    EXPECT_EQ(rows.back().Id, 7);
}

TEST(SearchExcerpts, AllWordsLooksForAnyOfTheWordsAfterTheFirstMatch)
{
    const QString text = QStringLiteral("alpha beta gamma beta");
    const QStringList terms = SearchTerms(TSearchMode::AllWords, QStringLiteral("beta alpha"));
    // The start, 7, is the place of "beta", the first term. No "alpha" follows it, so requiring
    // both words again would end the list there; looking for either one finds "beta" at 18.
    const auto rows = SearchExcerpts::collect({}, text, 7, true, TSearchMode::AllWords, terms);
    std::vector<int> positions;
    for (const auto &row : rows)
        positions.push_back(row.MatchPosition);
    EXPECT_EQ(positions, (std::vector<int> { 7, 18 }));
}

TEST(SearchExcerpts, CaptionsCountExcerptRows)
{
    const std::pair<int, const char *> captions[]
        = { { 0, "Results" }, { 1, "1 result." }, { 2, "2 results." }, { 201, "201 results." } };
    // Zero has a caption without a number, and one takes the singular.
    for (const auto &[count, caption] : captions)
        EXPECT_EQ(SearchExcerpts::resultsCaption(count), QString::fromLatin1(caption));
    // The time is passed in milliseconds and is not cut down to whole seconds: 1500 shows as 2,
    // not 1.
    EXPECT_EQ(SearchExcerpts::resultsHint(3, 1500), QStringLiteral("3 results. (2 second/s)"));
}
