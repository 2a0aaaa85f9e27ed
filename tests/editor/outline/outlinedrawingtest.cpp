// The window's outline as it draws its rows: the lock mark of a protected item, the bold focused item among
// several selected ones, the header, and the colour of a notebook's child count.
#include "editor/board/notebookpage.h"
#include "editor/outline/outlinemodel.h"
#include "editor/outline/outlinetreeview.h"
#include "editortesthelpers.h"
#include "pagecontent/board/mindscape.h"
#include "windowdriving.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>

namespace {

class OutlineDrawingTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("drawn.qbx"), EditorFixture::everyKind()));
        QApplication::setActiveWindow(window.get());
    }

    TOutlineTreeView &tree() const { return *window->vst(); }

    // The name cell of the item as the tree draws it now.
    QImage nameCell(const char *name) const
    {
        QCoreApplication::processEvents();
        const QRect cell = tree().visualRect(window->outlineModel().indexOf(node(QString::fromLatin1(name))));
        return tree().viewport()->grab(cell).toImage();
    }

    // The pixels of the cell that differ from its background (its right-most column, past the text).
    static int inkOf(const QImage &cell)
    {
        int ink = 0;
        for (int y = 0; y < cell.height(); ++y) {
            const QRgb background = cell.pixel(cell.width() - 1, y);
            for (int x = 0; x < cell.width(); ++x)
                ink += cell.pixel(x, y) != background ? 1 : 0;
        }
        return ink;
    }
};

TEST_F(OutlineDrawingTest, AProtectedItemShowsTheLockMarkAtTheTopLeftOfItsNameCell)
{
    window->settings().AskPassOnlyOnce = false;
    clickItemRow(QStringLiteral("Beta"));
    const QImage open = nameCell("Alpha");
    clickItemRow(QStringLiteral("Alpha"));
    prompts.newPasswords = { QStringLiteral("key") };
    window->updateActions();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaSetDocumentPassword"))));
    clickItemRow(QStringLiteral("Beta"));
    const QImage locked = nameCell("Alpha");
    ASSERT_EQ(open.size(), locked.size());
    const QRect corner(0, 0, 6, 6);
    EXPECT_NE(open.copy(corner), locked.copy(corner)) << "the lock mark at the cell's top-left";
    const QRect text(locked.width() / 2, 0, locked.width() / 2, locked.height());
    EXPECT_EQ(open.copy(text), locked.copy(text)) << "the rest of the row is drawn as before";
}

TEST_F(OutlineDrawingTest, TheFocusedItemIsDrawnBoldWhileSeveralItemsAreSelected)
{
    clickItemRow(QStringLiteral("Alpha"));
    const QModelIndex sketch = window->outlineModel().indexOf(node(QStringLiteral("Sketch")));
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::ControlModifier, tree().visualRect(sketch).center());
    ASSERT_EQ(tree().selectionModel()->selectedRows().size(), 2);
    ASSERT_EQ(tree().focusedNode(), node(QStringLiteral("Sketch")));
    const int amongSeveral = inkOf(nameCell("Sketch"));
    // Chosen alone with a click: the only selected item is drawn in the normal weight.
    clickItemRow(QStringLiteral("Beta"));
    clickItemRow(QStringLiteral("Sketch"));
    ASSERT_EQ(tree().selectionModel()->selectedRows().size(), 1);
    EXPECT_GT(amongSeveral, inkOf(nameCell("Sketch"))) << "bold text covers more of the cell";
}

// The header above the rows: 19 pixels high in Verdana 8, the eight column titles in order, "Name" 150 wide, the
// sizes right-aligned.
TEST_F(OutlineDrawingTest, TheHeaderShowsTheEightColumnTitlesAtItsHeight)
{
    QHeaderView &header = *tree().header();
    ASSERT_TRUE(header.isVisible());
    EXPECT_EQ(header.height(), 19);
    EXPECT_EQ(header.font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(header.font().pointSize(), 8);
    QStringList titles;
    for (int visual = 0; visual < header.count(); ++visual)
        titles << window->outlineModel().headerData(header.logicalIndex(visual), Qt::Horizontal).toString();
    EXPECT_EQ(titles,
        (QStringList { "Name", "Created on", "Size", "Custom Date", "Author", "Keywords", "Flag Marker", "Comments" }));
    EXPECT_EQ(header.sectionSize(header.logicalIndex(0)), 150);
    const QModelIndex size = window->outlineModel().index(0, 2);
    EXPECT_TRUE(Qt::Alignment(size.data(Qt::TextAlignmentRole).toInt()).testFlag(Qt::AlignRight));
}

} // namespace

// A notebook's child count after its name is navy, and takes the highlight-text colour on the focused row while the
// outline has the keys, where navy would not show on the highlight.
TEST_F(OutlineDrawingTest, TheChildCountIsNavyUnlessItsRowIsFocusedInTheFocusedOutline)
{
    const auto navyPixels = [](const QImage &cell) {
        int navy = 0;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x) {
                const QColor pixel = cell.pixelColor(x, y);
                navy += pixel.red() < 40 && pixel.green() < 40 && pixel.blue() > 90 && pixel.blue() < 170 ? 1 : 0;
            }
        return navy;
    };
    clickItemRow(QStringLiteral("Notebook"));
    ASSERT_EQ(QApplication::focusWidget(), &tree());
    const int focused = navyPixels(nameCell("Notebook"));
    clickItemRow(QStringLiteral("Beta"));
    const int elsewhere = navyPixels(nameCell("Notebook"));
    EXPECT_GT(elsewhere, focused + 10) << "the count \"(5)\" in navy once the row is no longer focused";
}

// With the keys in the page, the selected notebook's row keeps its selection colour behind its name, and its count
// is drawn in the selection's text colour there too: navy on that colour could not be read.
TEST_F(OutlineDrawingTest, TheChildCountOfTheSelectedRowTakesTheSelectionsTextColourAlsoWithoutTheKeys)
{
    clickItemRow(QStringLiteral("Notebook"));
    QWidget &board = window->boardPage()->mm();
    QTest::mouseClick(&board, Qt::LeftButton, {}, QPoint(board.width() - 5, board.height() - 5));
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), &tree());
    const QModelIndex notebook = window->outlineModel().indexOf(node(QStringLiteral("Notebook")));
    ASSERT_TRUE(tree().selectionModel()->isRowSelected(notebook.row(), notebook.parent()));
    const QImage cell = nameCell("Notebook");
    const QColor selectionText = tree().palette().color(QPalette::Inactive, QPalette::HighlightedText);
    const QColor navy(0, 0, 0x80);
    // Text is drawn smoothed: its pixels lie near its colour, seldom on it.
    const auto near = [](const QColor &pixel, const QColor &colour) {
        return std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
            + std::abs(pixel.blue() - colour.blue())
            < 60;
    };
    int selectionTextPixels = 0;
    int navyPixels = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = cell.width() / 2; x < cell.width(); ++x) {
            selectionTextPixels += near(cell.pixelColor(x, y), selectionText);
            navyPixels += near(cell.pixelColor(x, y), navy);
        }
    EXPECT_GT(selectionTextPixels, 10) << "the count \"(5)\" in the selection's text colour";
    EXPECT_EQ(navyPixels, 0);
}
