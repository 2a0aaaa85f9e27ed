// CsvTable: the rows of a comma-separated file as a table of the note.
#include "editor/table/csvtable.h"

#include "core/utils/workprogress.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richeditblock.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"

namespace CsvTable {

namespace {

constexpr int FullWidth = -100;

RichTableProps tableProps(const TCsvTableOptions &options, int rows)
{
    RichTableProps props;
    props.bestWidth = FullWidth;
    props.borderWidth = options.borderWidth;
    props.cellBorderWidth = options.cellBorderWidth;
    props.cellPadding = options.cellPadding;
    props.cellVSpacing = options.cellVSpacing;
    props.cellHSpacing = options.cellHSpacing;
    props.borderVSpacing = options.borderVSpacing;
    props.borderHSpacing = options.borderHSpacing;
    props.color = options.tableColor;
    props.borderColor = options.borderColor;
    props.cellBorderColor = options.cellBorderColor;
    props.rowBestHeights = QList<int>(rows, 0);
    return props;
}

// One paragraph per line of the field.
RichContentItems fieldItems(const QString &text)
{
    RichContentItems items;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        RichContentItem item;
        item.styleNo = 0;
        item.paraStart = true;
        item.text = line;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

RichContentTable TableOf(const std::vector<QStringList> &lines, const TCsvImportResult &options)
{
    RichContentTable table;
    table.rows = int(lines.size());
    table.columns = CsvImport::ColumnCount(lines);
    table.props = tableProps(options.options, table.rows);
    table.cells.reserve(size_t(table.rows) * size_t(table.columns));
    for (int row = 0; row < table.rows; ++row) {
        const QStringList &fields = lines[size_t(row)];
        for (int column = 0; column < table.columns; ++column) {
            RichContentCell cell;
            cell.row = row;
            cell.column = column;
            cell.props.color = options.options.tableColor;
            if (size_t(column) < options.columnWidths.size())
                cell.props.bestWidth = options.columnWidths[size_t(column)];
            cell.items = fieldItems(column < fields.size() ? fields[column] : QString());
            table.cells.push_back(std::move(cell));
        }
    }
    return table;
}

TImportResult Import(
    RichViewEdit &editor, const QString &fileName, const TCsvImportResult &options, TWorkProgress *progress)
{
    bool cancelled = false;
    const auto report = [&](int line) {
        cancelled = progress && !progress->step(QStringLiteral("Importing...") + QString::number(line), line, 0);
        return !cancelled;
    };
    std::optional<std::vector<QStringList>> lines = CsvImport::ReadLines(fileName, report);
    if (cancelled)
        return { TImportOutcome::Cancelled };
    if (!lines)
        return { TImportOutcome::NoFile };
    TImportResult result { TImportOutcome::Inserted, qint64(lines->size()), CsvImport::ColumnCount(*lines) };
    if (result.columns == 0)
        result.outcome = TImportOutcome::NoColumns;
    else if (!Rvf::holdsTableCells(result.rows, result.columns))
        result.outcome = TImportOutcome::TooManyCells;
    if (result.outcome != TImportOutcome::Inserted)
        return result;
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = std::make_shared<RichContentTable>(TableOf(*lines, options));
    lines.reset(); // the table holds the fields now
    RichContent content;
    content.sheet = editor.style();
    content.items.push_back(std::move(item));
    RichDocument &document = editor.richDocument();
    RichEditBlock step(document);
    QTextCursor cursor = editor.textCursor();
    cursor.removeSelectedText();
    document.insertContent(cursor, content);
    editor.setTextCursor(cursor);
    return result;
}

} // namespace CsvTable
