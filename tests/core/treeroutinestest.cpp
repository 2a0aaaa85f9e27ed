// The tree routines over a small tree whose rows carry item ids.
#include "core/utils/treeroutines.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

constexpr int KeyRole = Qt::UserRole + 1;

// A tree model that can move rows, as the programs' tree models do.
class MovableTree : public QStandardItemModel
{
public:
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
        int destinationChild) override
    {
        QStandardItem *from = sourceParent.isValid() ? itemFromIndex(sourceParent) : invisibleRootItem();
        QStandardItem *to = destinationParent.isValid() ? itemFromIndex(destinationParent) : invisibleRootItem();
        if (count != 1 || !from || !to)
            return false;
        if (from == to && destinationChild > sourceRow)
            --destinationChild;
        const QList<QStandardItem *> row = from->takeRow(sourceRow);
        to->insertRow(destinationChild, row);
        return true;
    }
};

QStandardItem *node(int key)
{
    auto *item = new QStandardItem(QString::number(key));
    item->setData(key, KeyRole);
    return item;
}

// 1 (3 (5), 4), 2, 6
void fill(QStandardItemModel &model)
{
    QStandardItem *one = node(1);
    QStandardItem *three = node(3);
    three->appendRow(node(5));
    one->appendRow(three);
    one->appendRow(node(4));
    model.appendRow(one);
    model.appendRow(node(2));
    model.appendRow(node(6));
}

// The keys of the tree in order, with children in brackets.
QString shape(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const QString children = shape(model, index);
        rows << index.data(KeyRole).toString() + (children.isEmpty() ? QString() : '(' + children + ')');
    }
    return rows.join(u' ');
}

} // namespace

TEST(TreeRoutines, FindsRowsByKeyAndWritesTheirPaths)
{
    MovableTree model;
    fill(model);
    const QModelIndex five = FindNodeByKey(model, 5, KeyRole);
    ASSERT_TRUE(five.isValid());
    EXPECT_EQ(five.data(KeyRole).toInt(), 5);
    EXPECT_FALSE(FindNodeByKey(model, 9, KeyRole).isValid());
    EXPECT_FALSE(FindNodeByKey(model, -1, KeyRole).isValid());
    EXPECT_EQ(NodePathIds(five, KeyRole), QStringLiteral("|0||1||3||5|"));
    EXPECT_EQ(NodePathIds(FindNodeByKey(model, 2, KeyRole), KeyRole), QStringLiteral("|0||2|"));
}

TEST(TreeRoutines, SelectingAndExpandingByKey)
{
    MovableTree model;
    fill(model);
    QTreeView view;
    view.setModel(&model);
    EXPECT_TRUE(SelectNodeByKey(view, 5, KeyRole));
    EXPECT_EQ(view.currentIndex().data(KeyRole).toInt(), 5);
    EXPECT_TRUE(view.isExpanded(FindNodeByKey(model, 3, KeyRole)));
    EXPECT_FALSE(SelectNodeByKey(view, 9, KeyRole));

    view.collapseAll();
    ExpandNodesByPath(view, QStringLiteral("|0||1||3|"), KeyRole);
    EXPECT_TRUE(view.isExpanded(FindNodeByKey(model, 1, KeyRole)));
    EXPECT_FALSE(view.isExpanded(FindNodeByKey(model, 3, KeyRole)));
}

TEST(TreeRoutines, MovesIndentsAndOutdentsWithinTheTree)
{
    MovableTree model;
    fill(model);
    const auto at = [&](int key) { return FindNodeByKey(model, key, KeyRole); };
    EXPECT_FALSE(MoveNodeUpDown(model, at(1), true));
    EXPECT_TRUE(MoveNodeUpDown(model, at(2), true));
    EXPECT_EQ(shape(model), QStringLiteral("2 1(3(5) 4) 6"));
    EXPECT_TRUE(MoveNodeUpDown(model, at(2), false));
    EXPECT_EQ(shape(model), QStringLiteral("1(3(5) 4) 2 6"));
    EXPECT_FALSE(MoveNodeUpDown(model, at(6), false));

    EXPECT_TRUE(IndentOutdentNode(model, at(2), true));
    EXPECT_EQ(shape(model), QStringLiteral("1(3(5) 4 2) 6"));
    EXPECT_TRUE(IndentOutdentNode(model, at(5), false));
    EXPECT_EQ(shape(model), QStringLiteral("1(3 5 4 2) 6"));
    EXPECT_FALSE(IndentOutdentNode(model, at(1), true));
    EXPECT_FALSE(IndentOutdentNode(model, at(6), false));
}

TEST(TreeRoutines, TheFocusAfterDeletingTheSelectedRows)
{
    MovableTree model;
    fill(model);
    QItemSelectionModel selection(&model);
    const auto select = [&](std::initializer_list<int> keys) {
        selection.clearSelection();
        for (int key : keys)
            selection.select(
                FindNodeByKey(model, key, KeyRole), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    EXPECT_FALSE(FindFirstUnselectedTopNode(selection).isValid());
    select({ 1 });
    EXPECT_EQ(FindFirstUnselectedTopNode(selection).data(KeyRole).toInt(), 2);
    select({ 2, 6 });
    EXPECT_EQ(FindFirstUnselectedTopNode(selection).data(KeyRole).toInt(), 1);
    // A first selected row below the top level leaves the focus to the last top-level row.
    select({ 5 });
    EXPECT_EQ(FindFirstUnselectedTopNode(selection).data(KeyRole).toInt(), 6);
    select({ 6 });
    EXPECT_EQ(FindFirstUnselectedTopNode(selection).data(KeyRole).toInt(), 2);
    select({ 1, 2, 6 });
    EXPECT_FALSE(FindFirstUnselectedTopNode(selection).isValid());
}
