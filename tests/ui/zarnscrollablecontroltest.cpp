// The scrollable base of the trees: themed range bars inside the border, the corner panel where both show,
// scrolling through the bars, and a change of theme.
#include "ui/zarnscrollablecontrol.h"
#include "mouseevents.h"
#include "pixelsampling.h"
#include "ui/rangebarscrollbar.h"
#include "ui/themecolors.h"
#include "ui/zarnpanel.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// A tree of 100 rows whose text is wide enough for a horizontal bar when the tree is narrow.
struct TreeBase : ::testing::Test
{
    QStandardItemModel model;
    TzarnScrollableControl tree;

    TreeBase()
    {
        for (int i = 0; i < 100; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("Outline item %1 with a rather long name").arg(i)));
        tree.setModel(&model);
        tree.setHeaderHidden(true);
        tree.header()->setStretchLastSection(false);
        tree.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        tree.resize(400, 200);
        tree.show();
        settle();
    }
    ~TreeBase() override { SetThemeColor(clBtnFace); }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    QScrollBar *vertical() { return tree.verticalScrollBar(); }
    QScrollBar *horizontal() { return tree.horizontalScrollBar(); }
    QRect inTree(QWidget *w) { return QRect(w->mapTo(&tree, QPoint(0, 0)), w->size()); }
};

} // namespace

TEST_F(TreeBase, ScrollsWithRangeBars)
{
    EXPECT_TRUE(qobject_cast<RangeBarScrollBar *>(vertical()));
    EXPECT_TRUE(qobject_cast<RangeBarScrollBar *>(horizontal()));
}

TEST_F(TreeBase, WithOnlyTheVerticalBarItRunsTheFullHeightWithoutACorner)
{
    ASSERT_TRUE(vertical()->isVisible());
    ASSERT_FALSE(horizontal()->isVisible());
    const QRect bar = inTree(vertical());
    const QRect client = tree.contentsRect();
    EXPECT_EQ(bar.top(), client.top());
    EXPECT_EQ(bar.bottom(), client.bottom());
    EXPECT_EQ(bar.right(), client.right());
    EXPECT_FALSE(tree.cornerPanel()->isVisible());
}

TEST_F(TreeBase, WithBothBarsTheCornerShowsTheThemesFaceAndFollowsAChange)
{
    SetThemeColor(rgbColor(160, 180, 200));
    tree.resize(120, 200);
    settle();
    ASSERT_TRUE(horizontal()->isVisible());
    ASSERT_TRUE(tree.cornerPanel()->isVisible());
    const QRect corner = inTree(tree.cornerPanel());
    EXPECT_EQ(corner.left(), inTree(vertical()).left());
    EXPECT_EQ(corner.top(), inTree(horizontal()).top());
    EXPECT_TRUE(pixelIs(tree.grab().toImage(), corner.center(), QColor(160, 180, 200)));
    SetThemeColor(rgbColor(70, 60, 50));
    tree.ApplyThemeColors();
    EXPECT_TRUE(pixelIs(tree.grab().toImage(), corner.center(), QColor(70, 60, 50)));

    // Without the horizontal bar the vertical one reaches the bottom again.
    tree.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    settle();
    EXPECT_EQ(inTree(vertical()).bottom(), tree.contentsRect().bottom());
    EXPECT_FALSE(tree.cornerPanel()->isVisible());
}

TEST_F(TreeBase, DraggingTheBarScrollsTheTreeAndScrollingTheTreeMovesTheBar)
{
    QScrollBar *bar = vertical();
    ASSERT_EQ(bar->value(), 0);
    const QModelIndex target = model.index(60, 0);
    tree.scrollTo(target, QAbstractItemView::PositionAtTop);
    settle();
    EXPECT_GT(bar->value(), 0);
    const int scrolled = bar->value();
    EXPECT_EQ(tree.indexAt(QPoint(5, 2)), target);

    // A press on the track below the handle pages the tree down by one window.
    auto *rangeBar = static_cast<RangeBarScrollBar *>(bar);
    const QPoint nearBottom(bar->width() / 2, bar->height() - RangeBarScrollBar::Thickness - 2);
    pressAt(*rangeBar, nearBottom);
    releaseAt(*rangeBar, nearBottom);
    settle();
    EXPECT_GT(bar->value(), scrolled);
    EXPECT_NE(tree.indexAt(QPoint(5, 2)), target);
}
