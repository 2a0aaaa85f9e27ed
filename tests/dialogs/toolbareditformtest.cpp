// The toolbar customizer: a toolbar's edits, which buttons can act, and the dialog driven through its controls.
#include "dialogs/toolbareditform.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Checks the editing of toolbars on two levels. The list edits of TToolbarContent and the rule
// that enables the buttons are called directly; then TToolbarEditForm is driven through its lists,
// check boxes and buttons. The form is built from a request with the toolbars and the available
// commands, shows captions in place of command ids, and hands back the edited toolbars through
// toolbars().
TToolbarContent mainToolbar()
{
    return { QStringLiteral("tbMain"), QStringLiteral("Main"), { "qbaNew", "qbaFileOpen", "-", "qbaUndo" }, true };
}

TEST(ToolbarContent, EditsKeepEachCommandOnceAndMoveWithinTheList)
{
    struct Case
    {
        const char *what;
        // An edit changes the toolbar in place and returns the row to select next, or -1 for none.
        // A move takes a row and a step: move(2, 1) swaps "-" with "qbaUndo" and returns 3. A move
        // stopped at either end returns its own row, so the selection stays.
        std::function<int(TToolbarContent &)> edit;
        int row;
        QStringList items;
    };
    const Case cases[] = {
        { "add after the selected row", [](auto &t) { return t.add("qbaSave", 0); }, 1,
            { "qbaNew", "qbaSave", "qbaFileOpen", "-", "qbaUndo" } },
        { "add with no row selected goes last", [](auto &t) { return t.add("qbaSave", -1); }, 4,
            { "qbaNew", "qbaFileOpen", "-", "qbaUndo", "qbaSave" } },
        { "a command already there is not added", [](auto &t) { return t.add("qbaUndo", 0); }, -1,
            { "qbaNew", "qbaFileOpen", "-", "qbaUndo" } },
        { "separators may repeat", [](auto &t) { return t.add("-", 2); }, 3,
            { "qbaNew", "qbaFileOpen", "-", "-", "qbaUndo" } },
        { "nothing selected adds nothing", [](auto &t) { return t.add("", 0); }, -1,
            { "qbaNew", "qbaFileOpen", "-", "qbaUndo" } },
        { "removing selects the row that took its place", [](auto &t) { return t.removeAt(1); }, 1,
            { "qbaNew", "-", "qbaUndo" } },
        { "removing the last row selects the one above", [](auto &t) { return t.removeAt(3); }, 2,
            { "qbaNew", "qbaFileOpen", "-" } },
        { "removing no row changes nothing", [](auto &t) { return t.removeAt(7); }, -1,
            { "qbaNew", "qbaFileOpen", "-", "qbaUndo" } },
        { "up", [](auto &t) { return t.move(1, -1); }, 0, { "qbaFileOpen", "qbaNew", "-", "qbaUndo" } },
        { "down", [](auto &t) { return t.move(2, 1); }, 3, { "qbaNew", "qbaFileOpen", "qbaUndo", "-" } },
        { "not above the first", [](auto &t) { return t.move(0, -1); }, 0,
            { "qbaNew", "qbaFileOpen", "-", "qbaUndo" } },
        { "not below the last", [](auto &t) { return t.move(3, 1); }, 3, { "qbaNew", "qbaFileOpen", "-", "qbaUndo" } },
    };
    for (const Case &c : cases) {
        // A fresh toolbar for each case, because the edits work on the object itself.
        TToolbarContent toolbar = mainToolbar();
        EXPECT_EQ(c.edit(toolbar), c.row) << c.what;
        EXPECT_EQ(toolbar.items, c.items) << c.what;
    }

    TToolbarContent one { {}, {}, { "qbaNew" }, true };
    EXPECT_EQ(one.removeAt(0), -1) << "an emptied toolbar selects nothing";
    EXPECT_TRUE(one.items.isEmpty());
}

TEST(ToolbarContent, TheButtonsActOnlyWhereTheirEditWould)
{
    // The toolbar has four items, so row 3 is the last and row 4 lies outside, where no button may
    // act. Add depends on the command as well: "qbaNew" is already there and turns it off, while
    // "-" may repeat and leaves it on.
    struct Case
    {
        int row;
        const char *command;
        TToolbarEditButtons buttons; // add, remove, up, down
    };
    const Case cases[] = {
        { -1, "", { false, false, false, false } },
        { -1, "qbaSave", { true, false, false, false } },
        { 0, "qbaNew", { false, true, false, true } },
        { 2, "-", { true, true, true, true } },
        { 3, "qbaSave", { true, true, true, false } },
        { 4, "", { false, false, false, false } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(toolbarEditButtons(mainToolbar(), c.row, QString::fromLatin1(c.command)), c.buttons)
            << c.row << " " << c.command;
}

class ToolbarEditFormTest : public ::testing::Test
{
protected:
    // The first toolbar is visible and the second hidden, which the check boxes must show.
    // "qbaAbout" has no category, so the form has to list it under "Other".
    TToolbarEditRequest request {
        { mainToolbar(),
            { QStringLiteral("tbFilesBar"), QStringLiteral("Recent Files"), { "qbaClearFilesHistory" }, false } },
        { { "qbaNew", "New Qbx File", "file", {} }, { "qbaFileOpen", "Open...", "file", {} },
            { "qbaSave", "Save", "file", {} }, { "qbaUndo", "Undo", "edit", {} },
            { "qbaClearFilesHistory", "Clear Files History", "file", {} }, { "qbaAbout", "About", "", {} } },
    };

    static QStringList texts(const QListWidget &list)
    {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row)
            shown << list.item(row)->text();
        return shown;
    }
    // The category has to be set first, because the command list holds just the commands of the
    // current one. A failed ASSERT leaves this helper alone; the calling test goes on.
    static void choose(TToolbarEditForm &form, const QString &category, const QString &caption)
    {
        form.cbCategories->setCurrentIndex(form.cbCategories->findText(category));
        const QList<QListWidgetItem *> found = form.lbCommands->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        form.lbCommands->setCurrentItem(found.first());
    }
};

TEST_F(ToolbarEditFormTest, ItListsTheToolbarsTheirCommandsAndTheCommandsByCategory)
{
    TToolbarEditForm form(request);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Customize Toolbars"));
    EXPECT_EQ(texts(*form.lbToolbars), QStringList({ "Main", "Recent Files" }));
    EXPECT_EQ(form.lbToolbars->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form.lbToolbars->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(texts(*form.lbItems), QStringList({ "New Qbx File", "Open...", "Separator", "Undo" }));
    QStringList categories;
    for (int index = 0; index < form.cbCategories->count(); ++index)
        categories << form.cbCategories->itemText(index);
    EXPECT_EQ(categories, QStringList({ "edit", "file", "Other" }));
    form.cbCategories->setCurrentIndex(1);
    // "Separator" heads the list although it is not among the commands of the request.
    EXPECT_EQ(texts(*form.lbCommands),
        QStringList({ "Separator", "New Qbx File", "Open...", "Save", "Clear Files History" }));
    form.lbToolbars->setCurrentRow(1);
    EXPECT_EQ(texts(*form.lbItems), QStringList({ "Clear Files History" }));
}

TEST_F(ToolbarEditFormTest, TheButtonsEditTheSelectedToolbarAndTheResultTakesEveryChange)
{
    TToolbarEditForm form(request);
    EXPECT_FALSE(form.btnAdd->isEnabled());
    form.lbItems->setCurrentRow(0);
    choose(form, QStringLiteral("file"), QStringLiteral("Save"));
    ASSERT_TRUE(form.btnAdd->isEnabled());
    // The list goes through these steps: Save is added below row 0 and selected as row 1, Up makes
    // it Save, New, Open, Separator, Undo, and removing row 2 takes out Open. Undo is then row 3,
    // the last of four.
    form.btnAdd->click();
    EXPECT_EQ(form.lbItems->currentRow(), 1);
    EXPECT_FALSE(form.btnAdd->isEnabled()) << "a command shows once on a toolbar";
    form.btnUp->click();
    form.lbItems->setCurrentRow(2);
    form.btnRemove->click();
    form.lbItems->setCurrentRow(3);
    EXPECT_FALSE(form.btnDown->isEnabled()) << "the last row";
    form.lbToolbars->item(1)->setCheckState(Qt::Checked);
    form.lbToolbars->item(0)->setCheckState(Qt::Unchecked);

    const std::vector<TToolbarContent> &result = form.toolbars();
    ASSERT_EQ(result.size(), 2U);
    EXPECT_EQ(result[0].items, QStringList({ "qbaSave", "qbaNew", "-", "qbaUndo" }));
    EXPECT_FALSE(result[0].visible);
    EXPECT_TRUE(result[1].visible);
    // The edits were made with the first toolbar selected and must leave the items of the second
    // alone.
    EXPECT_EQ(result[1].items, request.toolbars[1].items);
}

TEST_F(ToolbarEditFormTest, OkAndCancelCloseWithTheirResults)
{
    for (const auto &[button, result] :
        { std::pair { &TToolbarEditForm::btnOK, mrOk }, std::pair { &TToolbarEditForm::btnCancel, mrCancel } }) {
        // Each button gets its own form, as a click closes it. The form is never shown or run; the
        // click alone sets the result.
        TToolbarEditForm form(request);
        (form.*button)->click();
        EXPECT_EQ(form.result(), result);
    }
}

} // namespace
