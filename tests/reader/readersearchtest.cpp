// The navigator's search in the reader's window: the index of a stand-alone eBook, the scan, the result list.
#include "reader/readersearch.h"
#include "platform/richtext/richview.h"
#include "reader/readerlexicon.h"
#include "reader/searchresultdelegate.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/samplebook.h"
#include "support/standalonebook.h"
#include "support/testoutput.h"
#include "ui/zarnpanel.h"
#include "userinput.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// The expected rankings and result counts below follow from how often and where the words stand in
// these notes, so a changed word here changes them too.
const std::vector<SearchBook::Note> Zoo = {
    { 5, QStringLiteral("Animals"), { QStringLiteral("The cat and dog,"), QStringLiteral("cat bird dog cat.") } },
    { 0, QStringLiteral("Birds"), { QStringLiteral("Bird watching by the lake") } },
    { 8, QStringLiteral("Dogs"), { QStringLiteral("dog dog dog cat") } },
};

// startEBook settles which search a test runs: with TReaderLexicon::BuildParameter the index
// answers, without it the scan does. The helpers then work the window's own widgets, and rows()
// turns the list into strings to compare.
class ReaderSearch : public ReaderWindowFixture
{
protected:
    // A stand-alone eBook of the zoo (or of other notes) started with the parameters, its deferred start done.
    std::unique_ptr<TMainReaderForm> startEBook(const QStringList &arguments, const QString &name = "Zoo Book",
        const std::vector<SearchBook::Note> &notes = Zoo)
    {
        DataFileFixture::Document book = SearchBook::document(notes);
        book.settings = SampleBook::settings("Zoo");
        const QString program
            = writeFile(name, StandaloneBook::bytes(ProgramBytes, DataFileFixture::dataFile("4.0", book)));
        auto window = makeWindow(arguments, program);
        showStarted(*window);
        return window;
    }

    // The "&Search" tab clicked and the words typed over what its box held.
    static void type(TMainReaderForm &window, const QString &typed)
    {
        UserInput::leftClick(window.NavTabs, window.NavTabs->tabRect(TMainReaderForm::SearchTab).center());
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), window.cbAdvSearchFor);
        // Ctrl+A selects what an earlier search left in the box, so the typed words replace it.
        // Without it, typing bird after cat dog could search for cat dogbird.
        UserInput::keyClick(window.cbAdvSearchFor, Qt::Key_A, Qt::ControlModifier);
        UserInput::keyClicks(window.cbAdvSearchFor, typed);
    }
    // The words typed and the "&Search" button clicked; the search is waited for.
    static void search(TMainReaderForm &window, const QString &typed)
    {
        type(window, typed);
        UserInput::leftClick(window.btnSearch, window.btnSearch->rect().center());
        // The scan can still be running when the click returns, so rows read without this wait
        // could be incomplete.
        window.Searching->waitForScan();
    }
    // A click on the header of the result list's column.
    static void clickColumnHeader(TMainReaderForm &window, int column)
    {
        QHeaderView *header = window.vstSearch->header();
        UserInput::leftClick(header->viewport(),
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    }
    static void clickRow(TMainReaderForm &window, QTreeWidgetItem *row)
    {
        const QRect shown = window.vstSearch->visualItemRect(row);
        ASSERT_FALSE(shown.isEmpty());
        UserInput::leftClick(window.vstSearch->viewport(), shown.center());
    }

    // Each top-level row as "name: ranking".
    static QStringList rows(const TMainReaderForm &window)
    {
        QStringList shown;
        for (int i = 0; i < window.vstSearch->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = window.vstSearch->topLevelItem(i);
            // The + binds tighter than <<, so each row adds one string, such as "1.Dogs  (3):3".
            // The score in brackets comes from StaticTextRole, since the name cell's text does not
            // hold it.
            shown << row->text(TReaderSearch::NumColumn) + row->text(TReaderSearch::NameColumn) + QStringLiteral("  ")
                    + row->data(TReaderSearch::NameColumn, TSearchResultDelegate::StaticTextRole).toString() + u':'
                    + row->text(TReaderSearch::RankingColumn);
        }
        return shown;
    }
};

} // namespace

TEST_F(ReaderSearch, AnEBookStartedToBuildItsIndexRanksItsNotes)
{
    auto window = startEBook({ TReaderLexicon::BuildParameter });
    EXPECT_TRUE(window->Searching->lexicon.serves());
    EXPECT_TRUE(window->cbShowInstantResults->isEnabled());
    EXPECT_TRUE(window->cbShowInstantResults->isChecked());
    EXPECT_TRUE(window->PanelLogo->toolTip().contains(QStringLiteral("Lexicon Entries: 13")));

    // In the rankings below, the first two factors count cat and dog. The last is the place of the
    // first cat less that of the last dog: words 2 and 7 in Animals, 4 and 3 in Dogs. Birds holds
    // neither word and is left out.
    search(*window, QStringLiteral("cat dog"));
    // Animals |3 x 2 x (2 - 7)| = 30, Dogs |1 x 3 x (4 - 3)| = 3.
    EXPECT_EQ(rows(*window), (QStringList { "1.Animals  (30):30", "2.Dogs  (3):3" }));
    EXPECT_EQ(window->Panel5->Caption(), QStringLiteral("2 results."));
    EXPECT_EQ(window->focusedNode()->item.Id, 5) << "the first row is shown";
    EXPECT_EQ(window->rv->textCursor().selectedText(), QStringLiteral("cat")) << "at the first search word";

    // Clicking "Ranking" again turns the order round; "Name" sorts by name.
    clickColumnHeader(*window, TReaderSearch::RankingColumn);
    // The list starts with the highest ranking on top, so one click puts the lowest first. The
    // numbers belong to the places, not the notes, and are given anew.
    EXPECT_EQ(rows(*window), (QStringList { "1.Dogs  (3):3", "2.Animals  (30):30" }));

    search(*window, QStringLiteral("bird"));
    // The order turned round above still holds for this search. With one word the ranking here is
    // its count times its place: bird is word 1 in Birds, 1 x 1 = 1, and word 6 in Animals, 1 x 6
    // = 6.
    EXPECT_EQ(rows(*window), (QStringList { "1.Birds  (1):1", "2.Animals  (6):6" })) << "note 0 is found";

    // A search that finds nothing new leaves no rows of the one before.
    for (const char *typed : { "cat zebra", "the cat", "a b c d e f g h i j" }) {
        // Every typed word has to occur: zebra is in no note, so cat alone is not enough. "the
        // cat" also gives nothing, although Animals holds both words.
        search(*window, QString::fromLatin1(typed));
        EXPECT_TRUE(rows(*window).isEmpty()) << typed;
        EXPECT_EQ(window->Panel5->Caption(), QStringLiteral("Results"));
    }
}

TEST_F(ReaderSearch, AWordIsFoundWhateverPunctuationEndsIt)
{
    // The first four notes have the whole word beside a colon, question mark, bracket or quotation
    // mark, with a capital or without. The fifth has only longer words that begin with it and must
    // stay out.
    const std::vector<SearchBook::Note> punctuated = {
        { 1, QStringLiteral("Colon"), { QStringLiteral("Word: the first") } },
        { 2, QStringLiteral("Question"), { QStringLiteral("Is it a word?") } },
        { 3, QStringLiteral("Brackets"), { QStringLiteral("A (word) in brackets") } },
        { 4, QStringLiteral("Quotes"), { QStringLiteral("A \"word\" in quotes") } },
        { 5, QStringLiteral("Longer"), { QStringLiteral("Words and wordy things") } },
    };
    for (const bool indexed : { true, false }) {
        SCOPED_TRACE(indexed ? "index" : "scan");
        auto window = startEBook(indexed ? QStringList { TReaderLexicon::BuildParameter } : QStringList {},
            indexed ? "Punctuated Index" : "Punctuated Scan", punctuated);
        // Without this check, a pass whose index failed to build would test the scan twice and
        // could still succeed.
        ASSERT_EQ(window->Searching->lexicon.serves(), indexed);
        UserInput::leftClick(window->NavTabs, window->NavTabs->tabRect(TMainReaderForm::SearchTab).center());
        QApplication::processEvents();
        UserInput::keyClicks(UserInput::focusedIn(*window), QStringLiteral("word"));
        UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_Return);
        window->Searching->waitForScan();
        QStringList found;
        for (int i = 0; i < window->vstSearch->topLevelItemCount(); ++i)
            found << window->vstSearch->topLevelItem(i)
                         ->text(TReaderSearch::NameColumn)
                         .section(QStringLiteral("  ("), 0, 0);
        // The two searches may rank the notes differently, so the names are compared in sorted
        // order.
        found.sort();
        EXPECT_EQ(found, (QStringList { "Brackets", "Colon", "Question", "Quotes" }));
    }
}

TEST_F(ReaderSearch, ABookHandedOverEmptiesTheResultsAndTheirCaption)
{
    auto window = startEBook({});
    search(*window, QStringLiteral("dog"));
    EXPECT_EQ(window->Panel5->Caption(), QStringLiteral("5 results."));
    const QString other = writeFile(QStringLiteral("other.qbe"),
        DataFileFixture::dataFile("4.0", SearchBook::document({ { 3, QStringLiteral("Other"), { "cat" } } })));
    window->HandOver({ other });
    // This is checked right after HandOver, with no events run between: the emptying has to happen
    // within the call itself.
    EXPECT_EQ(window->vstSearch->topLevelItemCount(), 0);
    EXPECT_EQ(window->Panel5->Caption(), QStringLiteral("Results"));
}

TEST_F(ReaderSearch, WithoutAnIndexTheScanFindsItemsAndExcerpts)
{
    auto window = startEBook({});
    EXPECT_FALSE(window->Searching->lexicon.serves());
    EXPECT_FALSE(window->cbShowInstantResults->isEnabled());
    search(*window, QStringLiteral("dog"));
    // In the scan a ranking is the plain number of occurrences, whatever their place. The caption
    // adds them up, 3 + 2 = 5, where the index's caption counted notes.
    EXPECT_EQ(rows(*window), (QStringList { "1.Dogs  (3):3", "2.Animals  (2):2" }));
    EXPECT_EQ(window->Panel5->Caption(), QStringLiteral("5 results."));
    const QTreeWidgetItem *dogs = window->vstSearch->topLevelItem(0);
    // One excerpt row stands for each occurrence. The second starts at the second dog of "dog dog
    // dog cat", hence "...dog dog cat...".
    ASSERT_EQ(dogs->childCount(), 3);
    EXPECT_EQ(dogs->child(1)->text(TReaderSearch::NameColumn), QStringLiteral("...dog dog cat..."));

    // An excerpt row shows its note from the top; an item row steps to the word.
    focusItem(*window, 5);
    // Note 5 is in view now, so landing on note 8 is the excerpt click's doing. The excerpt has no
    // rectangle to click until its parent is expanded.
    window->vstSearch->expandItem(window->vstSearch->topLevelItem(0));
    clickRow(*window, dogs->child(1));
    EXPECT_EQ(window->focusedNode()->item.Id, 8);
    EXPECT_TRUE(window->rv->textCursor().selectedText().isEmpty());
    clickRow(*window, window->vstSearch->topLevelItem(1));
    EXPECT_EQ(window->focusedNode()->item.Id, 5);
    EXPECT_EQ(window->rv->textCursor().selectedText(), QStringLiteral("dog"));
}

TEST_F(ReaderSearch, ANewerScanCancelsTheOneRunning)
{
    auto window = startEBook({});
    type(*window, QStringLiteral("cat"));
    // This search is not waited for: the next one starts while the scan for cat may still be
    // running.
    UserInput::leftClick(window->btnSearch, window->btnSearch->rect().center());
    search(*window, QStringLiteral("watching"));
    // Rows sent late by the cancelled scan would arrive here, and Animals or Dogs in the list
    // would give them away.
    QApplication::processEvents();
    EXPECT_EQ(rows(*window), (QStringList { "1.Birds  (1):1" }));
}

TEST_F(ReaderSearch, TheIndexServesItsOwnBookOnly)
{
    auto window = startEBook({ TReaderLexicon::BuildParameter });
    // Another book that lets its reader search.
    DataFileFixture::Document other = SearchBook::document({ { 3, QStringLiteral("Other"), { "cat" } } });
    other.settings = SampleBook::settings("Other");
    prompts->files.push_back(writeFile(QStringLiteral("other.qbe"), DataFileFixture::dataFile("4.0", other)));
    chooseOpenFromFileMenu(*window);
    EXPECT_FALSE(window->Searching->lexicon.serves());
    search(*window, QStringLiteral("cat"));
    EXPECT_EQ(rows(*window), (QStringList { "1.Other  (1):1" }));
}

TEST_F(ReaderSearch, TypingMarksTheWordsOnThePageAndTheIndexAnswersWhenTheTimerFires)
{
    auto window = startEBook({ TReaderLexicon::BuildParameter });
    focusItem(*window, 5);
    type(*window, QStringLiteral("cat bird"));
    EXPECT_EQ(window->rv->runMarks().words, (QStringList { "CAT", "BIRD" }));
    EXPECT_TRUE(window->SearchTimer->isActive());
    // The list is still empty while the timer runs, and no button is clicked, so the rows that
    // come later are the timer's doing.
    EXPECT_EQ(window->vstSearch->topLevelItemCount(), 0);
    window->grab().save(testOutputPath(QStringLiteral("reader-search-marks.png")));
    // A second after the last key the index answers.
    EXPECT_TRUE(processEventsUntil([&] { return window->vstSearch->topLevelItemCount() > 0; }, 5000));
    // There are three cats and one bird, with the first cat at word 2 and the bird at word 6: 3 x
    // 1 x |2 - 6| = 12. Only Animals holds both words.
    EXPECT_EQ(rows(*window), (QStringList { "1.Animals  (12):12" }));
    window->grab().save(testOutputPath(QStringLiteral("reader-search-results.png")));

    UserInput::leftClick(window->cbHighlightFound, window->cbHighlightFound->rect().center());
    EXPECT_TRUE(window->rv->runMarks().isEmpty());
}

TEST(ReaderSearchMarks, AreDrawnUnderTheRunsInTheirColours)
{
    RichView page;
    page.resize(300, 100);
    page.richDocument().addPlainText(QStringLiteral("a cat sat"));
    // The function gives the place of a word in a run, or -1 where it is absent. The word is
    // already in capitals, so the run is raised too: CAT is found at 2 in A CAT SAT.
    RichRunMarks marks { { QStringLiteral("CAT") }, TReaderSearch::HighlightColors,
        [](const QString &run, const QString &word) { return run.toUpper().indexOf(word); } };
    page.setRunMarks(marks);
    const QImage shown = page.viewport()->grab().toImage();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            red += shown.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_GT(red, 10);
}

TEST_F(ReaderSearch, SearchOnTheCommandLineFillsTheSearchTabAndShowsTheResults)
{
    auto window = startEBook({ QStringLiteral("-search"), QStringLiteral("dog") }, "Zoo Searched");
    // No button is clicked: the parameter itself sets off the search, and the scan may outlast
    // showStarted.
    window->Searching->waitForScan();
    QApplication::processEvents();
    EXPECT_EQ(window->NavTabs->currentIndex(), int(TMainReaderForm::SearchTab));
    EXPECT_EQ(window->cbAdvSearchFor->text(), QStringLiteral("dog"));
    EXPECT_EQ(rows(*window), (QStringList { "1.Dogs  (3):3", "2.Animals  (2):2" }));
    EXPECT_EQ(window->focusedNode()->item.Id, 8) << "the first row is shown";
}
