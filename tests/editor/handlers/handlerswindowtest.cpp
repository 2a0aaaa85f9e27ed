// The window's smaller handlers: the help command, the toolbars' "Hide this toolbar" and the "Show Toolbars..."
// list of the View menu, and the font-name box's entries.
#include "../editortesthelpers.h"
#include "../windowdriving.h"
#include "editor/format/fontboxes.h"
#include "editor/format/fontnamedelegate.h"
#include "editor/window/windowframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolBar>
#include <deque>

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

// The View menu opened with a click on its title, "Show Toolbars..." reached with the arrow keys and opened with
// Right: the entries it shows then, before Escape closes both menus.
QStringList shownToolbarsList(QMainWindow &window)
{
    QStringList entries;
    QMenuBar *bar = window.menuBar();
    QAction *title = WindowDriving::entryCaptioned(bar->actions(), QStringLiteral("View"));
    if (!title || !title->menu()) {
        ADD_FAILURE() << "no View menu";
        return entries;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu *view = title->menu();
    EXPECT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000));
    QAction *showToolbars = WindowDriving::entryCaptioned(view->actions(), QStringLiteral("Show Toolbars..."));
    for (int press = 0; showToolbars && press <= view->actions().size() && view->activeAction() != showToolbars;
         ++press)
        QTest::keyClick(view, Qt::Key_Down);
    if (!showToolbars || view->activeAction() != showToolbars) {
        ADD_FAILURE() << "the keys do not reach Show Toolbars...";
        view->close();
        return entries;
    }
    QTest::keyClick(view, Qt::Key_Right);
    QMenu *list = showToolbars->menu();
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
    for (const QAction *entry : list->actions())
        entries << (entry->isSeparator() ? QStringLiteral("-")
                                         : entry->text() + (entry->isChecked() ? QStringLiteral(" [x]") : QString()));
    QTest::keyClick(list, Qt::Key_Escape);
    QTest::keyClick(view, Qt::Key_Escape);
    return entries;
}

TEST_F(HandlersWindow, ShowToolbarsOpenedFromTheViewMenuListsTheToolbarsAndSwitchesThem)
{
    showWindow();
    window->activateWindow();
    QToolBar *main = window->frame().toolBar(QStringLiteral("tbMain"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible());
    const QString mainTitle = main->windowTitle();

    // Under Auto-Hide the toolbars that follow the shown item are not offered.
    const QStringList withAutoHide = shownToolbarsList(*window);
    ASSERT_FALSE(withAutoHide.isEmpty());
    EXPECT_EQ(withAutoHide.first(), QStringLiteral("Auto Hide Toolbars [x]"));
    EXPECT_EQ(withAutoHide.mid(withAutoHide.size() - 2), (QStringList { "-", "Cancel" }));
    EXPECT_TRUE(withAutoHide.contains(mainTitle + QStringLiteral(" [x]")));
    EXPECT_FALSE(withAutoHide.filter(QStringLiteral("Table Tools")).size());

    // Choosing a toolbar's entry hides it; the list then shows it unchecked, and choosing it again shows it.
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("View"), QStringLiteral("Show Toolbars..."),
        mainTitle }));
    EXPECT_TRUE(main->isHidden());
    EXPECT_TRUE(shownToolbarsList(*window).contains(mainTitle));
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("View"), QStringLiteral("Show Toolbars..."),
        mainTitle }));
    EXPECT_TRUE(main->isVisible());

    // "Auto Hide Toolbars" chosen in the list switches the setting off; then every toolbar is offered.
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("View"), QStringLiteral("Show Toolbars..."),
        QStringLiteral("Auto Hide Toolbars") }));
    EXPECT_FALSE(window->settings().AutoHideToolbars);
    const QStringList withoutAutoHide = shownToolbarsList(*window);
    EXPECT_EQ(withoutAutoHide.value(0), QStringLiteral("Auto Hide Toolbars"));
    EXPECT_EQ(withoutAutoHide.filter(QStringLiteral("Table Tools")).size(), 1);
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

// Drags the toolbar by its handle far out of the window, so that it floats.
void dragOut(QToolBar &toolBar)
{
    QStyleOptionToolBar option;
    option.initFrom(&toolBar);
    option.features = QStyleOptionToolBar::Movable;
    option.state |= QStyle::State_Horizontal;
    const QPoint handle = toolBar.style()->subElementRect(QStyle::SE_ToolBarHandle, &option, &toolBar).center();
    const QPoint start = toolBar.mapToGlobal(handle);
    const QPoint end = toolBar.window()->geometry().bottomRight() + QPoint(200, 200);
    QTest::mousePress(&toolBar, Qt::LeftButton, {}, handle);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&toolBar, toolBar.mapFromGlobal(start + (end - start) * step / 10));
    QTest::mouseRelease(&toolBar, Qt::LeftButton, {}, toolBar.mapFromGlobal(end));
}

TEST_F(HandlersWindow, AFloatingContextToolbarClosedUnderAutoHideAsksFirst)
{
    const QString fileName = writeDataFile(QStringLiteral("kinds.qbx"), EditorFixture::everyKind());
    struct Case
    {
        const char *name;
        bool autoHide;
        std::deque<ModalResult> answers;
        bool closed;
        bool autoHideAfter;
    };
    const Case cases[] = {
        { "switched off", true, { mrYes }, true, false },
        { "kept auto-hide", true, { mrNo }, false, true },
        { "cancelled", true, { mrCancel }, false, true },
        { "no auto-hide: no question", false, {}, true, false },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        settings.AutoHideToolbars = row.autoHide;
        openWindow(fileName);
        window->updateActions();
        QToolBar *insert = window->frame().toolBar(QStringLiteral("tbInsertTools"));
        ASSERT_TRUE(insert->isVisible()) << "a note is shown";
        dragOut(*insert);
        ASSERT_TRUE(insert->isFloating());
        prompts.answers = row.answers;
        prompts.questions.clear();
        QCloseEvent close;
        QCoreApplication::sendEvent(insert->windowHandle(), &close);
        EXPECT_EQ(insert->isHidden(), row.closed);
        EXPECT_EQ(prompts.questions.size(), row.answers.size());
        EXPECT_EQ(window->settings().AutoHideToolbars, row.autoHideAfter);
        window.reset();
    }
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
