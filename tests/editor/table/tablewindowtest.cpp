// The table commands in the window: the Table menu, a table inserted through the size dialog, the panel following
// the caret, the commands enabled only in a table, and a CSV file imported from the menu.
#include "editor/table/tablearea.h"
#include "editor/table/tablepanel.h"
#include "editor/window/maineditor.h"
#include "editortesthelpers.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QSpinBox>
#include <QTextTable>

namespace {

class TableWindowTest : public EditorWindowTest
{
protected:
    void openAlpha()
    {
        openWindow(writeDataFile(QStringLiteral("tables.qbx"), EditorFixture::everyKind()));
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        rve()->setFocus();
        QCoreApplication::processEvents();
        window->updateActions();
    }
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    QAction *action(const char *name) const { return window->action(QString::fromLatin1(name)); }
    TTablePanel *panel() const { return window->findChild<TTablePanel *>(); }
};

} // namespace

TEST_F(TableWindowTest, AnInsertedTableFillsThePanelAndEnablesTheTableCommands)
{
    openAlpha();
    EXPECT_FALSE(action("rvActionTableInsertRowsBelow1")->isEnabled());
    prompts.tableSizes.push_back(TTableSize { 2, 3 });
    action("rvActionInsertTable1")->trigger();
    ASSERT_EQ(prompts.tableSizeGrids, std::vector<bool> { false });
    ASSERT_TRUE(rve()->textCursor().currentTable());
    EXPECT_EQ(rve()->textCursor().currentTable()->columns(), 3);
    window->updateActions();
    EXPECT_TRUE(action("rvActionTableInsertRowsBelow1")->isEnabled());
    EXPECT_FALSE(action("qbaJoinTables")->isEnabled()) << "no table before it";
    EXPECT_TRUE(window->IsModified());

    ASSERT_TRUE(panel());
    auto *border = panel()->findChild<QSpinBox *>(QStringLiteral("speTableBorderWidth"));
    ASSERT_TRUE(border && border->isEnabled());
    EXPECT_EQ(border->value(), rve()->tableProps()->borderWidth);
    border->setValue(6);
    EXPECT_EQ(rve()->tableProps()->borderWidth, 6);

    action("rvActionTableInsertRowsBelow1")->trigger();
    EXPECT_EQ(rve()->textCursor().currentTable()->rows(), 3);
    action("qbaRVTableToText")->trigger();
    EXPECT_FALSE(rve()->textCursor().currentTable());
    EXPECT_FALSE(border->isEnabled()) << "the panel follows the caret out of the table";
}

TEST_F(TableWindowTest, ACsvFileChosenFromTheMenuBecomesATable)
{
    openAlpha();
    const QString csv = writeFile(QStringLiteral("people.csv"), "name,town\nAnn,\"Bath, UK\"\n");
    prompts.files.push_back(TFileChoice { csv });
    prompts.csvAnswers.push_back(TCsvImportResult {});
    action("qbaImportCSVasTable")->trigger();
    ASSERT_EQ(prompts.csvFiles, std::vector<QString> { csv });
    EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Import CSV file as a Table"));
    EXPECT_TRUE(rve()->richDocument().plainText().contains(QStringLiteral("Bath, UK")));

    const QString empty = writeFile(QStringLiteral("empty.csv"), "");
    prompts.files.push_back(TFileChoice { empty });
    prompts.csvAnswers.push_back(TCsvImportResult {});
    action("qbaImportCSVasTable")->trigger();
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back(),
        QStringLiteral("Please define which columns data goes to which field by clicking on the column headers."));
}
