// The table commands in the window: the Table menu, a table inserted through the size dialog, the panel following
// the caret, the commands enabled only in a table, and a CSV file imported from the menu.
#include "editor/table/tablearea.h"
#include "editor/table/tablepanel.h"
#include "editor/window/maineditor.h"
#include "editor/window/progresswindow.h"
#include "editor/window/toolbuttonarrowcommand.h"
#include "editor/window/windowframe.h"
#include "editor/window/windowprompts.h"
#include "editortesthelpers.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richviewedit.h"
#include "support/filebytes.h"
#include "support/picturefixtures.h"
#include "ui/colorbutton.h"
#include "ui/colorpaletteitem.h"
#include "ui/modalanswer.h"
#include "windowdriving.h"

#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <functional>
#include <memory>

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
    // The panel's boxes; none until the panel is first shown.
    TTablePanel *panel() const { return window->findChild<TTablePanel *>(); }
    // The panel shown as the user shows it, from the View menu; null when it does not show.
    TTablePanel *showPanel() { return showTablePanel(*window); }
};

} // namespace

TEST_F(TableWindowTest, TheInsertTableButtonsArrowOpensTheQuickTableGrid)
{
    openAlpha();
    QToolBar &insertTools = *window->frame().toolBar(QStringLiteral("tbInsertTools"));
    insertTools.show();
    QCoreApplication::processEvents();
    auto *button = qobject_cast<QToolButton *>(insertTools.widgetForAction(action("rvActionInsertTable1")));
    ASSERT_NE(button, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    prompts.tableSizes.push_back(TTableSize { 2, 2 });
    QTest::mouseClick(button, Qt::LeftButton, {}, TToolButtonArrowCommand::arrowRect(*button).center());
    EXPECT_EQ(prompts.tableSizeGrids, std::vector<bool> { true }) << "the grid of \"Quick Table...\"";
    ASSERT_TRUE(rve()->textCursor().currentTable());

    // The button itself opens the size dialog.
    prompts.tableSizes.push_back(std::nullopt);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    EXPECT_EQ(prompts.tableSizeGrids, (std::vector<bool> { true, false }));
}

TEST_F(TableWindowTest, AnInsertedTableFillsThePanelAndEnablesTheTableCommands)
{
    openAlpha();
    EXPECT_FALSE(action("rvActionTableInsertRowsBelow1")->isEnabled());
    prompts.tableSizes.push_back(TTableSize { 2, 3 });
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("rvActionInsertTable1")));
    ASSERT_EQ(prompts.tableSizeGrids, std::vector<bool> { false });
    ASSERT_TRUE(rve()->textCursor().currentTable());
    EXPECT_EQ(rve()->textCursor().currentTable()->columns(), 3);
    window->updateActions();
    EXPECT_TRUE(action("rvActionTableInsertRowsBelow1")->isEnabled());
    EXPECT_FALSE(action("qbaJoinTables")->isEnabled()) << "no table before it";
    EXPECT_TRUE(window->IsModified());

    ASSERT_TRUE(showPanel());
    auto *border = panel()->findChild<QSpinBox *>(QStringLiteral("speTableBorderWidth"));
    ASSERT_TRUE(border && border->isEnabled());
    EXPECT_EQ(border->value(), rve()->tableProps()->borderWidth);
    border->setValue(6);
    EXPECT_EQ(rve()->tableProps()->borderWidth, 6);

    // The panel follows the caret moved by a key out of the table and by a click back into it.
    QTextTable *inserted = rve()->textCursor().currentTable();
    QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_FALSE(rve()->textCursor().currentTable());
    EXPECT_FALSE(border->isEnabled()) << "the caret is after the table";
    QTest::mouseClick(rve()->viewport(), Qt::LeftButton, {},
        rve()->cursorRect(inserted->cellAt(1, 1).firstCursorPosition()).center());
    ASSERT_EQ(rve()->textCursor().currentTable(), inserted);
    EXPECT_TRUE(border->isEnabled()) << "the caret is in the table again";
    EXPECT_EQ(border->value(), 6);

    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("rvActionTableInsertRowsBelow1")));
    EXPECT_EQ(rve()->textCursor().currentTable()->rows(), 3);
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("qbaRVTableToText")));
    EXPECT_FALSE(rve()->textCursor().currentTable());
    EXPECT_FALSE(border->isEnabled()) << "the panel follows the caret out of the table";
}

// The panel is not kept up to date while it is out of sight; shown again, it shows the table at the caret as it is
// then: none after the caret left the table, the values changed meanwhile once it is back.
TEST_F(TableWindowTest, AHiddenPanelShowsTheTableAtTheCaretWhenShownAgain)
{
    openAlpha();
    prompts.tableSizes.push_back(TTableSize { 2, 2 });
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("rvActionInsertTable1")));
    QTextTable *inserted = rve()->textCursor().currentTable();
    ASSERT_TRUE(showPanel() && inserted);
    auto *border = panel()->findChild<QSpinBox *>(QStringLiteral("speTableBorderWidth"));
    auto *close = panel()->findChild<QToolButton *>(QStringLiteral("spbTablePropsClose"));
    ASSERT_TRUE(border && close && border->isEnabled());

    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_FALSE(panel()->isVisible());
    QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_FALSE(rve()->textCursor().currentTable());
    ASSERT_TRUE(showPanel());
    EXPECT_FALSE(border->isEnabled()) << "the caret is after the table";

    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_FALSE(panel()->isVisible());
    QTest::mouseClick(rve()->viewport(), Qt::LeftButton, {},
        rve()->cursorRect(inserted->cellAt(1, 1).firstCursorPosition()).center());
    ASSERT_EQ(rve()->textCursor().currentTable(), inserted);
    prompts.tablePropertyEdits.push_back([](NoteTables::TTablePanelValues &values) { values.table.borderWidth = 5; });
    window->updateActions();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("rvActionTableProperties1")));
    ASSERT_EQ(rve()->tableProps()->borderWidth, 5);
    ASSERT_TRUE(showPanel());
    EXPECT_TRUE(border->isEnabled()) << "the caret is in the table again";
    EXPECT_EQ(border->value(), 5);
}

namespace {

// A file that is there but cannot be opened for reading: one without read permission, or for a user whom
// permissions do not stop, a write-only system attribute; empty when the system offers neither.
QString unreadableFile(const QString &folder)
{
    const QString denied = folder + QStringLiteral("/denied.csv");
    QFile file(denied);
    if (file.open(QIODevice::WriteOnly))
        file.write("name,town\n");
    file.close();
    file.setPermissions(QFileDevice::WriteOwner);
    if (!file.open(QIODevice::ReadOnly))
        return denied;
    file.close();
    const QString attribute = folder + QStringLiteral("/attribute.csv");
    if (QFile::link(QStringLiteral("/sys/bus/pci/rescan"), attribute) && !QFile(attribute).open(QIODevice::ReadOnly)
        && QFileInfo(attribute).isFile())
        return attribute;
    return {};
}

} // namespace

// The Table menu's command: a table from a file, the warning of a file without columns, and the file error of a
// file that cannot be read (nothing inserted, no form opened).
TEST_F(TableWindowTest, ACsvFileChosenFromTheMenuBecomesATable)
{
    openAlpha();
    const struct
    {
        const char *name;
        QString file;
        QString inserted; // text the note gains; none: the note stays as it was
        QString message; // the start of the message shown
        bool formOpened;
    } cases[] = {
        { "table", writeFile(QStringLiteral("people.csv"), "name,town\nAnn,\"Bath, UK\"\n"), QStringLiteral("Bath, UK"),
            {}, true },
        { "no columns", writeFile(QStringLiteral("empty.csv"), ""), {},
            QStringLiteral("Please define which columns data goes to which field by clicking on the column headers."),
            true },
        { "unreadable", unreadableFile(QFileInfo(writeFile(QStringLiteral("seed.csv"), "")).absolutePath()), {},
            QStringLiteral("The file \""), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file.isEmpty()) {
            ADD_FAILURE() << "no unreadable file can be made here";
            continue;
        }
        const QString before = noteText();
        const size_t messages = prompts.messages.size();
        const size_t forms = prompts.csvFiles.size();
        prompts.files.push_back(TFileChoice { c.file });
        prompts.csvAnswers.push_back(TCsvImportResult {});
        rve()->setFocus();
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("qbaImportCSVasTable")));
        EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Import CSV file as a Table"));
        EXPECT_EQ(prompts.csvFiles.size(), forms + (c.formOpened ? 1 : 0));
        if (!c.formOpened)
            prompts.csvAnswers.pop_back();
        if (c.inserted.isEmpty())
            EXPECT_EQ(noteText(), before);
        else
            EXPECT_TRUE(noteText().contains(c.inserted));
        if (c.message.isEmpty()) {
            EXPECT_EQ(prompts.messages.size(), messages);
        } else {
            ASSERT_EQ(prompts.messages.size(), messages + 1);
            EXPECT_TRUE(prompts.messages.back().startsWith(c.message)) << prompts.messages.back().toStdString();
        }
    }
}

TEST_F(TableWindowTest, AnInsertedTableSpansTheNoteAndTabMovesFromCellToCell)
{
    openAlpha();
    prompts.tableSizes.push_back(TTableSize { 2, 3 });
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("rvActionInsertTable1")));
    QTextTable *table = rve()->textCursor().currentTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->cellAt(rve()->textCursor()).column(), 0) << "the caret starts in the first cell";
    QCoreApplication::processEvents();
    const QRectF first
        = rve()->document()->documentLayout()->blockBoundingRect(table->cellAt(0, 0).firstCursorPosition().block());
    EXPECT_GT(first.width(), rve()->viewport()->width() / 4) << "the empty columns share the note's width";

    QTest::keyClicks(rve(), QStringLiteral("Name"));
    QTest::keyClick(rve(), Qt::Key_Tab);
    EXPECT_EQ(table->cellAt(rve()->textCursor()).column(), 1);
    QTest::keyClicks(rve(), QStringLiteral("Town"));
    QTest::keyClick(rve(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(rve()->textCursor().selectedText(), QStringLiteral("Name")) << "Shift+Tab selects the previous cell";
    for (int step = 0; step < 6; ++step) // from the first cell through the other five, then on
        QTest::keyClick(rve(), Qt::Key_Tab);
    EXPECT_EQ(table->rows(), 3) << "Tab in the last cell adds a row";
    EXPECT_EQ(table->cellAt(rve()->textCursor()).row(), 2);
    EXPECT_FALSE(rve()->richDocument().plainText().contains(QLatin1Char('\t'))) << "no tab was typed";
}

// The import answers while the file is read and while the table goes in part by part, the hourglass showing: a
// click on Cancel while it reads, and a click on Cancel or Esc typed while the rows go in, each leave the note as it
// was, with nothing of it left to redo.
TEST_F(TableWindowTest, ALongImportShowsItsProgressAndCancelLeavesTheNoteAsItWas)
{
    openAlpha();
    QByteArray lines;
    for (int line = 0; line < 400000; ++line)
        lines += "name " + QByteArray::number(line) + ",town\n";
    const QString csv = writeFile(QStringLiteral("long.csv"), lines);
    const struct
    {
        const char *when;
        bool inserting;
        bool click; // a click on Cancel; else Esc
    } cases[] = { { "reading", false, true }, { "inserting", true, true }, { "inserting, Esc", true, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        const QByteArray before = rve()->saveRvf();
        const QString caption = window->windowTitle();
        prompts.files.push_back(TFileChoice { csv });
        prompts.csvAnswers.push_back(TCsvImportResult {});
        const int showAfter = TProgressWindow::showAfterMs;
        TProgressWindow::showAfterMs = 0;
        QString shownText;
        QString shownCaption;
        bool hourglass = false;
        int barShown = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *progress = window->findChild<TProgressWindow *>();
            if (!progress || !progress->isVisible() || !shownText.isEmpty())
                return;
            // The bar runs busy while the file is read and counts the rows while they go in (the first steps' rows
            // are too few of the file's to move it).
            const QProgressBar *bar = progress->findChild<QProgressBar *>();
            if (c.inserting != (bar->maximum() > 0) || (c.inserting && bar->value() == 0))
                return;
            barShown = bar->value();
            shownText = progress->findChild<QLabel *>()->text();
            shownCaption = window->windowTitle();
            hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (c.click) {
                QTest::mouseClick(progress->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
            } else {
                QWidget *focused = QApplication::focusWidget();
                QTest::keyClick(focused && progress->isAncestorOf(focused) ? focused : progress, Qt::Key_Escape);
            }
        });
        watch.start(5);
        rve()->setFocus();
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("qbaImportCSVasTable")));
        watch.stop();
        TProgressWindow::showAfterMs = showAfter;
        EXPECT_TRUE(shownText.startsWith(QStringLiteral("Importing..."))) << shownText.toStdString();
        EXPECT_EQ(shownCaption, shownText) << "the caption shows the progress too";
        EXPECT_TRUE(hourglass) << "the hourglass shows while it works";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is restored";
        if (c.inserting)
            EXPECT_GT(barShown, 0) << "the bar shows the rows gone in";
        EXPECT_EQ(rve()->saveRvf(), before) << "Cancel leaves the note as it was";
        EXPECT_FALSE(rve()->document()->isRedoAvailable()) << "nothing of the import is left to redo";
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(window->findChild<TProgressWindow *>(), nullptr) << "the progress window is gone";
    }
}

TEST_F(TableWindowTest, ATableOfSeventyThousandCellsIsSavedWithProgressAndOpensAgainEditable)
{
    openAlpha();
    QByteArray lines;
    for (int row = 0; row < 35000; ++row)
        lines += "row " + QByteArray::number(row) + ",value " + QByteArray::number(row * 7) + "\n";
    prompts.files.push_back(TFileChoice { writeFile(QStringLiteral("seventy.csv"), lines) });
    prompts.csvAnswers.push_back(TCsvImportResult {});
    trigger("qbaImportCSVasTable");
    ASSERT_TRUE(noteText().contains(QStringLiteral("value 244993")));
    // The window active again once the import's progress is gone, as the window manager makes it.
    QApplication::setActiveWindow(window.get());
    rve()->setFocus();

    // Saving shows its progress while the note's table is stored, and answers: Cancel there stops the save with
    // the note's record and the file as they were.
    const QString fileName = window->OpenFilename();
    const QByteArray fileBefore = readFileBytes(fileName);
    const QByteArray recordBefore = window->focusedNode()->item.ContentStream;
    window->updateActions();
    const int showAfter = TProgressWindow::showAfterMs;
    TProgressWindow::showAfterMs = 0;
    QString shownText;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *progress = window->findChild<TProgressWindow *>();
        if (!progress || !progress->isVisible() || !shownText.isEmpty())
            return;
        shownText = progress->findChild<QLabel *>()->text();
        QTest::mouseClick(progress->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    watch.start(5);
    QTest::keyClick(rve(), Qt::Key_S, Qt::ControlModifier);
    watch.stop();
    TProgressWindow::showAfterMs = showAfter;
    EXPECT_EQ(shownText, QStringLiteral("Saving..."));
    EXPECT_EQ(window->focusedNode()->item.ContentStream, recordBefore) << "the note's record is as it was";
    EXPECT_EQ(readFileBytes(fileName), fileBefore) << "the file is as it was";
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(window->findChild<TProgressWindow *>(), nullptr) << "the progress window is gone";

    // The same key saves it (the window active again once the progress is gone, as the window manager makes it).
    QApplication::setActiveWindow(window.get());
    rve()->setFocus();
    window->updateActions();
    QTest::keyClick(rve(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(window->IsModified());

    openWindow(fileName);
    focus(QStringLiteral("Alpha"));
    EXPECT_FALSE(rve()->isReadOnly()) << "the note reads back as ours";
    EXPECT_TRUE(noteText().contains(QStringLiteral("row 34999\r\nvalue 244993")));
    const RichContent content = rve()->richDocument().content();
    const auto table = std::find_if(
        content.items.begin(), content.items.end(), [](const RichContentItem &item) { return item.table != nullptr; });
    ASSERT_NE(table, content.items.end());
    EXPECT_EQ(table->table->rows * table->table->columns, 70000) << "one table, as saved";
}

namespace {

// Types the text over a box's value and confirms it with RETURN, as the user does.
void typeInto(QAbstractSpinBox &box, const QString &text)
{
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    ASSERT_TRUE(box.hasFocus());
    box.selectAll();
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

namespace {

using ValueRead = std::function<int(const RichViewEdit &)>;

ValueRead tableValue(int RichTableProps::*field)
{
    return [field](const RichViewEdit &editor) { return (*editor.tableProps()).*field; };
}

// A value of the cell that holds the caret.
ValueRead caretCellValue(int RichCellProps::*field)
{
    return [field](const RichViewEdit &editor) {
        const QTextCursor caret = editor.textCursor();
        return RichTableEditing::cellProps(caret.currentTable()->cellAt(caret)).*field;
    };
}

} // namespace

TEST_F(TableWindowTest, ValuesTypedIntoThePanelChangeTheTableEachAsOneUndoStep)
{
    openAlpha();
    prompts.tableSizes.push_back(TTableSize { 2, 2 });
    trigger("rvActionInsertTable1");
    ASSERT_TRUE(showPanel());
    const struct
    {
        const char *box;
        const char *typed;
        ValueRead read;
        int stored;
    } cases[] = {
        { "speTableBorderWidth", "4", tableValue(&RichTableProps::borderWidth), 4 },
        { "speCellBdrWidth", "3", tableValue(&RichTableProps::cellBorderWidth), 3 },
        { "speCellPadding", "7", tableValue(&RichTableProps::cellPadding), 7 },
        { "speCellSpacingH", "5", tableValue(&RichTableProps::cellHSpacing), 5 },
        { "speCellSpacingV", "6", tableValue(&RichTableProps::cellVSpacing), 6 },
        { "speTableSpacingH", "8", tableValue(&RichTableProps::borderHSpacing), 8 },
        { "speTableSpacingV", "3", tableValue(&RichTableProps::borderVSpacing), 3 },
        { "speTableWidth", "60%", tableValue(&RichTableProps::bestWidth), -60 },
        { "speTableWidth", "300", tableValue(&RichTableProps::bestWidth), 300 },
        { "speTableWidth", "0", tableValue(&RichTableProps::bestWidth), 0 },
        { "speCellWidth", "40%", caretCellValue(&RichCellProps::bestWidth), -40 },
        { "speCellWidth", "120", caretCellValue(&RichCellProps::bestWidth), 120 },
        { "speCellHeight", "50", caretCellValue(&RichCellProps::bestHeight), 50 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        auto *box = panel()->findChild<QSpinBox *>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box && box->isEnabled());
        const int before = c.read(*rve());
        typeInto(*box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.read(*rve()), c.stored);
        rve()->undo();
        EXPECT_EQ(c.read(*rve()), before) << "one undo takes it back";
        rve()->redo();
        EXPECT_EQ(c.read(*rve()), c.stored);
    }
    auto *width = panel()->findChild<QSpinBox *>(QStringLiteral("speTableWidth"));
    EXPECT_EQ(width->text(), QStringLiteral("Auto")) << "0 is the automatic width";
}

TEST_F(TableWindowTest, TheColourBoxesAdvancedPropertiesAndCloseButtonWorkFromThePanel)
{
    openAlpha();
    prompts.tableSizes.push_back(TTableSize { 2, 2 });
    trigger("rvActionInsertTable1");
    ASSERT_TRUE(showPanel());

    // A click on a colour box asks for a colour; its menu's first entry makes it transparent again.
    auto *tableColor = panel()->findChild<QToolButton *>(QStringLiteral("cpbTableColor"));
    ASSERT_TRUE(tableColor && tableColor->isEnabled());
    prompts.colors = { QColor(0x20, 0xa0, 0x40) };
    QTest::mouseClick(tableColor, Qt::LeftButton, {}, QPoint(4, tableColor->height() / 2));
    EXPECT_EQ(colorToQColor(rve()->tableProps()->color), QColor(0x20, 0xa0, 0x40));
    bool transparent = false;
    QTimer::singleShot(0, [&transparent] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *first = menu->actions().value(0);
        transparent = first && first->text() == QLatin1String("Transparent");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(first).center());
    });
    QTest::mouseClick(tableColor, Qt::LeftButton, {}, QPoint(tableColor->width() - 3, tableColor->height() / 2));
    EXPECT_TRUE(transparent);
    EXPECT_EQ(rve()->tableProps()->color, clNone);

    // "Advanced Properties" opens the dialog with the panel's values and applies what it changes.
    prompts.tablePropertyEdits.push_back([](NoteTables::TTablePanelValues &values) { values.table.cellPadding = 9; });
    auto *advanced = panel()->findChild<QPushButton *>();
    ASSERT_TRUE(advanced && advanced->text() == QLatin1String("Advanced Properties"));
    QTest::mouseClick(advanced, Qt::LeftButton);
    ASSERT_EQ(prompts.tablePropertyRequests.size(), 1u);
    EXPECT_EQ(rve()->tableProps()->cellPadding, 9);

    // The close button of the panel hides it.
    auto *close = panel()->findChild<QToolButton *>(QStringLiteral("spbTablePropsClose"));
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(panel()->isVisible());
}

namespace {

// Opens the colour box's drop-down with a click on its arrow, as a user does, and runs the step on it once it is up.
bool workColourDropDown(QToolButton &box, const std::function<void(QMenu &)> &step)
{
    auto opened = std::make_shared<bool>(false);
    QTimer::singleShot(0, [opened, step] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            *opened = true;
            step(*menu);
        }
    });
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, box.height() / 2));
    return *opened;
}

QStringList entryCaptions(const QMenu &menu)
{
    QStringList captions;
    for (const QAction *entry : menu.actions())
        captions << (qobject_cast<const QWidgetAction *>(entry) ? QStringLiteral("[palette]") : entry->text());
    return captions;
}

} // namespace

// Each colour box's drop-down offers "Transparent", the palette and "Other..."; a palette cell clicked colours the
// table or the caret's cell at once, as one undo step, and the box shows it.
TEST_F(TableWindowTest, APaletteColourClickedInAColourBoxsDropDownColoursTheTableOrTheCell)
{
    openAlpha();
    prompts.tableSizes.push_back(TTableSize { 2, 2 });
    trigger("rvActionInsertTable1");
    ASSERT_TRUE(showPanel() && rve()->textCursor().currentTable());
    const auto caretCell = [this] {
        const QTextCursor caret = rve()->textCursor();
        return RichTableEditing::cellProps(caret.currentTable()->cellAt(caret));
    };
    const struct
    {
        const char *box;
        int cell; // the palette's cell, row by row
        std::function<TColor()> stored;
        bool shownInTheBox; // the cell border box shows the table's cell border colour, not the cell's
    } cases[] = {
        { "cpbTableColor", 13, [this] { return rve()->tableProps()->color; }, true },
        { "cpbTableBdrColor", 16, [this] { return rve()->tableProps()->borderColor; }, true },
        { "cpbCellColor", 26, [&] { return caretCell().color; }, true },
        { "cpbCellBdrColor", 11, [&] { return caretCell().borderColor; }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        auto *box = panel()->findChild<TColorButton *>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box && box->isEnabled());
        const TColor before = c.stored();
        const TColor picked = StandardPaletteColors().at(c.cell);
        ASSERT_NE(before, picked);
        QStringList captions;
        EXPECT_TRUE(workColourDropDown(*box, [&](QMenu &menu) {
            captions = entryCaptions(menu);
            QWidget *palette = menu.findChild<QWidget *>(QStringLiteral("ColorPalette"));
            if (!palette) {
                menu.close();
                return;
            }
            QTest::mouseClick(palette->findChildren<QToolButton *>().at(c.cell), Qt::LeftButton);
        }));
        EXPECT_EQ(captions, (QStringList { "Transparent", "[palette]", "Other..." }));
        EXPECT_EQ(c.stored(), picked);
        if (c.shownInTheBox)
            EXPECT_EQ(box->color(), picked) << "the box shows the colour";
        EXPECT_FALSE(QApplication::activePopupWidget()) << "the drop-down closed";
        rve()->undo();
        EXPECT_EQ(c.stored(), before) << "one undo takes it back";
    }
    EXPECT_TRUE(window->IsModified());
}

namespace {

// The scripted prompts, but with the window's own colour dialog, which the test answers as a user does.
class ColourDialogPrompts : public ScriptedPrompts
{
public:
    std::optional<QColor> chooseColor(const QColor &color) override { return m_dialogs.chooseColor(color); }

private:
    TWindowPrompts m_dialogs { nullptr };
};

class TableColourDialogTest : public TableWindowTest
{
protected:
    ColourDialogPrompts dialogs;

    ~TableColourDialogTest() override { window.reset(); }

    void openAlphaWithDialogs()
    {
        window = std::make_unique<TMainEditor>(settings, &dialogs);
        window->show();
        QCoreApplication::processEvents();
        const QString fileName = writeDataFile(QStringLiteral("tables.qbx"), EditorFixture::everyKind());
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        rve()->setFocus();
        QCoreApplication::processEvents();
        window->updateActions();
    }
};

} // namespace

// "Other..." opens the colour dialog at the box's colour; the colour typed into it and confirmed colours the table;
// Cancel changes nothing.
TEST_F(TableColourDialogTest, OtherInTheColourBoxsDropDownTakesAColourTypedIntoTheColourDialog)
{
    openAlphaWithDialogs();
    dialogs.tableSizes.push_back(TTableSize { 2, 2 });
    trigger("rvActionInsertTable1");
    ASSERT_TRUE(showPanel() && rve()->textCursor().currentTable());
    auto *box = panel()->findChild<TColorButton *>(QStringLiteral("cpbTableBdrColor"));
    ASSERT_TRUE(box && box->isEnabled());
    const auto chooseOther = [box] {
        return workColourDropDown(*box, [](QMenu &menu) {
            QAction *other = menu.actions().value(menu.actions().size() - 1);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(other).center());
        });
    };

    QColor shownAtFirst;
    ModalAnswer<QColorDialog> typed([&shownAtFirst](QColorDialog &dialog) {
        shownAtFirst = dialog.currentColor();
        for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
            if (!edit->text().startsWith(QLatin1Char('#')))
                continue;
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("#c04080"));
        }
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_TRUE(chooseOther());
    EXPECT_TRUE(typed.shown());
    EXPECT_EQ(shownAtFirst, colorToQColor(colorToRgb(clWindowText))) << "the dialog starts at the box's colour";
    EXPECT_EQ(colorToQColor(rve()->tableProps()->borderColor), QColor(0xc0, 0x40, 0x80));
    EXPECT_EQ(colorToQColor(box->color()), QColor(0xc0, 0x40, 0x80));

    ModalAnswer<QColorDialog> cancelled([](QColorDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_TRUE(chooseOther());
    EXPECT_TRUE(cancelled.shown());
    EXPECT_EQ(colorToQColor(rve()->tableProps()->borderColor), QColor(0xc0, 0x40, 0x80));
}

TEST_F(TableWindowTest, TwoTablesOneAfterTheOtherJoinFromTheTableMenu)
{
    openAlpha();
    rve()->moveCursor(QTextCursor::End);
    prompts.tableSizes.push_back(TTableSize { 2, 2 });
    trigger("rvActionInsertTable1");
    rve()->moveCursor(QTextCursor::End);
    ASSERT_FALSE(rve()->textCursor().currentTable());
    window->updateActions();
    EXPECT_FALSE(action("qbaJoinTables")->isEnabled()) << "not in a table";
    prompts.tableSizes.push_back(TTableSize { 1, 2 });
    trigger("rvActionInsertTable1");
    window->updateActions();
    QStringList kinds;
    for (const RichContentItem &item : rve()->richDocument().content().items)
        kinds << richKindName(item.kind) + QLatin1Char(':') + item.text;
    ASSERT_TRUE(action("qbaJoinTables")->isEnabled()) << kinds.join(QLatin1Char('|')).toStdString();
    QMenu *table = nullptr;
    for (QAction *entry : window->menuBar()->actions())
        if (entry->menu() && entry->menu()->actions().contains(action("qbaJoinTables")))
            table = entry->menu();
    ASSERT_TRUE(table);
    table->popup(window->mapToGlobal(QPoint(10, 10)));
    QTest::mouseClick(table, Qt::LeftButton, {}, table->actionGeometry(action("qbaJoinTables")).center());
    std::vector<int> rows;
    const RichItemList &items = rve()->richDocument().topLevel();
    for (int index = 0; index < items.count(); ++index)
        if (const QTextTable *found = items.item(index).table)
            rows.push_back(found->rows());
    EXPECT_EQ(rows, std::vector<int> { 3 }) << "one table of both tables' rows";
}

namespace {

// Each table of the note as the user sees it: its parts, from the first.
std::vector<std::vector<QTextTable *>> tablesOf(const RichItemList &items)
{
    std::vector<std::vector<QTextTable *>> tables;
    for (int index = 0; index < items.count(); ++index) {
        QTextTable *table = items.item(index).table;
        if (!table)
            continue;
        if (!tables.empty() && RichTableParts::previousPart(table) == tables.back().back())
            tables.back().push_back(table);
        else
            tables.push_back({ table });
    }
    return tables;
}

// The cells of each table of the note's content, row by row: "row,column:text", and the spans of a merged cell.
std::vector<QStringList> tableCellsOf(const RichContent &content)
{
    std::vector<QStringList> tables;
    for (const RichContentItem &item : content.items) {
        if (!item.table)
            continue;
        std::vector<RichContentCell> cells = item.table->cells;
        std::stable_sort(cells.begin(), cells.end(), [](const RichContentCell &a, const RichContentCell &b) {
            return std::pair(a.row, a.column) < std::pair(b.row, b.column);
        });
        QStringList texts;
        for (const RichContentCell &cell : cells) {
            QString text = QStringLiteral("%1,%2:").arg(cell.row).arg(cell.column);
            for (const RichContentItem &part : cell.items)
                text += (part.paraStart && &part != &cell.items.front() ? QStringLiteral("|") : QString()) + part.text;
            if (cell.rowSpan > 1 || cell.columnSpan > 1)
                text += QStringLiteral(" (%1x%2)").arg(cell.rowSpan).arg(cell.columnSpan);
            texts << text;
        }
        tables.push_back(texts);
    }
    return tables;
}

// The cells a CSV file of those lines ("<name> <row>,<row>") gives, from the row firstRow of the table on.
QStringList csvCells(const QString &name, int lines, int firstRow = 0)
{
    QStringList cells;
    for (int line = 0; line < lines; ++line) {
        cells << QStringLiteral("%1,0:%2 %3").arg(firstRow + line).arg(name).arg(line);
        cells << QStringLiteral("%1,1:%2").arg(firstRow + line).arg(line);
    }
    return cells;
}

class TableJoinWindowTest : public TableWindowTest
{
protected:
    // A table imported from a CSV file of that many lines at the end of the note, as the user imports one.
    void importAtEnd(const QString &name, int lines)
    {
        QByteArray csv;
        for (int line = 0; line < lines; ++line)
            csv += name.toUtf8() + ' ' + QByteArray::number(line) + ',' + QByteArray::number(line) + '\n';
        prompts.files.push_back(TFileChoice { writeFile(name + QStringLiteral(".csv"), csv) });
        prompts.csvAnswers.push_back(TCsvImportResult {});
        QApplication::setActiveWindow(window.get());
        rve()->setFocus();
        QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("qbaImportCSVasTable")));
        QApplication::setActiveWindow(window.get());
        rve()->setFocus();
    }
    // A click on the cell at the start of its text, the note scrolled to it first as the user scrolls.
    void clickCell(QTextTable *part, int row, int column) { clickTableCell(*rve(), part, row, column); }
};

} // namespace

// A long table (of several parts) joined to the table before it from the menu goes on in parts as long as those of
// an import, its rows after the first table's last row, even when that table is long too and its last part has
// room left; a cell merged across the rows where a part ends stays whole in the next part. The caret goes after the
// joined table, Ctrl+Z brings both tables back as they were, and the joined table is saved and opened again as it
// was.
TEST_F(TableJoinWindowTest, ALongTableJoinedFromTheMenuGoesOnInPartsAndCtrlZBringsBothTablesBack)
{
    const int partRows = RichTableParts::rowsPerPart(2);
    const struct
    {
        const char *what;
        int firstRows;
        int secondRows;
        int mergedRow; // the second table's row whose cell of column 1 is merged with the one below it; -1 none
    } cases[] = {
        { "a long table after a short one", 2, 2 * partRows + 500, -1 },
        { "a long table after a long one with room in its last part", partRows + 300, partRows + 900, -1 },
        { "a short table after a long one", 2 * partRows + 100, 3, -1 },
        { "a merged cell where the first part ends", 2, 2 * partRows + 500, partRows - 3 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openAlpha();
        importAtEnd(QStringLiteral("first"), c.firstRows);
        importAtEnd(QStringLiteral("second"), c.secondRows);
        std::vector<std::vector<QTextTable *>> tables = tablesOf(rve()->richDocument().topLevel());
        ASSERT_EQ(tables.size(), 2u);
        QStringList secondCells = csvCells(QStringLiteral("second"), c.secondRows);
        if (c.mergedRow >= 0) {
            const auto [part, row] = RichTableParts::partOfRow(tables[1], c.mergedRow);
            clickCell(part, row, 1);
            QTest::keyClick(rve(), Qt::Key_Down, Qt::ShiftModifier);
            ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("rvActionTableMergeCells1")));
            const qsizetype at = secondCells.indexOf(QStringLiteral("%1,1:%1").arg(c.mergedRow));
            secondCells[at] = QStringLiteral("%1,1:%1|%2 (2x1)").arg(c.mergedRow).arg(c.mergedRow + 1);
            secondCells.removeAt(at + 2);
            ASSERT_EQ(tableCellsOf(rve()->richDocument().content()).back(), secondCells) << "merged before the join";
        }
        const QByteArray before = rve()->saveRvf();
        const auto [part, row] = RichTableParts::partOfRow(tables[1], 1);
        clickCell(part, row, 0);
        ASSERT_EQ(rve()->textCursor().currentTable(), part);

        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("qbaJoinTables")));
        tables = tablesOf(rve()->richDocument().topLevel());
        ASSERT_EQ(tables.size(), 1u) << "one table as the user sees it";
        EXPECT_GT(tables[0].size(), 1u);
        int rows = 0;
        for (size_t index = 0; index < tables[0].size(); ++index) {
            EXPECT_LE(tables[0][index]->rows(), partRows) << "part " << index;
            rows += tables[0][index]->rows();
        }
        EXPECT_EQ(rows, c.firstRows + c.secondRows);
        QStringList joinedCells = csvCells(QStringLiteral("first"), c.firstRows);
        for (const QString &cell : secondCells) {
            const qsizetype comma = cell.indexOf(QLatin1Char(','));
            joinedCells << QString::number(cell.left(comma).toInt() + c.firstRows) + cell.mid(comma);
        }
        const std::vector<QStringList> joined = tableCellsOf(rve()->richDocument().content());
        ASSERT_EQ(joined.size(), 1u);
        EXPECT_EQ(joined[0], joinedCells) << "every row in order";
        EXPECT_EQ(rve()->textCursor().currentTable(), nullptr) << "the caret after the joined table";
        EXPECT_EQ(rve()->textCursor().position(), tables[0].back()->lastPosition() + 1);
        const QByteArray joinedRvf = rve()->saveRvf();

        QTest::keyClick(rve(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(tablesOf(rve()->richDocument().topLevel()).size(), 2u) << "both tables back";
        EXPECT_EQ(rve()->saveRvf(), before) << "as they were";

        // Joined again, saved and opened again.
        tables = tablesOf(rve()->richDocument().topLevel());
        ASSERT_EQ(tables.size(), 2u);
        clickCell(tables[1].front(), 0, 1);
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("qbaJoinTables")));
        ASSERT_EQ(rve()->saveRvf(), joinedRvf);
        QApplication::setActiveWindow(window.get());
        rve()->setFocus();
        QTest::keyClick(rve(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(window->IsModified());
        const QString fileName = window->OpenFilename();
        openWindow(fileName);
        focus(QStringLiteral("Alpha"));
        EXPECT_EQ(rve()->saveRvf(), joinedRvf) << "read back as saved";
        EXPECT_EQ(tableCellsOf(rve()->richDocument().content()), joined);
    }
}

TEST_F(TableWindowTest, BackgroundPicturesAreLoadedStyledSavedAndClearedFromThePanelsBackImgMenus)
{
    openAlpha();
    prompts.tableSizes.push_back(TTableSize { 2, 2 });
    trigger("rvActionInsertTable1");
    ASSERT_TRUE(showPanel() && rve()->textCursor().currentTable());
    QToolButton *tableButton = nullptr;
    QToolButton *cellButton = nullptr;
    for (QToolButton *button : panel()->findChildren<QToolButton *>()) {
        if (button->menu() == &panel()->tableBackgroundMenu())
            tableButton = button;
        if (button->menu() == &panel()->cellBackgroundMenu())
            cellButton = button;
    }
    ASSERT_TRUE(tableButton && cellButton);
    ASSERT_EQ(tableButton->text(), QStringLiteral("Back Img"));
    const auto choose = [](QToolButton *button, const char *entry) {
        WindowDriving::chooseInNextPopup(QString::fromLatin1(entry));
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    const auto tableStyle = [this] { return NoteTables::PanelValues(*rve())->table.background.style; };
    const auto checked = [](QMenu &menu) {
        QStringList ticks;
        for (QAction *entry : menu.actions())
            if (entry->isChecked())
                ticks << entry->text();
        return ticks;
    };
    const QByteArray png = PictureFixtures::pngOf(PictureFixtures::quadrantPicture());
    const QString pictureFile = writeFile(QStringLiteral("back.png"), png);

    // Loading asks for a picture and tiles it behind the table.
    prompts.files.push_back(TFileChoice { pictureFile });
    choose(tableButton, "Load Table Background Image...");
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Open Image As Cell Background"));
    EXPECT_EQ(tableStyle(), RichBackgroundStyle::Tiled);
    ASSERT_TRUE(NoteTables::BackgroundPicture(*rve(), true));
    const QImage shown = QImage::fromData(NoteTables::BackgroundPicture(*rve(), true)->picture);
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
        PictureFixtures::quadrantPicture().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(checked(panel()->tableBackgroundMenu()), QStringList { "Tiled" });

    choose(tableButton, "Stretch To Fit");
    EXPECT_EQ(tableStyle(), RichBackgroundStyle::Stretched);
    EXPECT_EQ(checked(panel()->tableBackgroundMenu()), QStringList { "Stretch To Fit" });
    choose(tableButton, "Centered");
    EXPECT_EQ(tableStyle(), RichBackgroundStyle::Centered);

    // Saved, the file holds the picture; cleared, the table shows its colour and one undo brings the picture back.
    const QString saved = path(QStringLiteral("saved.png"));
    prompts.files.push_back(TFileChoice { saved });
    choose(tableButton, "Save Table Background Image");
    EXPECT_EQ(readFile(saved), NoteTables::BackgroundPicture(*rve(), true)->picture);
    choose(tableButton, "Clear Table Background Image");
    EXPECT_EQ(tableStyle(), RichBackgroundStyle::Color);
    for (QAction *entry : panel()->tableBackgroundMenu().actions())
        if (entry->text() == QLatin1String("Tiled") || entry->text().startsWith(QLatin1String("Save")))
            EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString() << " without a picture shown";
    rve()->undo();
    EXPECT_EQ(tableStyle(), RichBackgroundStyle::Centered);

    // The cell menu acts on the cell at the caret.
    prompts.files.push_back(TFileChoice { pictureFile });
    choose(cellButton, "Load Cell Background Image...");
    EXPECT_EQ(NoteTables::PanelValues(*rve())->cellBackground, RichBackgroundStyle::Tiled);
    choose(cellButton, "Centered");
    EXPECT_EQ(NoteTables::PanelValues(*rve())->cellBackground, RichBackgroundStyle::Centered);
    EXPECT_EQ(checked(panel()->cellBackgroundMenu()), QStringList { "Centered" });
    choose(cellButton, "Clear Cell Background Image");
    EXPECT_EQ(NoteTables::PanelValues(*rve())->cellBackground, RichBackgroundStyle::Color);

    // A file that is no picture is named in a message and changes nothing.
    const NoteTables::TTablePanelValues before = *NoteTables::PanelValues(*rve());
    prompts.files.push_back(TFileChoice { writeFile(QStringLiteral("broken.png"), "not a picture") });
    choose(tableButton, "Load Table Background Image...");
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back(),
        QStringLiteral("The picture \"broken.png\" cannot be read; the table stays as it was."));
    EXPECT_EQ(*NoteTables::PanelValues(*rve()), before);
    EXPECT_TRUE(window->IsModified());
}
