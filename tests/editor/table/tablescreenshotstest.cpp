// Pictures for looking at by hand: the window with a table at the caret and its Table panel, and the CSV dialog
// previewing a file.
#include "dialogs/csvimportform.h"
#include "editortesthelpers.h"
#include "platform/richtext/richviewedit.h"
#include "support/testoutput.h"

#include <QImage>
#include <QTextTable>

TEST_F(EditorWindowTest, PicturesOfTheTablePanelAndTheCsvDialog)
{
    openWindow(writeDataFile(QStringLiteral("tables.qbx"), EditorFixture::everyKind()));
    window->resize(1200, 760);
    window->activateWindow();
    focus(QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    note.setFocus();
    ASSERT_TRUE(note.insertTable(3, 3));
    note.insertText(QStringLiteral("Name"));
    trigger("qbaShowPanelTableProps");
    window->updateActions();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(testOutputPath(QStringLiteral("table-panel.png"))));

    const QString csv = writeFile(QStringLiteral("people.csv"),
        "name,town,note\nAnn,\"Bath, UK\",\"said \"\"hello\"\"\"\nBob,York\nCarol,Leeds,one,two\n");
    TCSVImportForm form;
    form.LoadCsvFile(csv);
    form.adjustSize();
    EXPECT_EQ(form.rowCount(), 4);
    EXPECT_TRUE(form.grab().toImage().save(testOutputPath(QStringLiteral("csv-import-dialog.png"))));
}
