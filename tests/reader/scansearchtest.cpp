// The search without an index: the search words, the all-words and any-word tests, excerpts and the item scan.
#include "reader/scansearch.h"
#include "reader/searchtext.h"
#include "searchbook.h"

namespace {

// Takes the typed text through the whole search: the words are split from it, and the items are
// those readable with the given password. The result is dereferenced unchecked, which holds only
// because the cancel flag stays false here; the cancelled scan below calls run itself for that
// reason.
std::vector<TSearchHit> scan(const TReaderBook &book, const QString &typed, const QByteArray &password = {})
{
    const std::atomic_bool running = false;
    return *TScanSearch::run(
        TScanSearch::readableItems(book.document, password), SearchText::SearchWords(typed), typed, running);
}

} // namespace

TEST(SearchText, SearchWordsAreTheTypedTextSplitAtEachBlank)
{
    // Blanks at either end add no word, but the second of two inner blanks leaves an empty word
    // between its neighbours, which later makes the all-words test fail.
    EXPECT_EQ(SearchText::SearchWords(QStringLiteral("  cat dog ")), (QStringList { "cat", "dog" }));
    EXPECT_EQ(SearchText::SearchWords(QStringLiteral("cat  dog")), (QStringList { "cat", "", "dog" }));
    EXPECT_TRUE(SearchText::SearchWords(QStringLiteral("   ")).isEmpty());
}

TEST(SearchText, AllWordsTestFindsEachWordWhereAWordEnds)
{
    const struct
    {
        const char *text;
        QStringList words;
        // The place of the first listed word in the text, counted from 0, or -1 as soon as one
        // word is missing. In "a cat/dog" CAT stands at 2, yet DOG is listed first, so 6 is
        // expected.
        qsizetype expected;
    } cases[] = {
        { "concat. and more", { "CAT" }, 3 }, // the start of a word is not tested
        { "cats only", { "CAT" }, -1 },
        { "cats and a cat.", { "CAT" }, 11 }, // a later occurrence counts when the first does not
        { "a cat/dog", { "DOG", "CAT" }, 6 }, // the first word's place
        { "dog", { "DOG", "CAT" }, -1 },
        { "cat dog", { "CAT", "", "DOG" }, -1 }, // the empty word is never found
        { "a\tcat\r\n", { "CAT" }, 2 },
        { "x", { "X" }, 0 }, // an occurrence at the last character always counts
        // Every punctuation mark and sign ends a word; a letter, a digit or an inner apostrophe or hyphen does not.
        { "Cat: yes", { "CAT" }, 0 },
        { "cat? cat! (cat) \"cat\" 'cat'", { "CAT" }, 0 },
        { "«cat»", { "CAT" }, 1 },
        { "cat's", { "CAT" }, -1 },
        { "cat-like", { "CAT" }, -1 },
        { "cat- and", { "CAT" }, 0 },
        { "cat2", { "CAT" }, -1 },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.text);
        // The words in the table are already in capitals, so the text has to be brought to the
        // same case before the two are compared.
        const QString upper = SearchText::upperCased(QString::fromUtf8(each.text));
        EXPECT_EQ(SearchText::allWordsAt(upper, each.words), each.expected);
    }
}

TEST(SearchText, UpperCasingKeepsEveryPlace)
{
    // Places found in the upper-cased text are used on the text as typed, so the length must not
    // change: ß stays one character instead of becoming SS. The ASCII row holds the neighbours of
    // a, z, A and Z, where a range check off by one would show.
    const struct
    {
        QString text, upper;
    } cases[] = {
        { QStringLiteral("straße école"), QStringLiteral("STRAßE ÉCOLE") },
        // Only a to z change among ASCII's characters.
        { QStringLiteral("`az{@AZ[ 09~"), QStringLiteral("`AZ{@AZ[ 09~") },
        { QStringLiteral("abcdé"), QStringLiteral("ABCDÉ") },
        { QString(), QString() },
    };
    for (const auto &each : cases)
        EXPECT_EQ(SearchText::upperCased(each.text), each.upper) << each.text.toStdString();
}

TEST(SearchText, AnyWordTestTakesTheFirstWordInListOrderThatStillOccurs)
{
    const QString upper = QStringLiteral("DOG CAT DOG");
    // List order beats text order: DOG stands at 0, but CAT is asked for first and gives 4. From 5
    // on no CAT is left, so DOG at 8 is taken; from 9 on neither the empty word nor CAT is found.
    EXPECT_EQ(SearchText::anyWordAt(upper, { "CAT", "DOG" }, 0), 4);
    EXPECT_EQ(SearchText::anyWordAt(upper, { "CAT", "DOG" }, 5), 8);
    EXPECT_EQ(SearchText::anyWordAt(upper, { "", "CAT" }, 9), -1);
}

TEST(SearchText, ExcerptsAreFiftyCharactersMarkedWhereCut)
{
    const QString text = QStringLiteral("Line one\r\nline two ") + QString(60, u'x');
    // The line break counts as two of the fifty characters but is shown as one blank: 19
    // characters up to the first x leave room for 31. From 5 on only 14 precede it, so 36 follow,
    // and the front is marked as cut too.
    EXPECT_EQ(SearchText::excerptAt(text, 0), QStringLiteral("Line one line two ") + QString(31, u'x') + "...");
    EXPECT_EQ(SearchText::excerptAt(text, 5), QStringLiteral("...one line two ") + QString(36, u'x') + "...");
}

TEST(ScanSearch, FindsItemsByTheirFieldsAndPagesAndSaysWhereTheLastFoundThem)
{
    TReaderBook book;
    // Item 1 has no pages and can match by name alone. Item 2 matches by name and by page, and the
    // page is what gets reported. Item 3 has only "cats", where the word does not end after "cat".
    SearchBook::load(book,
        { { 1, QStringLiteral("Cat stories"), {}, 0 },
            { 2, QStringLiteral("Cat note"), { QStringLiteral("A concat.") } },
            { 3, QStringLiteral("Other"), { QStringLiteral("cats only") } } });
    const std::vector<TSearchHit> hits = scan(book, QStringLiteral("cat"));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].itemId, 1);
    EXPECT_EQ(hits[0].foundIn, FoundIn::Name);
    EXPECT_TRUE(hits[0].excerpts.empty());
    EXPECT_EQ(hits[1].itemId, 2);
    EXPECT_EQ(hits[1].foundIn, FoundIn::PageText);
    EXPECT_EQ(hits[1].searchText, QStringLiteral("cat"));
    EXPECT_EQ(hits[1].score, 1);
    ASSERT_EQ(hits[1].excerpts.size(), 1u);
    // Excerpt number 1, at place 5 of "A concat.". The last four dots are the text's own full stop
    // and the three of the cut mark.
    EXPECT_EQ(hits[1].excerpts[0], (TSearchExcerpt { 1, 5, QStringLiteral("...cat....") }));
    // Item 2 is named "Cat note", yet the empty word between the two blanks is never found, so
    // nothing matches.
    EXPECT_TRUE(scan(book, QStringLiteral("cat  note")).empty()); // two blanks
}

TEST(ScanSearch, ANoteGetsAtMost101ExcerptsAndThatRanking)
{
    TReaderBook book;
    QStringList paragraphs;
    // One occurrence in each paragraph, and none in the name, gives 200 possible excerpts, well
    // beyond the limit.
    for (int i = 0; i < 200; ++i)
        paragraphs.append(QStringLiteral("the harbour lights"));
    SearchBook::load(book, { { 4, QStringLiteral("Harbour"), paragraphs } });
    const std::vector<TSearchHit> hits = scan(book, QStringLiteral("lights"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].score, 101);
    ASSERT_EQ(hits[0].excerpts.size(), 101u);
    EXPECT_EQ(hits[0].excerpts.back().number, 101);
    EXPECT_EQ(hits[0].excerpts[1].position, hits[0].excerpts[0].position + 20); // 18 letters, CR and LF
}

TEST(ScanSearch, SkipsProtectedItemsUnlessTheirPasswordIsRemembered)
{
    TReaderBook book;
    SearchBook::Note locked { 6, QStringLiteral("Locked"), { QStringLiteral("hidden treasure") } };
    // The field takes the scrambled form, so these bytes are stored as they stand, and the scan
    // below must be given the same bytes to match.
    locked.password = "pw";
    SearchBook::load(book, { locked });
    EXPECT_TRUE(scan(book, QStringLiteral("treasure")).empty());
    EXPECT_EQ(scan(book, QStringLiteral("treasure"), "pw").size(), 1u);
}

TEST(ScanSearch, ACancelledScanGivesNothing)
{
    TReaderBook book;
    // The name would match, so an empty result can come only from the cancel flag.
    SearchBook::load(book, { { 2, QStringLiteral("Cat"), {} } });
    const std::atomic_bool cancelled = true;
    // A cancelled run returns no result at all, which differs from the empty list of a search that
    // found nothing.
    EXPECT_FALSE(TScanSearch::run(
        TScanSearch::readableItems(book.document, {}), { QStringLiteral("cat") }, QStringLiteral("cat"), cancelled));
}
