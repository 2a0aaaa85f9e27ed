// TTablePrompts: the table dialogs as the window runs them; scripted in tests.
#pragma once

#include "dialogs/csvimportform.h"
#include "editor/table/notetables.h"

#include <optional>

struct TTableSize
{
    int rows = 0;
    int columns = 0;
};

struct TTablePrompts
{
    virtual ~TTablePrompts() = default;
    // "Insert Table...": the size of a new table; with grid, the quick size grid at the mouse. Nothing when cancelled.
    virtual std::optional<TTableSize> chooseTableSize(bool grid) = 0;
    // "Table and Cell Properties...": the values as the user left them; nothing when cancelled.
    virtual std::optional<NoteTables::TTablePanelValues> editTableProperties(
        const NoteTables::TTablePanelValues &values)
        = 0;
    // The CSV import dialog on the file: the table to insert; nothing when cancelled or empty.
    virtual std::optional<TCsvImportResult> importCsv(const TCsvImportRequest &request) = 0;
};
