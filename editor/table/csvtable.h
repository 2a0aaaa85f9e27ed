// CsvTable: a comma-separated file put into a note as a new table.
#pragma once

#include "dialogs/csvimport.h"
#include "platform/richtext/richcontent.h"

#include <optional>

class RichViewEdit;
class TWorkProgress;

namespace CsvTable {

// A table of one row per line and the widest line's columns (at most 50), in the options' look, 100 % wide; each
// cell in the table colour, as wide as its preview column, holding its whole field in text style 0 (a line break
// in the field starts a paragraph of the cell).
RichContentTable TableOf(const std::vector<QStringList> &lines, const TCsvImportResult &options);
// The same for the lines from `from` up to before `to`: a part of that table, its rows counted from `from`. The
// table's columns, when known, save counting them again over every line for each part.
RichContentTable RowsOf(const std::vector<QStringList> &lines, int from, int to, const TCsvImportResult &options,
    std::optional<int> columns = std::nullopt);

// Rows that go into the note in one step between two answers of the window.
constexpr int RowsPerStep = 250;
// Undoing a table costs Qt some microseconds a cell (about 2 s for 200,000 rows of three cells), where putting the
// note's content back takes a fraction of a second. A cancelled import of up to this many rows is undone; a longer
// one puts the note's content back.
constexpr int RowsUndoneQuickly = 5000;
// A longer table goes in as several undo steps of about this many cells, which Ctrl+Z and Ctrl+Y take together, the
// window answering in between: each costs Qt a few tenths of a second to undo or redo, and each step's end some
// hundredths more, as Qt goes over the whole note again.
constexpr int CellsPerUndoStep = 150000;

enum class TImportOutcome { Inserted, NoColumns, NoFile, Unreadable, TooManyCells, Cancelled };

struct TImportResult
{
    TImportOutcome outcome = TImportOutcome::NoFile;
    // The size of the table the file makes (once it was read).
    qint64 rows = 0;
    int columns = 0;
    // Why the file could not be opened or read (Unreadable).
    QString error;
};

// The system's reason why a file that is there cannot be opened for reading; nothing when it opens or is missing.
std::optional<QString> OpenError(const QString &fileName);

// The message of a file that is there but cannot be opened or read.
QString UnreadableText(const QString &fileName, const QString &reason);

// Reads the file again and inserts its table at the caret as one step for Ctrl+Z (a long table as several of the
// document's undo steps, joined in the editor). progress gets "Importing..." and the line number every 250 lines
// while the file is read, then with the row number and the rows while the table goes in, RowsPerStep rows at a time;
// Cancel at any step leaves the note as it was (after a long table had begun to go in, the note's earlier steps can
// no longer be undone). A table of more than Rvf::MaxTableCells cells is not inserted.
TImportResult Import(
    RichViewEdit &editor, const QString &fileName, const TCsvImportResult &options, TWorkProgress *progress = nullptr);

} // namespace CsvTable
