// How the search result list shows an item row's score after its name: in navy, and in the highlight-text colour
// on the focused row while the list has the keyboard focus.
#include "reader/readersearch.h"
#include "reader/searchresultdelegate.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/samplebook.h"
#include "userinput.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace {

class ReaderSearchScore : public ReaderWindowFixture
{
protected:
    // The words typed into the "&Search" tab's box and the button clicked; the scan search is waited for.
    static void search(TMainReaderForm &window, const QString &typed)
    {
        UserInput::leftClick(window.NavTabs, window.NavTabs->tabRect(TMainReaderForm::SearchTab).center());
        QApplication::processEvents();
        UserInput::keyClicks(UserInput::focusedIn(window), typed);
        UserInput::leftClick(window.btnSearch, window.btnSearch->rect().center());
        window.Searching->waitForScan();
        QApplication::processEvents();
    }

    // The part of the row's "Name" cell after its name, as the screen shows it.
    static QImage afterTheName(TMainReaderForm &window, QTreeWidgetItem *row)
    {
        QTreeWidget &list = *window.vstSearch;
        const QRect cell = list.visualRect(list.indexFromItem(row, TReaderSearch::NameColumn));
        const int nameEnd
            = list.iconSize().width() + list.fontMetrics().horizontalAdvance(row->text(TReaderSearch::NameColumn));
        const QImage shown = list.viewport()->grab().toImage();
        return shown.copy(cell.adjusted(nameEnd + 6, 0, 0, 0));
    }

    static int pixelsLike(const QImage &image, const std::function<bool(QColor)> &like)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += like(image.pixelColor(x, y));
        return count;
    }
    static bool navy(QColor c) { return c.red() < 40 && c.green() < 40 && c.blue() >= 90 && c.blue() <= 170; }
};

} // namespace

TEST_F(ReaderSearchScore, TheScoreIsNavyAndTakesTheHighlightTextColourOnTheFocusedRow)
{
    DataFileFixture::Document book = SearchBook::document({
        { 1, QStringLiteral("Ducks"), { QStringLiteral("duck duck duck duck duck duck duck duck duck duck duck") } },
        { 2, QStringLiteral("Pond"), { QStringLiteral("a duck on the pond") } },
    });
    book.settings = SampleBook::settings("Pond");
    auto window = openBook(book);
    window->resize(720, 480);
    showStarted(*window);
    search(*window, QStringLiteral("duck"));
    QTreeWidget &list = *window->vstSearch;
    ASSERT_EQ(list.topLevelItemCount(), 2);
    QTreeWidgetItem *ducks = list.topLevelItem(0);
    QTreeWidgetItem *pond = list.topLevelItem(1);
    // The score stands beside the name, not in it.
    EXPECT_EQ(ducks->text(TReaderSearch::NameColumn), QStringLiteral("Ducks"));
    EXPECT_EQ(ducks->data(TReaderSearch::NameColumn, TSearchResultDelegate::StaticTextRole).toString(),
        QStringLiteral("(11)"));
    EXPECT_TRUE(ducks->child(0)->data(TReaderSearch::NameColumn, TSearchResultDelegate::StaticTextRole).isNull())
        << "an excerpt row has no score";
    list.resizeColumnToContents(TReaderSearch::NameColumn);
    ASSERT_GE(
        list.columnWidth(TReaderSearch::NameColumn), list.fontMetrics().horizontalAdvance(QStringLiteral("Ducks (11)")))
        << "the column makes room for the score";

    // The keyboard is in the search box: both scores are navy.
    ASSERT_NE(QApplication::focusWidget(), &list);
    EXPECT_GT(pixelsLike(afterTheName(*window, ducks), navy), 0);
    EXPECT_GT(pixelsLike(afterTheName(*window, pond), navy), 0);

    // A click on the second row gives the list the keyboard: that row's score takes the highlight-text colour.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(pond).center());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &list);
    ASSERT_EQ(list.currentItem(), pond);
    const QColor highlightText = list.palette().color(QPalette::Active, QPalette::HighlightedText);
    const QImage focusedScore = afterTheName(*window, pond);
    EXPECT_EQ(pixelsLike(focusedScore, navy), 0);
    EXPECT_GT(pixelsLike(focusedScore, [&](QColor c) { return c == highlightText; }), 0);
    EXPECT_GT(pixelsLike(afterTheName(*window, ducks), navy), 0) << "the other row keeps navy";
}
