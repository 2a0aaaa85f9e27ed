// CsvImport: comma-separated files read as rows of fields for a new table in a note.
#pragma once

#include "platform/graphics/color.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace CsvImport {

constexpr int MaxColumns = 50;
constexpr int PreviewFieldLength = 255;
// Every this many lines the import reports its progress.
constexpr int ProgressLines = 250;
// A line longer than this is read in pieces, so that a file without line ends cannot take all memory at once.
constexpr qint64 MaxLineBytes = 1 << 20;

// Splits at commas outside double quotes. A quote switches quoting on and off and is not kept, except that two
// quotes inside a quoted field are one quote character. Empty fields count, but a line ending in a comma has no
// empty last field; an empty line has no fields.
QStringList SplitQuoted(const QString &line);

// The file's lines split into fields, each line read as UTF-8 when it is valid UTF-8, else as CP-1252. A line
// whose quoted field is still open at its end goes on in the next line of the file: the field holds a line break
// ("\n"). progress gets the number of each ProgressLines-th line and answers whether to go on. Nothing when the
// file cannot be opened or progress said stop.
std::optional<std::vector<QStringList>> ReadLines(
    const QString &fileName, const std::function<bool(int line)> &progress = {});

// The number of columns a table of these lines gets: the widest line's fields, at most MaxColumns.
int ColumnCount(const std::vector<QStringList> &lines);

// The warning for a file whose table would hold more cells than a table may (Rvf::MaxTableCells).
QString TooManyCellsText(qint64 rows, qint64 columns);

} // namespace CsvImport

// The table options of the import dialog, each number kept within 0 .. 1000.
struct TCsvTableOptions
{
    int borderWidth = 1;
    int cellBorderWidth = 1;
    int cellPadding = 2;
    int cellVSpacing = 0;
    int cellHSpacing = 0;
    int borderVSpacing = 0;
    int borderHSpacing = 0;
    TColor borderColor = cl3DDkShadow;
    TColor cellBorderColor = clBtnShadow;
    TColor tableColor = clWindow;

    static constexpr int Maximum = 1000;
    void clamp();
    bool operator==(const TCsvTableOptions &) const = default;
};

struct TCsvImportRequest
{
    QString fileName;
};

// What "OK" gives: the options and each preview column's width in pixels.
struct TCsvImportResult
{
    TCsvTableOptions options;
    std::vector<int> columnWidths;
};
