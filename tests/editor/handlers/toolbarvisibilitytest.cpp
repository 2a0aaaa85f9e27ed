// Hiding a toolbar from its menu and the "Show Toolbars..." list, with and without "AutoHideToolbars".
#include "editor/handlers/toolbarvisibility.h"
#include "scriptedprompts.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Drives TToolbarVisibility against a real main window with two toolbars, of which the context's
// predicate marks only the table one as a context toolbar. The auto-hide flag is shared: the tests
// set it directly, while the code under test reads and writes it through two callbacks. Questions
// go to scripted prompts, so a test sets the answer before hiding a bar and afterwards checks the
// bar, the flag and the number of questions.
class ToolbarVisibility : public ::testing::Test
{
protected:
    ScriptedPrompts prompts;
    QMainWindow window;
    // Both bars are made by member initializers that call addBar, so window has to be declared
    // before them. The window owns the bars, so nothing here deletes them.
    QToolBar *mainBar = addBar(QStringLiteral("tbMain"), QStringLiteral("Main"));
    QToolBar *tableBar = addBar(QStringLiteral("tbTable"), QStringLiteral("Table Tools"));
    QAction autoHideCommand { QStringLiteral("Auto Hide Toolbars") };
    bool autoHide = true;
    TToolbarVisibility visibility { TToolbarVisibilityContext {
        prompts,
        [this] { return autoHide; },
        [this](bool on) { autoHide = on; },
        [this] {
            return std::vector<QToolBar *> { mainBar, tableBar };
        },
        [this](const QToolBar &bar) { return &bar == tableBar; },
        autoHideCommand,
    } };

    QToolBar *addBar(const QString &name, const QString &caption)
    {
        auto *bar = window.addToolBar(caption);
        bar->setObjectName(name);
        return bar;
    }
    QStringList itemTexts(const QMenu &menu) const
    {
        QStringList texts;
        for (const QAction *item : menu.actions())
            texts.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    }
};

TEST_F(ToolbarVisibility, AContextToolbarUnderAutoHideIsHiddenOnlyAfterSwitchingTheFeatureOff)
{
    struct Case
    {
        bool autoHide;
        ModalResult answer; // mrNone: no question
        bool hidden;
        bool autoHideAfter;
    };
    // Under auto-hide only mrYes hides the bar, and it turns the feature off as well; mrNo and
    // mrCancel change nothing. With the feature already off, the bar hides at once.
    const Case cases[] = {
        { true, mrNo, false, true }, // "&Use Auto-Hide"
        { true, mrCancel, false, true },
        { true, mrYes, true, false }, // "&Switch Off"
        { false, mrNone, true, false },
    };
    window.show();
    for (const Case &c : cases) {
        // An earlier row may have hidden the bar, so each row shows it again before hiding it.
        tableBar->show();
        autoHide = c.autoHide;
        prompts.questions.clear();
        if (c.answer != mrNone)
            prompts.answers = { c.answer };
        visibility.hideToolBar(*tableBar);
        EXPECT_EQ(tableBar->isHidden(), c.hidden) << c.answer;
        EXPECT_EQ(autoHide, c.autoHideAfter) << c.answer;
        EXPECT_EQ(prompts.questions.size(), c.answer == mrNone ? 0u : 1u);
    }
    // The last row asks nothing and the loop clears only the questions, so the last recorded
    // buttons are still those of the mrYes row.
    EXPECT_EQ(prompts.questionButtons.back(),
        QStringList({ QStringLiteral("&Switch Off"), QStringLiteral("&Use Auto-Hide"), QStringLiteral("&Cancel") }));
}

TEST_F(ToolbarVisibility, AnOrdinaryToolbarHidesWithoutAQuestion)
{
    window.show();
    visibility.hideToolBar(*mainBar);
    EXPECT_TRUE(mainBar->isHidden());
    EXPECT_TRUE(prompts.questions.empty());
    // Auto-hide stays on: hiding an ordinary toolbar does not touch the feature.
    EXPECT_TRUE(autoHide);
}

TEST_F(ToolbarVisibility, ShowToolbarsListsTheToolbarsAutoHideLeavesToTheUser)
{
    window.show();
    // Hidden beforehand so that its item, once listed, starts unchecked.
    tableBar->hide();
    QMenu menu;
    visibility.fillShowToolbarsMenu(menu);
    EXPECT_EQ(itemTexts(menu),
        QStringList({ QStringLiteral("Auto Hide Toolbars"), QStringLiteral("-"), QStringLiteral("Main"),
            QStringLiteral("-"), QStringLiteral("Cancel") }));
    autoHide = false;
    // The same menu is filled a second time, and the expected list has no doubled entries, so
    // filling has to replace the old items.
    visibility.fillShowToolbarsMenu(menu);
    EXPECT_EQ(itemTexts(menu),
        QStringList({ QStringLiteral("Auto Hide Toolbars"), QStringLiteral("-"), QStringLiteral("Main"),
            QStringLiteral("Table Tools"), QStringLiteral("-"), QStringLiteral("Cancel") }));
    // Items count from the top with the separator included: 0 is the auto-hide command, 1 the
    // separator, 2 "Main" and 3 "Table Tools".
    QAction *tableItem = menu.actions()[3];
    EXPECT_FALSE(tableItem->isChecked());
    tableItem->trigger();
    EXPECT_FALSE(tableBar->isHidden());
    EXPECT_TRUE(menu.actions()[2]->isChecked());
    // Triggering a checked item hides its bar, just as triggering the unchecked one above showed
    // it.
    menu.actions()[2]->trigger();
    EXPECT_TRUE(mainBar->isHidden());
}

} // namespace
