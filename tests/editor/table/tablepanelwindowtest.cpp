// The table commands and the "Table" panel worked in the window as a user works them: the row, column and cell
// commands of the Table menu, the panel following the ruler and an import, several selected cells, the ranges of
// its boxes, colours over background pictures, the picture folder, and the table dialogs themselves.
#include "dialogs/tablesizeform.h"
#include "dialogs/tablesizegrid.h"
#include "editor/note/notepage.h"
#include "editor/note/noteruler.h"
#include "editor/table/tablepanel.h"
#include "editor/window/maineditor.h"
#include "editor/window/windowprompts.h"
#include "editortesthelpers.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richviewedit.h"
#include "support/picturefixtures.h"
#include "ui/colorbutton.h"
#include "ui/colorpaletteitem.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The scripted prompts, but with the window's own table dialogs while realTableDialogs is set.
class TableDialogPrompts : public ScriptedPrompts
{
public:
    bool realTableDialogs = false;

    std::optional<TTableSize> chooseTableSize(bool grid) override
    {
        if (!realTableDialogs)
            return ScriptedPrompts::chooseTableSize(grid);
        tableSizeGrids.push_back(grid);
        return m_dialogs.chooseTableSize(grid);
    }
    std::optional<NoteTables::TTablePanelValues> editTableProperties(
        const NoteTables::TTablePanelValues &values) override
    {
        if (!realTableDialogs)
            return ScriptedPrompts::editTableProperties(values);
        tablePropertyRequests.push_back(values);
        return m_dialogs.editTableProperties(values);
    }

private:
    TWindowPrompts m_dialogs { nullptr };
};

// The first table of the note (its first part), or null.
QTextTable *firstTable(QTextDocument &document)
{
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

QString cellText(const QTextTableCell &cell)
{
    QTextCursor text = cell.firstCursorPosition();
    text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return text.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('/'));
}

// The table's rows as the user reads them: "a|b" for each row, a merged cell once, with its span ("a (1x2)").
QStringList rowsOf(QTextTable *table)
{
    QStringList rows;
    if (!table)
        return rows;
    for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            QString text = cellText(cell);
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                text += QStringLiteral(" (%1x%2)").arg(cell.rowSpan()).arg(cell.columnSpan());
            cells << text;
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Types the text over a box's value as the user does: a click into it, the old value selected, the keys, then the
// key that confirms it (Return in the panel, Tab in a dialog whose Return is its OK).
void typeInto(QAbstractSpinBox &box, const QString &text, Qt::Key confirm = Qt::Key_Return)
{
    // The click activates the box's window, as the window system does.
    QApplication::setActiveWindow(box.window());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    ASSERT_TRUE(box.hasFocus()) << box.objectName().toStdString();
    box.selectAll();
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), confirm);
}

// Opens the colour box's drop-down with a click on its arrow and runs the step on it once it is up.
bool workColourDropDown(QToolButton &box, const std::function<void(QMenu &)> &step)
{
    auto opened = std::make_shared<bool>(false);
    QTimer::singleShot(0, [opened, step] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            *opened = true;
            step(*menu);
        }
    });
    QApplication::setActiveWindow(box.window());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, box.height() / 2));
    // The window system gives the window its activation back once the drop-down has closed.
    QApplication::setActiveWindow(box.window());
    return *opened;
}

// A colour from the box's drop-down: the palette's cell of that index, or "Transparent" for -1.
bool pickColour(QToolButton &box, int paletteCell)
{
    return workColourDropDown(box, [paletteCell](QMenu &menu) {
        if (paletteCell < 0) {
            QAction *transparent = WindowDriving::entryCaptioned(menu.actions(), QStringLiteral("Transparent"));
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(transparent).center());
            return;
        }
        QWidget *palette = menu.findChild<QWidget *>(QStringLiteral("ColorPalette"));
        QTest::mouseClick(palette->findChildren<QToolButton *>().at(paletteCell), Qt::LeftButton);
    });
}

QStringList checkedEntries(const QMenu &menu)
{
    QStringList ticks;
    for (const QAction *entry : menu.actions())
        if (entry->isChecked())
            ticks << entry->text();
    return ticks;
}

QStringList enabledEntries(const QMenu &menu)
{
    QStringList enabled;
    for (const QAction *entry : menu.actions())
        if (!entry->isSeparator() && entry->isEnabled())
            enabled << entry->text();
    return enabled;
}

class TablePanelWindowTest : public EditorWindowTest
{
protected:
    TableDialogPrompts dialogs;

    ~TablePanelWindowTest() override
    {
        WindowDriving::dropWaitingSteps();
        window.reset();
    }

    void openAlpha() { openAlphaIn(writeDataFile(QStringLiteral("tables.qbx"), EditorFixture::everyKind())); }
    void openAlphaIn(const QString &fileName)
    {
        window = std::make_unique<TMainEditor>(settings, &dialogs);
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        QApplication::setActiveWindow(window.get());
        focus(QStringLiteral("Alpha"));
        rve()->setFocus();
        QCoreApplication::processEvents();
        window->updateActions();
    }
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    QAction *action(const char *name) const { return window->action(QString::fromLatin1(name)); }
    TTablePanel *panel() const { return window->findChild<TTablePanel *>(); }
    TTablePanel *showPanel() { return showTablePanel(*window); }
    template <typename Box> Box *panelBox(const char *name) const
    {
        return panel() ? panel()->findChild<Box *>(QString::fromLatin1(name)) : nullptr;
    }
    // The Table menu's command chosen with the keys, the window active and the note focused as after a click.
    bool choose(const char *name)
    {
        QApplication::setActiveWindow(window.get());
        rve()->setFocus();
        window->updateActions();
        const bool chosen = WindowDriving::chooseCommand(*window, *action(name));
        QApplication::setActiveWindow(window.get());
        rve()->setFocus();
        return chosen;
    }
    // A table of that size from "Insert Table..." at the note's end (the size dialog answered by the script), its
    // cells typed row by row with Tab between them.
    QTextTable *insertTable(int rows, int columns, const QStringList &texts = {})
    {
        QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
        dialogs.tableSizes.push_back(TTableSize { rows, columns });
        if (!choose("rvActionInsertTable1"))
            return nullptr;
        for (qsizetype at = 0; at < texts.size(); ++at) {
            if (at > 0)
                QTest::keyClick(rve(), Qt::Key_Tab);
            QTest::keyClicks(rve(), texts[at]);
        }
        return rve()->textCursor().currentTable();
    }
    void clickCell(QTextTable *table, int row, int column)
    {
        QApplication::setActiveWindow(window.get());
        clickTableCell(*rve(), table, row, column);
    }
    // Ctrl+Z typed into the note.
    void undoWithKeys()
    {
        QApplication::setActiveWindow(window.get());
        rve()->setFocus();
        QTest::keyClick(rve(), Qt::Key_Z, Qt::ControlModifier);
    }
    RichCellProps cellProps(QTextTable *table, int row, int column) const
    {
        return RichTableEditing::cellProps(table->cellAt(row, column));
    }
    // The panel's "Back Img" button of the cell group or of the table group.
    QToolButton *backgroundButton(bool forTable) const
    {
        QMenu &menu = forTable ? panel()->tableBackgroundMenu() : panel()->cellBackgroundMenu();
        for (QToolButton *button : panel()->findChildren<QToolButton *>())
            if (button->menu() == &menu)
                return button;
        return nullptr;
    }
    bool chooseBackgroundEntry(bool forTable, const QString &entry)
    {
        QToolButton *button = backgroundButton(forTable);
        return button && WindowDriving::chooseFromButtonMenu(*button, { entry });
    }
};

} // namespace

// Each row, column and cell command of the Table menu acts on the cells at the caret or the selected cells, and one
// Ctrl+Z takes it back.
TEST_F(TablePanelWindowTest, RowColumnAndCellCommandsFromTheMenuActOnTheCaretsCellsAsOneUndoStep)
{
    const struct
    {
        const char *what;
        int row;
        int column;
        std::vector<Qt::Key> shiftKeys; // pressed with Shift after the click: a selection of cells
        std::vector<const char *> commands; // the last one is undone
        QStringList rows;
    } cases[] = {
        { "a row above the caret's", 1, 0, {}, { "rvActionTableInsertRowsAbove1" }, { "a|b", "|", "c|d", "e|f" } },
        { "a row above the first", 0, 1, {}, { "rvActionTableInsertRowsAbove1" }, { "|", "a|b", "c|d", "e|f" } },
        { "a column left of the caret's", 2, 1, {}, { "rvActionTableInsertColLeft1" }, { "a||b", "c||d", "e||f" } },
        { "a column left of the first", 0, 0, {}, { "rvActionTableInsertColLeft1" }, { "|a|b", "|c|d", "|e|f" } },
        { "the caret's row deleted", 1, 1, {}, { "rvActionTableDeleteRows1" }, { "a|b", "e|f" } },
        { "the selected rows deleted", 0, 0, { Qt::Key_Down }, { "rvActionTableDeleteRows1" }, { "e|f" } },
        { "every row deleted", 0, 1, { Qt::Key_Down, Qt::Key_Down }, { "rvActionTableDeleteRows1" }, {} },
        { "a merged row split", 0, 0, { Qt::Key_Right, Qt::Key_Right },
            { "rvActionTableMergeCells1", "rvActionTableSplitCells1" }, { "a/b|", "c|d", "e|f" } },
        { "a merged column split", 1, 1, { Qt::Key_Down },
            { "rvActionTableMergeCells1", "rvActionTableSplitCells1" }, { "a|b", "c|d/f", "e|" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openAlpha();
        QTextTable *table = insertTable(3, 2, { "a", "b", "c", "d", "e", "f" });
        ASSERT_TRUE(table);
        clickCell(table, c.row, c.column);
        for (Qt::Key key : c.shiftKeys)
            QTest::keyClick(rve(), key, Qt::ShiftModifier);
        for (size_t at = 0; at + 1 < c.commands.size(); ++at)
            ASSERT_TRUE(choose(c.commands[at]));
        const QByteArray before = rve()->saveRvf();
        ASSERT_TRUE(choose(c.commands.back()));
        EXPECT_EQ(rowsOf(firstTable(*rve()->document())), c.rows);
        undoWithKeys();
        EXPECT_EQ(rve()->saveRvf(), before) << "one Ctrl+Z takes it back";
    }
}

// A column edge dragged on the ruler and a long table imported from a CSV file each leave the panel showing the
// table at the caret as it is then.
TEST_F(TablePanelWindowTest, ThePanelShowsTheTableAgainAfterARulerDragAndAnImport)
{
    openAlpha();
    QTextTable *table = insertTable(1, 2, { "left", "right" });
    ASSERT_TRUE(table && showPanel());
    clickCell(table, 0, 0);
    auto *cellWidth = panelBox<QSpinBox>("speCellWidth");
    ASSERT_TRUE(cellWidth && cellWidth->isEnabled());
    ASSERT_EQ(cellWidth->text(), QStringLiteral("Auto"));

    TNoteRuler &ruler = *window->notePage()->RVRuler1();
    const QList<int> edges = ruler.columnEdges();
    ASSERT_EQ(edges.size(), 2);
    QTest::mousePress(&ruler, Qt::LeftButton, {}, QPoint(edges[0], 3));
    QTest::mouseMove(&ruler, QPoint(edges[0] - 40, 3));
    QTest::mouseRelease(&ruler, Qt::LeftButton, {}, QPoint(edges[0] - 40, 3));
    const int dragged = cellProps(table, 0, 0).bestWidth;
    ASSERT_GT(dragged, 0) << "the drag gave the column a width";
    EXPECT_EQ(cellWidth->text(), QString::number(dragged)) << "the panel shows the dragged width";

    // A table long enough to be held in parts leaves the caret at its start.
    auto *border = panelBox<QSpinBox>("speTableBorderWidth");
    ASSERT_TRUE(border);
    typeInto(*border, QStringLiteral("6"));
    ASSERT_EQ(rve()->tableProps()->borderWidth, 6);
    QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_FALSE(border->isEnabled());
    QByteArray csv;
    for (int line = 0; line < RichTableParts::rowsPerPart(2) + 50; ++line)
        csv += "name " + QByteArray::number(line) + ",town\n";
    dialogs.files.push_back(TFileChoice { writeFile(QStringLiteral("long.csv"), csv) });
    dialogs.csvAnswers.push_back(TCsvImportResult {});
    ASSERT_TRUE(choose("qbaImportCSVasTable"));
    QCoreApplication::processEvents();
    QTextTable *imported = rve()->textCursor().currentTable();
    ASSERT_TRUE(imported && imported != table) << "the caret in the imported table";
    EXPECT_TRUE(border->isEnabled());
    EXPECT_EQ(border->value(), rve()->tableProps()->borderWidth);
    EXPECT_NE(border->value(), 6) << "not the first table's";
}

// A note opened with a table of its own values: showing the panel and moving the caret through the table fill the
// panel, and Ctrl+Z afterwards finds nothing to undo.
TEST_F(TablePanelWindowTest, FillingThePanelAddsNoUndoStep)
{
    openAlpha();
    QTextTable *table = insertTable(2, 2, { "a", "b", "c", "d" });
    ASSERT_TRUE(table && showPanel());
    clickCell(table, 0, 0);
    typeInto(*panelBox<QSpinBox>("speTableBorderWidth"), QStringLiteral("5"));
    typeInto(*panelBox<QSpinBox>("speTableWidth"), QStringLiteral("70%"));
    clickCell(table, 0, 0);
    typeInto(*panelBox<QSpinBox>("speCellWidth"), QStringLiteral("120"));
    clickCell(table, 1, 1);
    ASSERT_TRUE(pickColour(*panelBox<QToolButton>("cpbCellColor"), 13));
    rve()->setFocus();
    QTest::keyClick(rve(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(window->IsModified());
    const QString fileName = window->OpenFilename();
    window.reset();

    openAlphaIn(fileName);
    ASSERT_TRUE(showPanel());
    table = firstTable(*rve()->document());
    ASSERT_TRUE(table);
    const QByteArray opened = rve()->saveRvf();
    const struct
    {
        const char *where;
        int row; // -1: after the table
        int column;
        QString cellWidth;
    } cases[] = {
        { "the first cell", 0, 0, QStringLiteral("120") },
        { "the coloured cell", 1, 1, QStringLiteral("Auto") },
        { "after the table", -1, 0, {} },
        { "back in the first cell", 0, 0, QStringLiteral("120") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        if (c.row < 0)
            QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
        else
            clickCell(table, c.row, c.column);
        auto *border = panelBox<QSpinBox>("speTableBorderWidth");
        EXPECT_EQ(border->isEnabled(), c.row >= 0);
        if (c.row >= 0) {
            EXPECT_EQ(border->value(), 5) << "the panel is filled";
            EXPECT_EQ(panelBox<QSpinBox>("speTableWidth")->text(), QStringLiteral("70 %"));
            EXPECT_EQ(panelBox<QSpinBox>("speCellWidth")->text(), c.cellWidth);
        }
        EXPECT_FALSE(rve()->document()->isUndoAvailable()) << "no undo step";
        EXPECT_FALSE(window->IsModified());
        undoWithKeys();
        EXPECT_EQ(rve()->saveRvf(), opened) << "Ctrl+Z finds nothing to undo";
    }
}

// With several cells selected the panel shows the colour and background of the last of them and no width or
// height of one cell; a width typed then goes to every selected cell, the automatic width too.
TEST_F(TablePanelWindowTest, SeveralSelectedCellsShowTheLastCellsValuesAndTakeAWidthTogether)
{
    openAlpha();
    QTextTable *table = insertTable(1, 3, { "a", "b", "c" });
    ASSERT_TRUE(table && showPanel());
    const QString picture
        = writeFile(QStringLiteral("back.png"), PictureFixtures::pngOf(PictureFixtures::quadrantPicture()));
    const struct
    {
        int column;
        int paletteCell;
        const char *width;
        const char *height;
        const char *background; // a picture shown that way; none: the cell's colour
    } cells[] = {
        { 0, 13, "120", "40", nullptr },
        { 1, 16, "80", "30", "Centered" },
        { 2, 26, "60", "20", "Stretch To Fit" },
    };
    auto *colour = panelBox<TColorButton>("cpbCellColor");
    auto *width = panelBox<QSpinBox>("speCellWidth");
    auto *height = panelBox<QSpinBox>("speCellHeight");
    ASSERT_TRUE(colour && width && height);
    for (const auto &cell : cells) {
        clickCell(table, 0, cell.column);
        ASSERT_TRUE(pickColour(*colour, cell.paletteCell));
        typeInto(*width, QString::fromLatin1(cell.width));
        typeInto(*height, QString::fromLatin1(cell.height));
        if (cell.background) {
            dialogs.files.push_back(TFileChoice { picture });
            ASSERT_TRUE(chooseBackgroundEntry(false, QStringLiteral("Load Cell Background Image...")));
            ASSERT_TRUE(chooseBackgroundEntry(false, QString::fromLatin1(cell.background)));
        }
    }
    const struct
    {
        const char *what;
        int from; // the column clicked
        std::vector<Qt::Key> shiftKeys;
        int last; // the column whose values show
        bool oneCell;
    } cases[] = {
        { "the first two cells", 0, { Qt::Key_Right, Qt::Key_Right }, 1, false },
        { "all three, selected leftwards", 2, { Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left }, 2, false },
        // The click lands where the caret of the leftward selection stands: only the selection goes.
        { "the first cell alone", 0, {}, 0, true },
        { "the middle cell alone", 1, {}, 1, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clickCell(table, 0, c.from);
        for (Qt::Key key : c.shiftKeys)
            QTest::keyClick(rve(), key, Qt::ShiftModifier);
        ASSERT_EQ(rve()->textCursor().hasSelection(), !c.oneCell);
        const auto &shown = cells[c.last];
        EXPECT_EQ(colour->color(), StandardPaletteColors().at(shown.paletteCell));
        EXPECT_EQ(checkedEntries(panel()->cellBackgroundMenu()),
            shown.background ? QStringList { QString::fromLatin1(shown.background) } : QStringList {});
        EXPECT_EQ(enabledEntries(panel()->cellBackgroundMenu()).contains(QStringLiteral("Clear Cell Background Image")),
            shown.background != nullptr);
        if (c.oneCell) {
            EXPECT_EQ(width->text(), QString::fromLatin1(shown.width));
            EXPECT_EQ(height->text(), QString::fromLatin1(shown.height));
        } else {
            for (const auto &cell : cells) {
                EXPECT_NE(width->text(), QString::fromLatin1(cell.width)) << "no one cell's width";
                EXPECT_NE(height->text(), QString::fromLatin1(cell.height)) << "no one cell's height";
            }
        }
    }

    // A width typed over several selected cells: each takes it, and the automatic width as well.
    for (const char *typed : { "90", "0" }) {
        SCOPED_TRACE(typed);
        clickCell(table, 0, 0);
        QTest::keyClick(rve(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(rve(), Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_TRUE(rve()->textCursor().hasSelection());
        typeInto(*width, QString::fromLatin1(typed));
        EXPECT_EQ(cellProps(table, 0, 0).bestWidth, QByteArray(typed).toInt());
        EXPECT_EQ(cellProps(table, 0, 1).bestWidth, QByteArray(typed).toInt());
        EXPECT_EQ(cellProps(table, 0, 2).bestWidth, 60) << "not selected";
    }
}

// The boxes take what is typed up to their top, 2000 or, for Table Width, 10000; a key past the top or a minus is
// refused. Per cent shows with a space before "%" only in Table Width.
TEST_F(TablePanelWindowTest, TheBoxesTakeValuesUpToTheirTopAndOnlyTableWidthSpacesItsPercent)
{
    openAlpha();
    QTextTable *table = insertTable(2, 2);
    ASSERT_TRUE(table && showPanel());
    const auto tableValue = [this](int RichTableProps::*field) {
        return std::function<int()>([this, field] { return (*rve()->tableProps()).*field; });
    };
    const auto cellValue = [this, table](int RichCellProps::*field) {
        return std::function<int()>([this, table, field] { return cellProps(table, 0, 0).*field; });
    };
    const struct
    {
        const char *box;
        const char *typed;
        std::function<int()> stored;
        int value;
        const char *shown;
    } cases[] = {
        { "speTableBorderWidth", "2000", tableValue(&RichTableProps::borderWidth), 2000, "2000" },
        { "speTableBorderWidth", "2001", tableValue(&RichTableProps::borderWidth), 200, "200" },
        { "speCellBdrWidth", "2000", tableValue(&RichTableProps::cellBorderWidth), 2000, "2000" },
        { "speCellPadding", "2000", tableValue(&RichTableProps::cellPadding), 2000, "2000" },
        { "speCellSpacingH", "-3", tableValue(&RichTableProps::cellHSpacing), 3, "3" },
        { "speCellSpacingV", "2000", tableValue(&RichTableProps::cellVSpacing), 2000, "2000" },
        { "speTableSpacingH", "2000", tableValue(&RichTableProps::borderHSpacing), 2000, "2000" },
        { "speTableSpacingV", "20000", tableValue(&RichTableProps::borderVSpacing), 2000, "2000" },
        { "speTableWidth", "10000", tableValue(&RichTableProps::bestWidth), 10000, "10000" },
        { "speTableWidth", "10001", tableValue(&RichTableProps::bestWidth), 10000, "10000" },
        { "speTableWidth", "50%", tableValue(&RichTableProps::bestWidth), -50, "50 %" },
        { "speCellWidth", "2000", cellValue(&RichCellProps::bestWidth), 2000, "2000" },
        { "speCellWidth", "2001", cellValue(&RichCellProps::bestWidth), 2000, "2000" },
        { "speCellWidth", "40%", cellValue(&RichCellProps::bestWidth), -40, "40%" },
        { "speCellHeight", "2000", cellValue(&RichCellProps::bestHeight), 2000, "2000" },
        { "speCellHeight", "25%", cellValue(&RichCellProps::bestHeight), -25, "25%" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        clickCell(table, 0, 0);
        auto *box = panelBox<QSpinBox>(c.box);
        ASSERT_TRUE(box && box->isEnabled());
        typeInto(*box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.stored(), c.value);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
    }
}

// A colour picked in "Cell Color" or "Table Color" over a background picture shows the colour: the style goes back
// to colour, the picture kept, and one Ctrl+Z brings the picture back.
TEST_F(TablePanelWindowTest, ACellOrTableColourPickedOverABackgroundPictureShowsTheColour)
{
    openAlpha();
    QTextTable *table = insertTable(2, 2, { "a" });
    ASSERT_TRUE(table && showPanel());
    clickCell(table, 0, 0);
    const QString picture
        = writeFile(QStringLiteral("back.png"), PictureFixtures::pngOf(PictureFixtures::quadrantPicture()));
    for (bool forTable : { false, true }) {
        dialogs.files.push_back(TFileChoice { picture });
        ASSERT_TRUE(chooseBackgroundEntry(forTable,
            forTable ? QStringLiteral("Load Table Background Image...") : QStringLiteral("Load Cell Background Image...")));
    }
    const auto cellBackground = [&] { return cellProps(table, 0, 0).background; };
    const auto tableBackground = [&] { return rve()->tableProps()->background; };
    ASSERT_EQ(cellBackground().style, RichBackgroundStyle::Tiled);
    ASSERT_EQ(tableBackground().style, RichBackgroundStyle::Tiled);
    // "Transparent" is what the boxes show already: chosen, it applies all the same.
    const struct
    {
        const char *box;
        int paletteCell; // -1: "Transparent"
        bool forTable;
    } cases[] = {
        { "cpbCellColor", 26, false },
        { "cpbCellColor", -1, false },
        { "cpbTableColor", 13, true },
        { "cpbTableColor", -1, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.paletteCell));
        const auto background = [&] { return c.forTable ? tableBackground() : cellBackground(); };
        QMenu &menu = c.forTable ? panel()->tableBackgroundMenu() : panel()->cellBackgroundMenu();
        const QByteArray pictureBytes = background().picture;
        auto *box = panelBox<QToolButton>(c.box);
        ASSERT_TRUE(box);
        ASSERT_TRUE(pickColour(*box, c.paletteCell));
        const TColor colour = c.forTable ? rve()->tableProps()->color : cellProps(table, 0, 0).color;
        EXPECT_EQ(colour, c.paletteCell < 0 ? clNone : StandardPaletteColors().at(c.paletteCell));
        EXPECT_EQ(background().style, RichBackgroundStyle::Color) << "the colour shows";
        EXPECT_EQ(background().picture, pictureBytes) << "the picture is kept";
        EXPECT_EQ(checkedEntries(menu), QStringList {}) << "the menu shows no picture style";
        undoWithKeys();
        EXPECT_EQ(background().style, RichBackgroundStyle::Tiled) << "one Ctrl+Z brings the picture back";
        EXPECT_EQ(checkedEntries(menu), QStringList { "Tiled" });
    }
}

// The background picture dialogs start in the program's remembered picture folder; a picture opened from another
// folder makes that the remembered one, which the other picture commands start in next; Cancel keeps it.
TEST_F(TablePanelWindowTest, TheBackgroundPictureDialogStartsInTheRememberedPictureFolderAndRemembersTheNewOne)
{
    openAlpha();
    QTextTable *table = insertTable(2, 2, { "a" });
    ASSERT_TRUE(table && showPanel());
    clickCell(table, 0, 0);
    QDir(folder.path()).mkdir(QStringLiteral("art"));
    QDir(folder.path()).mkdir(QStringLiteral("photos"));
    const QByteArray png = PictureFixtures::pngOf(PictureFixtures::quadrantPicture());
    const QString art = QFileInfo(writeFile(QStringLiteral("art/tile.png"), png)).absolutePath();
    const QString photos = QFileInfo(writeFile(QStringLiteral("photos/wall.png"), png)).absolutePath();
    window->settings().LastOpenPicturePath = art;
    const struct
    {
        const char *entry;
        bool forTable;
        QString chosen; // empty: Cancel
        QString startsIn;
        QString remembered;
    } cases[] = {
        { "Load Table Background Image...", true, photos + QStringLiteral("/wall.png"), art, photos },
        { "Load Cell Background Image...", false, {}, photos, photos },
        { "Load Cell Background Image...", false, art + QStringLiteral("/tile.png"), photos, art },
        { "Save Table Background Image", true, {}, art, art },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        dialogs.files.push_back(c.chosen.isEmpty() ? std::nullopt : std::optional(TFileChoice { c.chosen }));
        ASSERT_TRUE(chooseBackgroundEntry(c.forTable, QString::fromLatin1(c.entry)));
        ASSERT_FALSE(dialogs.fileRequests.empty());
        EXPECT_EQ(dialogs.fileRequests.back().initialFolder, c.startsIn);
        EXPECT_EQ(window->settings().LastOpenPicturePath, c.remembered);
    }
    EXPECT_TRUE(NoteTables::BackgroundPicture(*rve(), false)) << "the cell took the picture";

    // The outline's "Add Sub Image" starts where the table's picture came from.
    focus(QStringLiteral("Notebook"));
    dialogs.files.push_back(std::nullopt);
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("qbaAddSubImage")));
    EXPECT_EQ(dialogs.fileRequests.back().initialFolder, art);
}

// "Join Tables into One Table" is offered only in a table right after another table: elsewhere its entry is
// disabled, so it never meets a table without one before it.
TEST_F(TablePanelWindowTest, JoinTablesIsOfferedOnlyInATableRightAfterAnother)
{
    openAlpha();
    QTextTable *single = insertTable(1, 2, { "one" });
    ASSERT_TRUE(single);
    QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(rve(), QStringLiteral("between"));
    QTest::keyClick(rve(), Qt::Key_Return);
    QTextTable *afterText = insertTable(1, 2, { "two" });
    QTextTable *adjacent = insertTable(1, 2, { "three" });
    ASSERT_TRUE(afterText && adjacent);
    ASSERT_TRUE(NoteTables::CanJoinTables(*rve())) << "the last two tables are adjacent";
    const struct
    {
        const char *where;
        QTextTable *table; // null: the note's text
        bool offered;
    } cases[] = {
        { "the first table", single, false },
        { "a table after text", afterText, false },
        { "the text between", nullptr, false },
        { "a table right after another", adjacent, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        if (c.table) {
            clickCell(c.table, 0, 0);
        } else {
            const QTextCursor between = rve()->document()->find(QStringLiteral("between"));
            QTest::mouseClick(rve()->viewport(), Qt::LeftButton, {}, rve()->cursorRect(between).center());
            ASSERT_FALSE(rve()->textCursor().currentTable());
        }
        window->updateActions();
        const QStringList path = WindowDriving::menuPathTo(*window, *action("qbaJoinTables"));
        ASSERT_FALSE(path.isEmpty()) << "the Table menu holds it";
        EXPECT_EQ(action("qbaJoinTables")->isEnabled(), c.offered);
    }
    const size_t messages = dialogs.messages.size();
    ASSERT_TRUE(choose("qbaJoinTables"));
    EXPECT_EQ(dialogs.messages.size(), messages) << "no error";
    EXPECT_EQ(rowsOf(firstTable(*rve()->document())).size(), 1);
}

namespace {

class TableDialogWindowTest : public TablePanelWindowTest
{
protected:
    void SetUp() override { dialogs.realTableDialogs = true; }
};

// Polls for the table size form, the quick grid popping up as well as the dialog, and runs the step on it once.
void whenSizeForm(std::function<void(TTableSizeForm &)> step)
{
    auto *poll = new QTimer(qApp);
    poll->setObjectName(QStringLiteral("WindowDriving.step"));
    poll->setProperty("waitsFor", QStringLiteral("TTableSizeForm"));
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        QWidget *up = QApplication::activePopupWidget();
        auto *form = qobject_cast<TTableSizeForm *>(up ? up : QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QTest::qWait(30);
        step(*form);
    });
    poll->start();
}

// The centre of the grid's cell of that row and column (from 1), where the pointer marks a table of that size.
QPoint gridCell(int rows, int columns)
{
    return { (columns - 1) * TTableSizeGrid::CellSize + TTableSizeGrid::CellSize / 2,
        (rows - 1) * TTableSizeGrid::CellSize + TTableSizeGrid::CellSize / 2 };
}

} // namespace

// "Insert Table..." opens the size dialog: the rows and columns typed into it and OK, or a cell of its grid
// clicked, make a table of that size at the caret; Cancel or Esc make none.
TEST_F(TableDialogWindowTest, TheInsertTableDialogMakesATableOfTheSizeTypedOrClickedInIt)
{
    const struct
    {
        const char *what;
        std::function<void(TTableSizeForm &)> answer;
        int rows; // 0: no table
        int columns;
    } cases[] = {
        { "typed, OK",
            [](TTableSizeForm &form) {
                typeInto(*form.findChild<QSpinBox *>(QStringLiteral("seColumns")), QStringLiteral("4"), Qt::Key_Tab);
                typeInto(*form.findChild<QSpinBox *>(QStringLiteral("seRows")), QStringLiteral("3"), Qt::Key_Tab);
                QTest::mouseClick(
                    form.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            },
            3, 4 },
        { "typed, Return",
            [](TTableSizeForm &form) {
                typeInto(*form.findChild<QSpinBox *>(QStringLiteral("seColumns")), QStringLiteral("1"), Qt::Key_Tab);
                typeInto(*form.findChild<QSpinBox *>(QStringLiteral("seRows")), QStringLiteral("5"), Qt::Key_Return);
            },
            5, 1 },
        { "the grid clicked",
            [](TTableSizeForm &form) {
                auto *grid = form.findChild<TTableSizeGrid *>();
                QTest::mouseMove(grid, gridCell(2, 6));
                QTest::mouseClick(grid, Qt::LeftButton, {}, gridCell(2, 6));
            },
            2, 6 },
        { "typed, Cancel",
            [](TTableSizeForm &form) {
                typeInto(*form.findChild<QSpinBox *>(QStringLiteral("seRows")), QStringLiteral("7"), Qt::Key_Tab);
                QTest::mouseClick(
                    form.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            },
            0, 0 },
        { "Esc", [](TTableSizeForm &form) { QTest::keyClick(&form, Qt::Key_Escape); }, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openAlpha();
        dialogs.tableSizeGrids.clear();
        const QString before = noteText();
        whenSizeForm(c.answer);
        ASSERT_TRUE(choose("rvActionInsertTable1"));
        EXPECT_EQ(dialogs.tableSizeGrids, std::vector<bool> { false });
        QTextTable *table = firstTable(*rve()->document());
        if (c.rows == 0) {
            EXPECT_EQ(table, nullptr);
            EXPECT_EQ(noteText(), before);
            EXPECT_FALSE(window->IsModified());
            continue;
        }
        ASSERT_TRUE(table);
        EXPECT_EQ(table->rows(), c.rows);
        EXPECT_EQ(table->columns(), c.columns);
        EXPECT_EQ(rve()->textCursor().currentTable(), table) << "the caret in the new table";
    }
}

// "Quick Table..." pops up the grid: the cell clicked gives the table's rows and columns; Esc gives none.
TEST_F(TableDialogWindowTest, TheQuickTableGridMakesATableOfTheCellClicked)
{
    const struct
    {
        const char *what;
        std::function<void(TTableSizeForm &)> answer;
        int rows;
        int columns;
    } cases[] = {
        { "a cell clicked",
            [](TTableSizeForm &form) {
                auto *grid = form.findChild<TTableSizeGrid *>();
                QTest::mouseMove(grid, gridCell(3, 2));
                QTest::mouseClick(grid, Qt::LeftButton, {}, gridCell(3, 2));
            },
            3, 2 },
        { "the far cell clicked",
            [](TTableSizeForm &form) {
                auto *grid = form.findChild<TTableSizeGrid *>();
                const QPoint far = gridCell(TTableSizeGrid::Rows, TTableSizeGrid::Columns);
                QTest::mouseMove(grid, far);
                QTest::mouseClick(grid, Qt::LeftButton, {}, far);
            },
            TTableSizeGrid::Rows, TTableSizeGrid::Columns },
        { "Esc", [](TTableSizeForm &form) { QTest::keyClick(&form, Qt::Key_Escape); }, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openAlpha();
        dialogs.tableSizeGrids.clear();
        whenSizeForm(c.answer);
        ASSERT_TRUE(choose("qbaInsertTableUI"));
        EXPECT_EQ(dialogs.tableSizeGrids, std::vector<bool> { true });
        QTextTable *table = firstTable(*rve()->document());
        if (c.rows == 0) {
            EXPECT_EQ(table, nullptr);
            continue;
        }
        ASSERT_TRUE(table);
        EXPECT_EQ(table->rows(), c.rows);
        EXPECT_EQ(table->columns(), c.columns);
    }
}

// "Table and Cell Properties..." opens the dialog with the table's values; what is typed into it changes the table
// and the caret's cell on OK, as one undo step; Cancel changes nothing.
TEST_F(TableDialogWindowTest, ValuesTypedIntoTheTablePropertiesDialogChangeTheTableOnOk)
{
    const struct
    {
        const char *what;
        QDialogButtonBox::StandardButton button;
    } cases[] = { { "OK", QDialogButtonBox::Ok }, { "Cancel", QDialogButtonBox::Cancel } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openAlpha();
        dialogs.realTableDialogs = false;
        QTextTable *table = insertTable(2, 2, { "a" });
        dialogs.realTableDialogs = true;
        ASSERT_TRUE(table);
        const RichTableProps tableBefore = *rve()->tableProps();
        const RichCellProps cellBefore = cellProps(table, 0, 0);
        const QByteArray before = rve()->saveRvf();
        int shownBorder = -1;
        QString title;
        WindowDriving::whenModal<QDialog>([&](QDialog &dialog) {
            title = dialog.windowTitle();
            const auto box = [&dialog](const char *name) {
                return dialog.findChild<QSpinBox *>(QString::fromLatin1(name));
            };
            shownBorder = box("speTableBorderWidth")->value();
            for (const QToolButton *button : dialog.findChildren<QToolButton *>())
                EXPECT_FALSE(button->isVisible() && button->text() == QStringLiteral("Back Img"))
                    << "the picture menus act on the note at once and are not in the dialog";
            typeInto(*box("speTableBorderWidth"), QStringLiteral("5"), Qt::Key_Tab);
            typeInto(*box("speCellPadding"), QStringLiteral("9"), Qt::Key_Tab);
            typeInto(*box("speTableWidth"), QStringLiteral("75%"), Qt::Key_Tab);
            typeInto(*box("speCellWidth"), QStringLiteral("140"), Qt::Key_Tab);
            QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(c.button), Qt::LeftButton);
        });
        ASSERT_TRUE(choose("rvActionTableProperties1"));
        EXPECT_EQ(title, QStringLiteral("Table and Cell Properties"));
        EXPECT_EQ(shownBorder, tableBefore.borderWidth) << "the dialog shows the table's values";
        const RichTableProps tableAfter = *rve()->tableProps();
        if (c.button == QDialogButtonBox::Cancel) {
            EXPECT_EQ(rve()->saveRvf(), before) << "Cancel changes nothing";
            continue;
        }
        EXPECT_EQ(tableAfter.borderWidth, 5);
        EXPECT_EQ(tableAfter.cellPadding, 9);
        EXPECT_EQ(tableAfter.bestWidth, -75);
        EXPECT_EQ(cellProps(table, 0, 0).bestWidth, 140);
        EXPECT_EQ(tableAfter.cellBorderWidth, tableBefore.cellBorderWidth) << "what was not typed stays";
        EXPECT_EQ(cellProps(table, 0, 1).bestWidth, cellBefore.bestWidth) << "only the caret's cell";
        undoWithKeys();
        EXPECT_EQ(rve()->saveRvf(), before) << "one Ctrl+Z takes it all back";
    }
}
