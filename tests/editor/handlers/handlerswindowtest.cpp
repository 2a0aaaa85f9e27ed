// The window's smaller handlers: the help command, the toolbars' "Hide this toolbar" and the "Show Toolbars..."
// list of the View menu, and the font-name box's entries.
#include "../editortesthelpers.h"
#include "editor/format/fontboxes.h"
#include "editor/format/fontnamedelegate.h"
#include "editor/window/windowframe.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QStyleOptionViewItem>
#include <QToolBar>

namespace {

class HandlersWindow : public EditorWindowTest
{
protected:
    QMenu *showToolbarsMenu() const
    {
        return window->frame().menu(QStringLiteral("&View"))->findChild<QMenu *>(QStringLiteral("sbmiShowToolbars"));
    }
    QStringList itemTexts(const QMenu &menu) const
    {
        QStringList texts;
        for (const QAction *item : menu.actions())
            texts.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    }
};

TEST_F(HandlersWindow, HelpOpensTheHelpFileAtItsFirstPageOnF1)
{
    showWindow();
    QAction *help = window->action(QStringLiteral("qbaHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    trigger("qbaHelp");
    EXPECT_EQ(prompts.helpTopics, std::vector<QString>({ QString() }));
}

TEST_F(HandlersWindow, ShowToolbarsListsTheToolbarsTheUserShowsAndHides)
{
    showWindow();
    QMenu *menu = showToolbarsMenu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    const QStringList withAutoHide = itemTexts(*menu);
    EXPECT_EQ(withAutoHide.first(), QStringLiteral("Auto Hide Toolbars"));
    EXPECT_EQ(withAutoHide.last(), QStringLiteral("Cancel"));
    EXPECT_TRUE(withAutoHide.contains(QStringLiteral("Main")));
    EXPECT_FALSE(withAutoHide.contains(QStringLiteral("Table Tools")));
    window->settings().AutoHideToolbars = false;
    emit menu->aboutToShow();
    EXPECT_TRUE(itemTexts(*menu).contains(QStringLiteral("Table Tools")));
}

TEST_F(HandlersWindow, HidingAContextToolbarUnderAutoHideAsksFirst)
{
    showWindow();
    QToolBar *table = window->frame().toolBar(QStringLiteral("tbTable"));
    table->show();
    QMenu menu;
    window->frame().fillToolBarMenu(menu, *table);
    QAction *hide = menu.actions().last();
    ASSERT_EQ(hide->text(), QStringLiteral("Hide this toolbar"));
    prompts.answers = { mrNo };
    hide->trigger();
    EXPECT_FALSE(table->isHidden());
    EXPECT_TRUE(window->settings().AutoHideToolbars);
    prompts.answers = { mrYes };
    hide->trigger();
    EXPECT_TRUE(table->isHidden());
    EXPECT_FALSE(window->settings().AutoHideToolbars);
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaAutoHideToolbars"))->isChecked());
}

TEST_F(HandlersWindow, FontNamesAreDrawnInTheirOwnFaceOneAndAHalfLinesHigh)
{
    showWindow();
    QComboBox &names = window->fontBoxes().lstFonts();
    window->fontBoxes().fillFontNames();
    ASSERT_GT(names.count(), 0);
    auto *delegate = qobject_cast<TFontNameDelegate *>(names.view()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    option.font = names.font();
    const QModelIndex entry = names.model()->index(0, 0);
    EXPECT_EQ(delegate->sizeHint(option, entry).height(), QFontMetrics(names.font()).height() * 3 / 2);
}

} // namespace
