// The "Outline Header Columns" submenu: one item per column after the first, captioned by title or hint, checked
// while shown, switching the column.
#include "editor/outline/outlinecolumnsmenu.h"

#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

TEST(OutlineColumnsMenu, ListsTheColumnsAfterTheFirstAndSwitchesThem)
{
    QStandardItemModel model(1, 4);
    model.setHorizontalHeaderLabels(
        { QStringLiteral("Name"), QStringLiteral("Modified"), QString(), QStringLiteral("Size") });
    model.setHeaderData(2, Qt::Horizontal, QStringLiteral("Flag marker"), Qt::ToolTipRole);
    QTreeView view;
    view.setModel(&model);
    view.header()->setSectionHidden(3, true);
    QMenu menu;
    FillOutlineColumnsMenu(menu, *view.header());

    const QList<QAction *> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    const struct
    {
        const char *caption;
        bool checked;
        int column;
    } expected[] = { { "Modified", true, 1 }, { "Flag marker", true, 2 }, { "Size", false, 3 } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->text(), QLatin1String(expected[i].caption));
        EXPECT_EQ(items[i]->isChecked(), expected[i].checked);
        EXPECT_EQ(items[i]->data().toInt(), expected[i].column);
    }

    items[0]->trigger();
    items[2]->trigger();
    EXPECT_TRUE(view.header()->isSectionHidden(1));
    EXPECT_FALSE(view.header()->isSectionHidden(3));

    // Rebuilt when it opens again, it shows the new states and no items twice.
    FillOutlineColumnsMenu(menu, *view.header());
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_FALSE(menu.actions()[0]->isChecked());
    EXPECT_TRUE(menu.actions()[2]->isChecked());
}
