// The contents tree shows each item in its own font, colours and icon, and focuses a node collapsed by the user;
// the navigator's tabs.
#include "readerwindowfixture.h"
#include "support/samplebook.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeView>
#include <QTreeWidget>

namespace fx = DataFileFixture;

namespace {

// Builds a small outline in memory, opens it in a reader window and checks the contents tree both
// through the model's roles and through pixels grabbed from the screen. The tests that only ask
// the model use openBook(outline()), while those that click or grab use shownOutline(), which also
// lays the window out and shows it. indexOfId() links the two sides by turning an item's id into
// the model index that the tree and the roles are asked with.
class ContentsTree : public ReaderWindowFixture
{
protected:
    // Notebook 10 holding notes 11 (underlined, struck out, red, on a coloured row) and 12 (no colour of its own);
    // notebook 20 without children; note 30 at the top level.
    static fx::Document outline()
    {
        fx::Document document;
        // The focus starts on the loose note, outside both notebooks, so that a collapse of
        // notebook 10 has to move it.
        document.focusedId = 30;
        fx::Item notebook;
        notebook.id = 10;
        notebook.kind = 0;
        notebook.imageIndex = 0;
        notebook.expanded = 1;
        notebook.name = QStringLiteral("Trips");
        fx::Item styled;
        styled.depth = 1;
        styled.id = 11;
        styled.name = QStringLiteral("Styled");
        styled.underline = 1;
        styled.strikeOut = 1;
        styled.fontSize = 14;
        // The lowest byte is red: 0x000000FF must come out as QColor(255, 0, 0). The row colour
        // below reads the same in either byte order, so only this value would show a swap of red
        // and blue.
        styled.fontColor = 0x000000FF;
        styled.backColor = 0x00CCFFCC;
        // The copy keeps depth 1, which puts this note in the same notebook. Each property that
        // must differ from the styled note has to be reset below.
        fx::Item plain = styled;
        plain.id = 12;
        plain.name = QStringLiteral("Plain");
        plain.underline = plain.strikeOut = 0;
        // Size 0 makes the item fall back to the tree's own font size.
        plain.fontSize = 0;
        plain.fontColor = 0x1FFFFFFF;
        plain.backColor = 150;
        // The copy keeps expanded = 1, so this notebook is marked as open although it has nothing
        // to show.
        fx::Item empty = notebook;
        empty.id = 20;
        empty.name = QStringLiteral("Empty");
        fx::Item loose = plain;
        // Depth 0 takes the note out of the notebook, since the copied value would make it a child
        // of the item before it.
        loose.depth = 0;
        loose.id = 30;
        loose.name = QStringLiteral("Loose");
        // The order matters: the items at depth 1 belong to the notebook that precedes them in the
        // list.
        document.items = { notebook, styled, plain, empty, loose };
        return document;
    }
    // The outline's window on the screen; its settings open the navigator and show the "&Search" tab.
    std::unique_ptr<TMainReaderForm> shownOutline()
    {
        fx::Document book = outline();
        // The settings go into the document before it is opened, because the window takes its
        // start-up layout from the book.
        book.settings = SampleBook::settings("Trips");
        auto window = openBook(book);
        window->resize(700, 500);
        showStarted(*window);
        return window;
    }
    QModelIndex indexOfId(TMainReaderForm &window, int32_t id)
    {
        // Stays null when no item has the id, and indexOf() is then called with null, so callers
        // pass ids that outline() defines. The pointer refers to a node inside the window's own
        // document and is used only while that window lives.
        const TOutlineNode *found = nullptr;
        window.Book.document.root().forEachDescendant([&](const TOutlineNode &node, int32_t) {
            if (node.item.Id == id)
                found = &node;
        });
        return window.contentsModel().indexOf(found);
    }
};

} // namespace

TEST_F(ContentsTree, ItemsShowInTheirOwnFontAndColours)
{
    auto window = openBook(outline());
    const QModelIndex styled = indexOfId(*window, 11);
    const QFont font = styled.data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_EQ(styled.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(styled.data(Qt::BackgroundRole).value<QColor>(), QColor(0xCC, 0xFF, 0xCC));

    const QModelIndex plain = indexOfId(*window, 12);
    EXPECT_FALSE(plain.data(Qt::ForegroundRole).isValid()) << "no colour of its own: the tree's colour";
    EXPECT_FALSE(plain.data(Qt::BackgroundRole).isValid()) << "a BackColor of 200 or less colours no row";
    EXPECT_EQ(plain.data(Qt::FontRole).value<QFont>().pointSize(), window->vst->font().pointSize());
}

TEST_F(ContentsTree, RowsAreAsHighAsTheirFontAndAtLeast18)
{
    auto window = openBook(outline());
    // Note 11 brings its own 14 point font and note 12 the tree's font, so both sources of the
    // height are covered.
    for (int32_t id : { 11, 12 }) {
        const QModelIndex index = indexOfId(*window, id);
        const QFont font = index.data(Qt::FontRole).value<QFont>();
        // Four pixels are added to the height of the text before the minimum applies: a text 12
        // high gives 16 and so a row of 18, one 20 high gives a row of 24.
        const int expected = std::max(18, QFontMetrics(font).boundingRect(QStringLiteral("Wy")).height() + 4);
        EXPECT_EQ(index.data(Qt::SizeHintRole).toSize().height(), expected) << id;
    }
}

TEST_F(ContentsTree, AnExpandedNotebookWithChildrenShowsItsOpenIcon)
{
    auto window = openBook(outline());
    TContentsModel &model = window->contentsModel();
    const QModelIndex trips = indexOfId(*window, 10);
    // The open icon lies 8 places after the item's own image index, here 0, and is used only while
    // the node is expanded and has children.
    EXPECT_EQ(model.iconOf(*model.nodeOf(trips)), 0 + 8);
    window->vst->collapse(trips);
    EXPECT_EQ(model.iconOf(*model.nodeOf(trips)), 0);
    const QModelIndex empty = indexOfId(*window, 20);
    window->vst->expand(empty);
    EXPECT_EQ(model.iconOf(*model.nodeOf(empty)), 0) << "no children: the normal icon";
}

TEST_F(ContentsTree, CollapsingAnotherNodeFocusesIt)
{
    auto window = openBook(outline());
    // Without this start the test would prove nothing, as the focus could have been on the
    // notebook already.
    ASSERT_EQ(window->focusedNode()->item.Id, 30);
    window->vst->collapse(indexOfId(*window, 10));
    EXPECT_EQ(window->focusedNode()->item.Id, 10);
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelNotebook) << "the collapsed notebook is shown";
}

namespace {

// The share of the pixels of a rectangle of the picture that have the colour.
double shareOf(const QImage &picture, const QRect &area, QColor colour)
{
    // Only exact matches count. The smoothed edges of letters have mixed colours and are left out,
    // which is why the tests ask just for more than 0 of a text colour.
    int count = 0;
    // QRect's bottom() and right() are the last pixels inside it, so both loops include them. The
    // rectangle must lie within the picture and must not be empty, as its area is the divisor
    // below.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += picture.pixelColor(x, y) == colour;
    return double(count) / double(area.width() * area.height());
}

} // namespace

TEST_F(ContentsTree, RowsShowOnTheScreenInTheirItemsColoursAndHeight)
{
    auto window = shownOutline();
    QTreeView &tree = *window->vst;
    // The viewport is grabbed, not the whole tree, because visualRect() answers in viewport
    // coordinates and its rectangles can then be used on the picture directly.
    const QImage shown = tree.viewport()->grab().toImage();
    const QModelIndex styled = indexOfId(*window, 11);
    const QModelIndex plain = indexOfId(*window, 12);
    const QRect styledRow = tree.visualRect(styled);
    const QRect plainRow = tree.visualRect(plain);
    EXPECT_EQ(styledRow.height(), styled.data(Qt::SizeHintRole).toSize().height());
    // A share of 0.3 leaves room for the text and the icon, which cover part of the row's
    // background.
    EXPECT_GT(shareOf(shown, styledRow, QColor(0xCC, 0xFF, 0xCC)), 0.3) << "the row's own background";
    EXPECT_GT(shareOf(shown, styledRow, Qt::red), 0.0) << "the text in the item's colour";
    EXPECT_EQ(shareOf(shown, plainRow, QColor(0xCC, 0xFF, 0xCC)), 0.0);
    EXPECT_EQ(shareOf(shown, plainRow, Qt::red), 0.0);
}

TEST_F(ContentsTree, ACollapseWithTheMouseShowsTheNotebookAndItsClosedIcon)
{
    auto window = shownOutline();
    QTreeView &tree = *window->vst;
    const QModelIndex trips = indexOfId(*window, 10);
    ASSERT_TRUE(tree.isExpanded(trips));
    // The rectangle starts right of the indentation, so half an indentation to its left is the
    // middle of the branch mark: with an indentation of 20, the click lands 10 pixels left of the
    // row. It stays valid through the test, as the notebook is the first row and does not move
    // when its children disappear.
    const QRect row = tree.visualRect(trips);
    // A click on the branch mark left of the row.
    const auto clickBranch
        = [&] { UserInput::leftClick(tree.viewport(), QPoint(row.left() - tree.indentation() / 2, row.center().y())); };
    clickBranch();
    QApplication::processEvents();
    EXPECT_FALSE(tree.isExpanded(trips));
    EXPECT_EQ(window->focusedNode()->item.Id, 10) << "the collapsed notebook is focused";
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelNotebook);

    // The focused row opened and closed again: only its icon changes.
    clickBranch();
    ASSERT_TRUE(tree.isExpanded(trips));
    // The picture covers the row's rectangle only. The branch mark, which also changes, lies
    // outside it and cannot make the two pictures differ.
    const QImage open = tree.viewport()->grab(row).toImage();
    clickBranch();
    ASSERT_FALSE(tree.isExpanded(trips));
    EXPECT_NE(tree.viewport()->grab(row).toImage(), open) << "the closed notebook's icon";
}

TEST_F(ContentsTree, EachNavigatorTabClickedShowsItsListAndGivesItTheKeys)
{
    auto window = shownOutline();
    // The window starts on the search tab, so with this order each click changes the tab. Search
    // is the one case where the shown widget and the one with the keyboard focus differ: the panel
    // appears, but typing goes to its search field.
    const struct
    {
        TMainReaderForm::NavigatorTab tab;
        QWidget *shown;
        QWidget *keys;
    } cases[] = {
        { TMainReaderForm::BookmarksTab, window->vstBookmarks, window->vstBookmarks },
        { TMainReaderForm::SearchTab, window->searchpanel, window->cbAdvSearchFor },
        { TMainReaderForm::ContentsTab, window->vst, window->vst },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(window->NavTabs->tabText(c.tab).toStdString());
        UserInput::leftClick(window->NavTabs, window->NavTabs->tabRect(c.tab).center());
        QApplication::processEvents();
        EXPECT_EQ(window->NavTabs->currentIndex(), int(c.tab));
        EXPECT_TRUE(c.shown->isVisible());
        // The tree must also be hidden on the other two tabs, not merely lose the focus.
        EXPECT_EQ(window->vst->isVisible(), c.tab == TMainReaderForm::ContentsTab);
        EXPECT_EQ(QApplication::focusWidget(), c.keys);
    }
}
