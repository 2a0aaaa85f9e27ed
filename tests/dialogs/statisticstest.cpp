// Document statistics: counts, syllables and readability of texts against figures worked out by hand, the word
// list's filters, sorting and copying, and the dialog's pages.
#include "dialogs/statistics/documentstatistics.h"
#include "dialogs/statistics/documentstatisticsform.h"
#include "dialogs/statistics/syllablecount.h"
#include "dialogs/statistics/wordlistmodel.h"
#include "support/testoutput.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Puts short texts with known figures through TDocumentStatistics::compute and reads back counts,
// stored words, syllables and readability. The same words and their total then go into
// TWordListModel, whose filters, sorting, colours and copying are checked on the rows it shows.
// The last tests work on the real form through its public controls. The order matters throughout:
// the getters describe the input of the compute call before them, and the model needs setWords
// before its rows can be read.
TStatisticsCounts countsOf(const QString &text)
{
    TDocumentStatistics statistics;
    statistics.compute({ text });
    return statistics.counts();
}

TEST(DocumentStatistics, TextsGiveTheirCounts)
{
    // In "One two. Three" the full stop after "two" is followed by a blank and ends the one
    // sentence; "Three" runs on to the end of the text and adds none. The 14 characters less two
    // blanks give 12.
    const struct
    {
        const char16_t *text;
        int words, unique, sentences, paragraphs;
        qint64 characters, withoutSpaces;
    } cases[] = {
        { u"One two. Three", 3, 3, 1, 1, 14, 12 },
        { u"", 0, 0, 0, 0, 0, 0 },
        { u"The the THE", 3, 1, 0, 1, 11, 9 },
        // Both halves of a hyphenated pair are words; the hyphen counts as a character.
        { u"well-known", 2, 2, 0, 1, 10, 10 },
        // Addresses starting with lower-case "http" are left out, capitals are a word.
        { u"http://x.org and HTTP", 2, 2, 0, 1, 21, 19 },
        // Carriage returns end paragraphs; empty lines are none; line breaks are no characters.
        { u"a\r\n\r\nb", 2, 2, 0, 2, 2, 2 },
        { u"End. \r\nNext line\r\n", 3, 3, 1, 2, 14, 12 },
        // Words of any script count, their punctuation stays out.
        { u"Привет мир. Как дела?", 4, 4, 1, 1, 21, 18 },
        { u"日本語 テキスト", 2, 2, 0, 1, 8, 7 },
        // A character beyond the basic plane counts once.
        { u"a \U0001D49C", 2, 2, 0, 1, 3, 2 },
        // Punctuation alone is no word but is a character of the line; a full stop before a blank ends a sentence.
        { u"... !", 0, 0, 1, 1, 5, 4 },
    };
    for (const auto &entry : cases) {
        // The texts are UTF-16 so that any script can be written here. The character beyond the
        // basic plane takes two code units: "a \U0001D49C" has a QString size of 4 but must count
        // as 3 characters.
        const QString text = QString::fromUtf16(entry.text);
        SCOPED_TRACE(text.toStdString());
        const TStatisticsCounts counts = countsOf(text);
        EXPECT_EQ(counts.words, entry.words);
        EXPECT_EQ(counts.uniqueWords, entry.unique);
        EXPECT_EQ(counts.sentences, entry.sentences);
        EXPECT_EQ(counts.paragraphs, entry.paragraphs);
        EXPECT_EQ(counts.characters, entry.characters);
        EXPECT_EQ(counts.charactersWithoutSpaces, entry.withoutSpaces);
    }
}

// Spellings that differ in case share one row, in Cyrillic as well as Latin, and rows stand in the
// order in which the words first occur.
TEST(DocumentStatistics, WordsAreStoredInTheirFirstSpellingWithoutPunctuation)
{
    TDocumentStatistics statistics;
    statistics.compute({ QStringLiteral("The the THE don't. Мир мир") });
    const auto &rows = statistics.words().rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].WordText, QStringLiteral("The"));
    EXPECT_EQ(rows[0].TotalCount, 3);
    // The apostrophe and the full stop are both dropped from "don't.", and the length is taken
    // from the four letters left.
    EXPECT_EQ(rows[1].WordText, QStringLiteral("dont"));
    EXPECT_EQ(rows[1].WordLength, 4);
    EXPECT_EQ(rows[2].WordText, QStringLiteral("Мир"));
    EXPECT_EQ(rows[2].TotalCount, 2);
}

// The splits behind the numbers are trans-por-te, ha-blar, po-e-ta and can-ción: a consonant group
// is divided between syllables unless it can start one, and the weak "i" stays with the strong
// vowel after it.
TEST(DocumentStatistics, SyllablesFollowTheBreakRules)
{
    const struct
    {
        const char16_t *word;
        int syllables;
    } cases[] = {
        { u"paper", 2 },
        { u"art", 1 },
        { u"transporte", 3 },
        { u"constante", 3 },
        { u"hablar", 2 }, // "bl" starts a syllable
        { u"poeta", 3 }, // two strong vowels split
        { u"canción", 2 },
        { u"a", 1 },
        { u"мир", 1 },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(QString::fromUtf16(entry.word).toStdString());
        EXPECT_EQ(countSyllables(QString::fromUtf16(entry.word)), entry.syllables);
    }
}

TEST(DocumentStatistics, ReadabilityFollowsTheFormulas)
{
    TDocumentStatistics empty;
    // With no words and no sentences the averages count as zero instead of being divided by zero,
    // so the constants of the two formulas are all that remains.
    empty.compute({});
    EXPECT_DOUBLE_EQ(empty.readability().readingEase, 206.835);
    EXPECT_DOUBLE_EQ(empty.readability().gradeLevel, -15.59);
    EXPECT_DOUBLE_EQ(empty.readability().fogIndex, 0.0);
    EXPECT_DOUBLE_EQ(empty.readability().lexicalDensity, 0.0);

    // "paper art. transporte paper." : 4 words, one sentence ended by a blank, 3 unique, syllables 2 + 1 + 3 + 2 = 8,
    // one complex.
    TDocumentStatistics statistics;
    statistics.compute({ QStringLiteral("paper art. transporte paper.") });
    const TReadability &r = statistics.readability();
    EXPECT_EQ(statistics.counts().syllables, 8);
    EXPECT_EQ(statistics.counts().complexWords, 1);
    EXPECT_EQ(statistics.counts().sentences, 1); // the last full stop has no blank after it
    // The averages are 4 words / 1 sentence = 4 and 8 syllables / 4 words = 2. Three unique words
    // of 4 give 75 percent, one complex word of 4 gives 25. That makes a fog index of 11.6, a
    // grade level of 9.57 and a reading ease of 33.575.
    EXPECT_DOUBLE_EQ(r.wordsPerSentence, 4.0);
    EXPECT_DOUBLE_EQ(r.lexicalDensity, 75.0);
    EXPECT_DOUBLE_EQ(r.fogIndex, 0.4 * (4.0 + 25.0));
    EXPECT_DOUBLE_EQ(r.gradeLevel, 0.39 * 4.0 + 11.8 * 2.0 - 15.59);
    EXPECT_DOUBLE_EQ(r.readingEase, 206.835 - 1.015 * 4.0 - 84.6 * 2.0);
}

TEST(DocumentStatistics, ObjectCountsAndStylesComeFromTheOpener)
{
    TStatisticsInput input;
    // The five object counters get five different values, so a field copied into the wrong counter
    // fails.
    input.images = 2;
    input.horizontalLines = 1;
    input.hyperlinks = 3;
    input.otherObjects = 4;
    input.annotations = 5;
    input.unicodeStyles = 2;
    input.totalStyles = 7;
    TDocumentStatistics statistics;
    statistics.compute(input);
    EXPECT_EQ(statistics.counts().images, 2);
    EXPECT_EQ(statistics.counts().horizontalLines, 1);
    EXPECT_EQ(statistics.counts().hyperlinks, 3);
    EXPECT_EQ(statistics.counts().otherObjects, 4);
    EXPECT_EQ(statistics.counts().annotations, 5);
    EXPECT_EQ(statistics.caption(), QStringLiteral("Contains: 2 Unicode styles out of 7 total styles"));
}

class WordList : public ::testing::Test
{
protected:
    // The text has 8 words in 5 rows: "the" 3 times, "it" twice, the others once. The function
    // passed along returns true for a word that is spelt right.
    void SetUp() override
    {
        // "zebra" is misspelled, "the" and "it" are common; "transporte" has 3 syllables.
        statistics.compute({ QStringLiteral("The zebra it the transporte paper the It") },
            [](const QString &word) { return word.compare(QLatin1String("zebra"), Qt::CaseInsensitive) != 0; });
        // The total of 8 is the base of the percentages. The common words come one to a line, and
        // "IT" must match "it".
        model.setWords(
            statistics.words(), statistics.counts().words, TCommonWords::fromText(QStringLiteral("the\nIT\n")));
    }

    // Reads the display texts from top to bottom, so the result shows the order and the filter in
    // force at the time of the call.
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    // Declared before the model and so destroyed after it: the words handed to the model outlive
    // it.
    TDocumentStatistics statistics;
    TWordListModel model;
};

TEST_F(WordList, StartsSortedByCountDescendingWithPercentages)
{
    // The first spelling in the text is "The", yet the column shows it in lower case.
    EXPECT_EQ(column(TWordListModel::WordColumn), (QStringList { "the", "it", "zebra", "transporte", "paper" }));
    // 3 of 8 words are 37.5 percent, shown with two decimals.
    EXPECT_EQ(model.index(0, TWordListModel::CountColumn).data().toString(), QStringLiteral("3 (37.50 %)"));
    EXPECT_EQ(model.index(3, TWordListModel::SyllablesColumn).data().toString(), QStringLiteral("3"));
}

TEST_F(WordList, FiltersHideTheirWords)
{
    const struct
    {
        // The first flag hides common words and the second misspelled ones. The third also hides
        // "the" and "it" here, without needing the first.
        TWordListModel::Filter filter;
        QStringList words;
    } cases[] = {
        { { true, false, false }, { "zebra", "transporte", "paper" } },
        { { false, true, false }, { "the", "it", "transporte", "paper" } },
        { { false, false, true }, { "zebra", "transporte", "paper" } },
        { { true, true, true }, { "transporte", "paper" } },
    };
    for (const auto &entry : cases) {
        // A new filter replaces the one before: "the" and "it" are back in the second case.
        model.setFilter(entry.filter);
        EXPECT_EQ(column(TWordListModel::WordColumn), entry.words);
    }
}

TEST_F(WordList, HeaderClicksSortAndReverse)
{
    model.headerClicked(TWordListModel::WordColumn);
    EXPECT_EQ(column(TWordListModel::WordColumn), (QStringList { "it", "paper", "the", "transporte", "zebra" }));
    model.headerClicked(TWordListModel::WordColumn);
    EXPECT_EQ(column(TWordListModel::WordColumn), (QStringList { "zebra", "transporte", "the", "paper", "it" }));
    // A click on another column starts ascending again, although the last sort was descending. The
    // middle rows are left unchecked because "zebra" and "paper" tie at five letters.
    model.headerClicked(TWordListModel::WordLengthColumn);
    EXPECT_EQ(column(TWordListModel::WordColumn).first(), QStringLiteral("it"));
    EXPECT_EQ(column(TWordListModel::WordColumn).last(), QStringLiteral("transporte"));
}

TEST_F(WordList, MarksMisspelledBlueAndCommonRed)
{
    EXPECT_EQ(model.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(model.index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_FALSE(model.index(4, 0).data(Qt::ForegroundRole).isValid());

    // With an empty common-word list the filter for common words has nothing to hide, so all 5
    // rows stay and "the" loses its red.
    TWordListModel withoutList;
    withoutList.setWords(statistics.words(), statistics.counts().words, TCommonWords());
    withoutList.setFilter({ true, false, false });
    EXPECT_EQ(withoutList.rowCount(), 5);
    EXPECT_FALSE(withoutList.index(0, 0).data(Qt::ForegroundRole).isValid());
}

TEST_F(WordList, CopiesTheSelectedWordsInListOrder)
{
    // The selection is out of order and holds row 0 twice, once for each of two columns. Its word
    // must still come once, and first.
    const QModelIndexList rows = { model.index(3, 0), model.index(0, 0), model.index(0, 1) };
    EXPECT_EQ(model.wordsOf(rows, QStringLiteral(" ")), QStringLiteral("the transporte"));
    EXPECT_EQ(model.wordsOf(rows, QStringLiteral("\r\n")), QStringLiteral("the\r\ntransporte"));
    EXPECT_EQ(model.wordsOf({}, QStringLiteral(" ")), QString());
}

TEST(DocumentStatisticsForm, ShowsBothPagesAndCopiesTheSelection)
{
    TStatisticsInput input { QStringLiteral("One two. Three.\rThe quick brown fox jumps over the lazy dog.") };
    input.images = 1;
    TDocumentStatisticsForm form(input, {}, TCommonWords::fromText(QStringLiteral("the")));
    form.show();
    form.Compute();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Contains: 0 Unicode styles out of 0 total styles"));
    form.grab().save(testOutputPath(QStringLiteral("statistics-counts.png")));
    form.PageControl->setCurrentIndex(1);
    form.btnSelectAllClick();
    form.btnCopyClick();
    // "the" occurs twice in the text and the other words once, so the sort by count puts it on
    // top; the blank after it is the separator.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QLatin1String("the ")));
    form.grab().save(testOutputPath(QStringLiteral("statistics-wordlist.png")));
}

// Every title of the word list shows whole, its sort mark included: no column is narrower than its title needs.
TEST(DocumentStatisticsForm, TheWordListsTitlesShowWhole)
{
    TDocumentStatisticsForm form(TStatisticsInput { QStringLiteral("Words of a note.") }, {}, TCommonWords());
    form.show();
    form.PageControl->setCurrentIndex(1);
    // Lets pending layout and resize events run, so that the widths measured below are the ones
    // shown.
    QCoreApplication::processEvents();
    QHeaderView &header = *form.vtWordList->header();
    for (int column = 0; column < header.count(); ++column) {
        const QString title = header.model()->headerData(column, Qt::Horizontal).toString();
        SCOPED_TRACE(title.toStdString());
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.section = column;
        option.text = title;
        // The mark is set for every column, since a click can sort by any of them and the title
        // must then still fit beside it.
        option.sortIndicator = QStyleOptionHeader::SortDown;
        const QSize needed = header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header);
        EXPECT_GE(header.sectionSize(column), needed.width());
    }
}

} // namespace
