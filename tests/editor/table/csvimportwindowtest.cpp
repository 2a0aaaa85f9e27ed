// A CSV file imported as a table the whole way a user goes: "Import CSV as a new Table" chosen from the menu, the
// file's name typed into the open dialog, the import form's OK clicked, the progress over the window, the note
// saved and opened again; and a file of more cells than a table holds refused by the form.
#include "dialogs/csvimportform.h"
#include "editor/window/maineditor.h"
#include "editor/window/progresswindow.h"
#include "editor/window/windowprompts.h"
#include "editortesthelpers.h"
#include "realfiledialogprompts.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"
#include "windowdriving.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextTable>
#include <QTimer>

namespace {

// Scripted answers, except that the file and the import form are the window's own dialogs.
class RealCsvDialogsPrompts : public RealFileDialogPrompts
{
public:
    std::optional<TCsvImportResult> importCsv(const TCsvImportRequest &request) override
    {
        csvFiles.push_back(request.fileName);
        return TWindowPrompts(parent).importCsv(request);
    }
};

// Two fields a row, each naming its row.
QByteArray twoColumnCsv(int rows)
{
    QByteArray csv;
    csv.reserve(rows * 24);
    for (int row = 0; row < rows; ++row)
        csv += "name " + QByteArray::number(row) + ",town " + QByteArray::number(row) + "\r\n";
    return csv;
}

class CsvImportWindowTest : public EditorWindowTest
{
protected:
    // Stands for the fixture's own scripted prompts in this window.
    RealCsvDialogsPrompts prompts;
    QString dataFile;

    void SetUp() override
    {
        dataFile = writeDataFile(QStringLiteral("tables.qbx"), EditorFixture::everyKind());
        open();
    }
    // The window goes before the prompts it was given.
    void TearDown() override { window.reset(); }

    // The data file in a new window, the note "Alpha" shown with the caret in it.
    void open()
    {
        window.reset();
        window = std::make_unique<TMainEditor>(settings, &prompts);
        prompts.parent = window.get();
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(dataFile));
        window->setOpenFilename(dataFile);
        clickItemRow(QStringLiteral("Alpha"));
        QApplication::setActiveWindow(window.get());
        rve()->setFocus();
    }
    RichViewEdit *rve() const { return window->notePage()->rve(); }

    // "Import CSV as a new Table" chosen from the menu, the file's name typed into the open dialog; then the form
    // is answered by formStep.
    void import(const QString &csv, std::function<void(TCSVImportForm &)> formStep)
    {
        WindowDriving::whenModal<QFileDialog>(
            [csv](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, csv); });
        WindowDriving::whenModal<TCSVImportForm>(std::move(formStep), 60000);
        window->updateActions();
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaImportCSVasTable"))));
        WindowDriving::dropWaitingSteps();
        QApplication::setActiveWindow(window.get());
        rve()->setFocus();
    }

    static void clickOk(TCSVImportForm &form)
    {
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("bSaveQ")), Qt::LeftButton);
    }

    // The cells of the note's last table, row by row.
    QStringList tableCells() const
    {
        const RichItemList &items = rve()->richDocument().topLevel();
        for (int index = items.count() - 1; index >= 0; --index) {
            const QTextTable *table = items.item(index).table;
            if (!table)
                continue;
            QStringList cells;
            for (int row = 0; row < table->rows(); ++row)
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    QTextCursor text = cell.firstCursorPosition();
                    text.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
                    cells << text.selectedText();
                }
            return cells;
        }
        return {};
    }
};

} // namespace

// The table goes in at the caret as one step: Ctrl+Z takes all of it back. A longer file shows its progress over
// the window while it goes in; saved with Ctrl+S, the file opened again shows the same cells in an editable note.
TEST_F(CsvImportWindowTest, AFileGoesInThroughTheOpenDialogTheFormAndTheProgressAndIsSavedAndOpenedAgain)
{
    const QByteArray before = rve()->saveRvf();
    const QString csv = writeFile(QStringLiteral("people.csv"), "name,town\nAnn,\"Bath, UK\"\nBob,York\n");
    import(csv, clickOk);
    ASSERT_EQ(prompts.csvFiles, std::vector<QString> { csv }) << "the form came up on the chosen file";
    EXPECT_EQ(tableCells(),
        (QStringList { QStringLiteral("name"), QStringLiteral("town"), QStringLiteral("Ann"),
            QStringLiteral("Bath, UK"), QStringLiteral("Bob"), QStringLiteral("York") }));
    EXPECT_TRUE(window->IsModified());
    QTest::keyClick(rve(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rve()->saveRvf(), before) << "one undo step takes the whole table back";

    const int rows = 20000;
    const int showAfter = TProgressWindow::showAfterMs;
    TProgressWindow::showAfterMs = 0;
    QString shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto *progress = window->findChild<TProgressWindow *>();
        if (progress && progress->isVisible() && shown.isEmpty())
            shown = progress->findChild<QLabel *>()->text();
    });
    watch.start(5);
    import(writeFile(QStringLiteral("long.csv"), twoColumnCsv(rows)), clickOk);
    watch.stop();
    TProgressWindow::showAfterMs = showAfter;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Importing..."))) << shown.toStdString();
    EXPECT_EQ(window->findChild<TProgressWindow *>(), nullptr) << "the progress window is gone";
    const QStringList cells = tableCells();
    ASSERT_EQ(cells.size(), 2 * rows);
    EXPECT_EQ(cells.constLast(), QStringLiteral("town %1").arg(rows - 1));

    QTest::keyClick(rve(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(window->IsModified()) << "saved";
    open();
    EXPECT_FALSE(rve()->isReadOnly()) << "the note reads back as ours";
    EXPECT_EQ(tableCells(), cells);
}

// The form's OK on a file of more cells than a table holds: the message, the form still open; its Cancel leaves
// the note as it was.
TEST_F(CsvImportWindowTest, AFileOfMoreCellsThanATableHoldsGetsTheMessageAndTheNoteStays)
{
    const QByteArray before = rve()->saveRvf();
    QString message;
    bool formStayed = false;
    import(writeFile(QStringLiteral("huge.csv"), twoColumnCsv(Rvf::MaxTableCells / 2 + 1)),
        [&message, &formStayed](TCSVImportForm &form) {
            WindowDriving::answerBox(QStringLiteral("&OK"), &message);
            clickOk(form);
            formStayed = form.isVisible();
            if (QPushButton *cancel = WindowDriving::buttonCaptioned<QPushButton>(form, QStringLiteral("&Cancel")))
                QTest::mouseClick(cancel, Qt::LeftButton);
            if (form.isVisible())
                form.reject();
        });
    EXPECT_TRUE(message.contains(QStringLiteral("1,000,002 cells"))) << message.toStdString();
    EXPECT_TRUE(formStayed) << "the form stays open after the message";
    EXPECT_EQ(rve()->saveRvf(), before);
    EXPECT_FALSE(window->IsModified());
}
