// The contents tree shows each item in its own font, colours and icon, and focuses a node collapsed by the user.
#include "readerwindowfixture.h"

#include <QFont>
#include <QFontMetrics>
#include <QStackedWidget>

namespace fx = DataFileFixture;

namespace {

class ContentsTree : public ReaderWindowFixture
{
protected:
    // Notebook 10 holding notes 11 (underlined, struck out, red, on a coloured row) and 12 (no colour of its own);
    // notebook 20 without children; note 30 at the top level.
    static fx::Document outline()
    {
        fx::Document document;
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
        styled.fontColor = 0x000000FF;
        styled.backColor = 0x00CCFFCC;
        fx::Item plain = styled;
        plain.id = 12;
        plain.name = QStringLiteral("Plain");
        plain.underline = plain.strikeOut = 0;
        plain.fontSize = 0;
        plain.fontColor = 0x1FFFFFFF;
        plain.backColor = 150;
        fx::Item empty = notebook;
        empty.id = 20;
        empty.name = QStringLiteral("Empty");
        fx::Item loose = plain;
        loose.depth = 0;
        loose.id = 30;
        loose.name = QStringLiteral("Loose");
        document.items = { notebook, styled, plain, empty, loose };
        return document;
    }
    QModelIndex indexOfId(TMainReaderForm &window, int32_t id)
    {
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
    for (int32_t id : { 11, 12 }) {
        const QModelIndex index = indexOfId(*window, id);
        const QFont font = index.data(Qt::FontRole).value<QFont>();
        const int expected = std::max(18, QFontMetrics(font).boundingRect(QStringLiteral("Wy")).height() + 4);
        EXPECT_EQ(index.data(Qt::SizeHintRole).toSize().height(), expected) << id;
    }
}

TEST_F(ContentsTree, AnExpandedNotebookWithChildrenShowsItsOpenIcon)
{
    auto window = openBook(outline());
    TContentsModel &model = window->contentsModel();
    const QModelIndex trips = indexOfId(*window, 10);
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
    ASSERT_EQ(window->focusedNode()->item.Id, 30);
    window->vst->collapse(indexOfId(*window, 10));
    EXPECT_EQ(window->focusedNode()->item.Id, 10);
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelNotebook) << "the collapsed notebook is shown";
}
