// CsvTable: a comma-separated file put into a note as a new table.
#pragma once

#include "dialogs/csvimport.h"
#include "platform/richtext/richcontent.h"

#include <functional>

class RichViewEdit;

namespace CsvTable {

// A table of one row per line and the widest line's columns (at most 50), in the options' look, 100 % wide; each
// cell in the table colour, as wide as its preview column, holding its whole field in text style 0.
RichContentTable TableOf(const std::vector<QStringList> &lines, const TCsvImportResult &options);

enum class TImportOutcome { Inserted, NoColumns, NoFile };

// Reads the file again and inserts its table at the caret as one undo step; progress gets "Importing..." and the
// line number every 250 lines, then an empty text when done.
TImportOutcome Import(RichViewEdit &editor, const QString &fileName, const TCsvImportResult &options,
    const std::function<void(const QString &caption)> &progress = {});

} // namespace CsvTable
