// NoteTables: the table commands of the note editor that go beyond one table edit: the panel's values and
// changes, background pictures, joining two tables and turning a table into text.
#pragma once

#include "platform/richtext/richtableprops.h"

#include <QString>
#include <optional>

class QTextTable;
class RichViewEdit;

namespace NoteTables {

// A table or cell width: positive pixels, negative per cent, 0 automatic.
struct TWidthValue
{
    int value = 0;
    bool percent = false;
    bool operator==(const TWidthValue &) const = default;
};
TWidthValue WidthValue(int bestWidth);
int BestWidth(const TWidthValue &width);

// What the "Table" panel shows of the table at the caret.
struct TTablePanelValues
{
    RichTableProps table;
    TColor cellColor = clNone;
    bool cellColorShown = false;
    // Only while the caret is in a cell and nothing is selected.
    std::optional<TWidthValue> cellWidth;
    std::optional<TWidthValue> cellHeight;
    RichBackgroundStyle cellBackground = RichBackgroundStyle::Color;
    bool operator==(const TTablePanelValues &) const = default;
};

// The panel's values; nothing when the caret is in no table.
std::optional<TTablePanelValues> PanelValues(const RichViewEdit &editor);

// The panel's boxes, each a value of the table or of the target cells.
enum class TTableField {
    TableWidth,
    BorderWidth,
    CellBorderWidth,
    CellPadding,
    CellSpacingV,
    CellSpacingH,
    BorderSpacingV,
    BorderSpacingH,
    TableColor,
    TableBorderColor,
    CellBorderColor,
    CellColor,
    CellWidth,
    CellHeight,
};

// The value a box shows, set in the panel's values (as the dialog collects them).
void SetField(TTablePanelValues &values, TTableField field, int value);

// Applies one box's value (widths: TTableField::TableWidth, CellWidth and CellHeight take BestWidth values) to the
// table at the caret or its target cells as one undo step; false when the caret is in no table.
bool ApplyField(RichViewEdit &editor, TTableField field, int value);

// The background commands by their tags: 100 clears the cells' pictures (style colour, pictures kept), 2, 3, 4 set
// the cells' style tiled, stretched or centred; 101, 20, 30, 40 the same for the table. One undo step.
bool ApplyBackgroundStyle(RichViewEdit &editor, int tag);
// A picture for the target cells (forTable false) or the table; cells and tables of style colour become tiled.
bool ApplyBackgroundPicture(RichViewEdit &editor, bool forTable, const RichBackground &picture);
// The table's picture, or the first target cell's that has one.
std::optional<RichBackground> BackgroundPicture(const RichViewEdit &editor, bool forTable);

// The fields that differ between before and after, applied as one undo step ("Table and Cell Properties...").
void ApplyPanelValues(RichViewEdit &editor, const TTablePanelValues &before, const TTablePanelValues &after);

// The item before the table at the caret is a table too.
bool CanJoinTables(const RichViewEdit &editor);
// Appends the rows of the table at the caret to the table before it, adding columns to the first one when it has
// fewer; the second table and the empty line it leaves go, text around them stays. One undo step. Gives the error
// text, and changes nothing, when the caret is in no table right after a table (TablesRequiredText) or when the
// joined table would hold more than Rvf::MaxTableCells cells (TooManyCellsText); none when joined.
std::optional<QString> JoinTables(RichViewEdit &editor);
inline const QString TablesRequiredText = QStringLiteral("Tables required");
// The warning for a table that would grow past Rvf::MaxTableCells cells.
QString TooManyCellsText();

// Replaces the table at the caret by its cells' contents, each cell's in paragraphs of its own, row by row. One
// undo step.
bool ConvertTableToText(RichViewEdit &editor);

} // namespace NoteTables
