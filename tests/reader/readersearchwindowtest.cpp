// The navigator's search used as its reader uses it: an index found beside the eBook, the caption's hint, the
// column headers and "Show Intant Results".
#include "reader/readerlexicon.h"
#include "reader/readersearch.h"
#include "reader/searchresultdelegate.h"
#include "reader/wordindex.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/qtprinters.h"
#include "support/samplebook.h"
#include "support/standalonebook.h"
#include "ui/zarnpanel.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {

const std::vector<SearchBook::Note> Zoo = {
    { 5, QStringLiteral("animals"), { QStringLiteral("The cat and dog,"), QStringLiteral("cat bird dog cat.") } },
    { 0, QStringLiteral("Birds"), { QStringLiteral("Bird watching by the lake, a cat") } },
    { 8, QStringLiteral("Dogs"), { QStringLiteral("dog dog dog cat") } },
};

class ReaderSearchWindow : public ReaderWindowFixture
{
protected:
    // The program file of a stand-alone eBook of the zoo.
    QString zooEBook()
    {
        DataFileFixture::Document book = SearchBook::document(Zoo);
        book.settings = SampleBook::settings("Zoo");
        return writeFile(
            QStringLiteral("Zoo Book"), StandaloneBook::bytes(ProgramBytes, DataFileFixture::dataFile("4.0", book)));
    }
    std::unique_ptr<TMainReaderForm> start(const QString &program, const QStringList &arguments = {})
    {
        auto window = makeWindow(arguments, program);
        window->resize(800, 500);
        showStarted(*window);
        return window;
    }

    // The "&Search" tab clicked, the words typed over what its box held, and Enter pressed.
    static void search(TMainReaderForm &window, const QString &typed)
    {
        UserInput::leftClick(window.NavTabs, window.NavTabs->tabRect(TMainReaderForm::SearchTab).center());
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), window.cbAdvSearchFor);
        UserInput::keyClick(window.cbAdvSearchFor, Qt::Key_A, Qt::ControlModifier);
        UserInput::keyClicks(window.cbAdvSearchFor, typed);
        UserInput::keyClick(window.cbAdvSearchFor, Qt::Key_Return);
        window.Searching->waitForScan();
        QApplication::processEvents();
    }
    static void clickColumnHeader(TMainReaderForm &window, int column)
    {
        QHeaderView *header = window.vstSearch->header();
        UserInput::leftClick(header->viewport(),
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    }
    // A click on a check box's mark.
    static void clickMark(QCheckBox *box)
    {
        ASSERT_TRUE(box->isVisible() && box->isEnabled());
        UserInput::leftClick(box, QPoint(8, box->height() / 2));
    }
    // Each top-level row as "number name  (score)", the score being the text drawn after the name.
    static QStringList rows(const TMainReaderForm &window)
    {
        QStringList shown;
        for (int i = 0; i < window.vstSearch->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = window.vstSearch->topLevelItem(i);
            shown << row->text(TReaderSearch::NumColumn) + row->text(TReaderSearch::NameColumn) + QStringLiteral("  ")
                    + row->data(TReaderSearch::NameColumn, TSearchResultDelegate::StaticTextRole).toString();
        }
        return shown;
    }
};

TEST_F(ReaderSearchWindow, AnEBookFindsTheIndexFilesBesideItAndRanksWithThem)
{
    const QString program = zooEBook();
    {
        auto building = start(program, { TReaderLexicon::BuildParameter });
        ASSERT_TRUE(building->Searching->lexicon.serves());
        EXPECT_TRUE(building->PanelLogo->toolTip().contains(QStringLiteral("Lexicon Entries"))) << "the build's report";
    }
    ASSERT_TRUE(QFile::exists(TReaderLexicon::wordsFileOf(program)));
    ASSERT_TRUE(QFile::exists(TReaderLexicon::occurrencesFileOf(program)));

    // A later start without the parameter reads the two files.
    auto window = start(program);
    EXPECT_TRUE(window->Searching->lexicon.serves());
    EXPECT_TRUE(window->cbShowInstantResults->isEnabled());
    EXPECT_TRUE(window->cbShowInstantResults->isChecked());
    search(*window, QStringLiteral("cat dog"));
    // Ranked by the index: animals |3 x 2 x (2 - 7)| = 30, Dogs |1 x 3 x (4 - 3)| = 3; the scan would give
    // every note that holds both words a score of its excerpts.
    EXPECT_EQ(rows(*window), (QStringList { "1.animals  (30)", "2.Dogs  (3)" }));

    // Started again to build its index, it reads the files it finds instead.
    window.reset();
    const QDateTime built = QFileInfo(TReaderLexicon::wordsFileOf(program)).lastModified();
    auto again = start(program, { TReaderLexicon::BuildParameter });
    EXPECT_TRUE(again->Searching->lexicon.serves());
    EXPECT_FALSE(again->PanelLogo->toolTip().contains(QStringLiteral("Lexicon Entries"))) << "nothing was built";
    EXPECT_EQ(QFileInfo(TReaderLexicon::wordsFileOf(program)).lastModified(), built);
    again.reset();

    // Damaged index files are left alone, and the scan searches instead.
    QFile words(TReaderLexicon::wordsFileOf(program));
    ASSERT_TRUE(words.open(QIODevice::WriteOnly | QIODevice::Truncate));
    words.write("not an index");
    words.close();
    auto scanning = start(program);
    EXPECT_FALSE(scanning->Searching->lexicon.serves());
    EXPECT_FALSE(scanning->cbShowInstantResults->isEnabled());
    search(*scanning, QStringLiteral("watching"));
    EXPECT_EQ(rows(*scanning), (QStringList { "1.Birds  (1)" }));
}

TEST_F(ReaderSearchWindow, TheResultsCaptionTellsTheSecondsTheSearchTookWhenTheMouseRestsOnIt)
{
    auto window = start(zooEBook());
    search(*window, QStringLiteral("dog"));
    ASSERT_EQ(window->Panel5->Caption(), QStringLiteral("5 results."));
    QTest::mouseMove(window->Panel5, window->Panel5->rect().center());
    ASSERT_TRUE(processEventsUntil([] { return QToolTip::isVisible(); }, 3000));
    static const QRegularExpression hint(QStringLiteral("^5 results\\. \\(\\d+\\.\\d{4} second/s\\)$"));
    EXPECT_TRUE(hint.match(QToolTip::text()).hasMatch()) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

TEST_F(ReaderSearchWindow, TheNameHeaderSortsByNameWithoutCaseAndASecondClickTurnsTheOrderRound)
{
    auto window = start(zooEBook());
    search(*window, QStringLiteral("cat"));
    // At the start by "Ranking", descending.
    EXPECT_EQ(rows(*window), (QStringList { "1.animals  (3)", "2.Birds  (1)", "3.Dogs  (1)" }));
    // A new sort column keeps the direction; a second click on it turns the direction round.
    const struct
    {
        int column;
        QStringList rows;
    } clicks[] = {
        { TReaderSearch::NameColumn, { "1.Dogs  (1)", "2.Birds  (1)", "3.animals  (3)" } },
        { TReaderSearch::NameColumn, { "1.animals  (3)", "2.Birds  (1)", "3.Dogs  (1)" } },
        { TReaderSearch::NumColumn, { "1.animals  (3)", "2.Birds  (1)", "3.Dogs  (1)" } }, // "Num" sorts nothing
        { TReaderSearch::RankingColumn, { "1.Birds  (1)", "2.Dogs  (1)", "3.animals  (3)" } },
    };
    for (const auto &c : clicks) {
        clickColumnHeader(*window, c.column);
        EXPECT_EQ(rows(*window), c.rows) << "after a click on column " << c.column;
    }
}

TEST_F(ReaderSearchWindow, ShowIntantResultsDecidesWhetherTypingSearches)
{
    auto window = start(zooEBook(), { TReaderLexicon::BuildParameter });
    QCheckBox *instant = window->cbShowInstantResults;
    const struct
    {
        bool checked;
        const char *typed;
        QStringList rows;
    } cases[] = {
        { false, "bird", {} },
        { true, "bird", { "1.animals  (6)", "2.Birds  (1)" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.checked ? "checked" : "unchecked");
        window->vstSearch->clear();
        UserInput::leftClick(window->NavTabs, window->NavTabs->tabRect(TMainReaderForm::SearchTab).center());
        QApplication::processEvents();
        if (instant->isChecked() != c.checked)
            clickMark(instant);
        ASSERT_EQ(instant->isChecked(), c.checked);
        window->cbAdvSearchFor->setFocus();
        UserInput::keyClick(window->cbAdvSearchFor, Qt::Key_A, Qt::ControlModifier);
        UserInput::keyClicks(window->cbAdvSearchFor, QString::fromLatin1(c.typed));
        // The instant timer fires a second after the typing.
        ASSERT_TRUE(window->SearchTimer->isActive());
        ASSERT_TRUE(processEventsUntil([&] { return !window->SearchTimer->isActive(); }, 3000));
        QApplication::processEvents();
        EXPECT_EQ(rows(*window), c.rows);
    }
}

} // namespace

TEST_F(ReaderSearchWindow, IndexFilesWrittenUnderTheOldWordRuleStillServeTheSearch)
{
    const QString program = zooEBook();
    // Files as the earlier rule wrote them: a colon did not end a word, so "Bird:" was kept with it.
    {
        TWordIndex old;
        old.beginBuild();
        int32_t place = 0;
        for (const char *word : { "Bird:", "cat", "dog" })
            old.AddOccurrence(5, ++place, QString::fromLatin1(word));
        place = 0;
        for (const char *word : { "dog", "dog", "dog", "cat" })
            old.AddOccurrence(8, ++place, QString::fromLatin1(word));
        old.endBuild();
        ASSERT_FALSE(old.save(TReaderLexicon::wordsFileOf(program), TReaderLexicon::occurrencesFileOf(program)));
    }
    auto window = start(program);
    EXPECT_TRUE(window->Searching->lexicon.serves());
    search(*window, QStringLiteral("dog cat"));
    // Ranked by the files: Dogs |3 x 1 x (1 - 4)| = 9, animals |1 x 1 x (3 - 2)| = 1.
    EXPECT_EQ(rows(*window), (QStringList { "1.Dogs  (9)", "2.animals  (1)" }));
}
