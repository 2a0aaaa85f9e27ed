// CsvTable: a comma-separated file put into a note as a new table.
#pragma once

#include "dialogs/csvimport.h"
#include "platform/richtext/richcontent.h"

class RichViewEdit;
class TWorkProgress;

namespace CsvTable {

// A table of one row per line and the widest line's columns (at most 50), in the options' look, 100 % wide; each
// cell in the table colour, as wide as its preview column, holding its whole field in text style 0 (a line break
// in the field starts a paragraph of the cell).
RichContentTable TableOf(const std::vector<QStringList> &lines, const TCsvImportResult &options);

enum class TImportOutcome { Inserted, NoColumns, NoFile, TooManyCells, Cancelled };

struct TImportResult
{
    TImportOutcome outcome = TImportOutcome::NoFile;
    // The size of the table the file makes (once it was read).
    qint64 rows = 0;
    int columns = 0;
};

// Reads the file again and inserts its table at the caret as one undo step. progress gets "Importing..." and the
// line number every 250 lines while the file is read; Cancel there leaves the note as it was. A table of more
// than Rvf::MaxTableCells cells is not inserted.
TImportResult Import(RichViewEdit &editor, const QString &fileName, const TCsvImportResult &options,
    TWorkProgress *progress = nullptr);

} // namespace CsvTable
