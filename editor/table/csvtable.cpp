// CsvTable: the rows of a comma-separated file as a table of the note.
#include "editor/table/csvtable.h"

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richeditblock.h"
#include "platform/richtext/richviewedit.h"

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

RichContentItem fieldItem(const QString &text)
{
    RichContentItem item;
    item.styleNo = 0;
    item.paraStart = true;
    item.text = text;
    return item;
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
            cell.items.push_back(fieldItem(column < fields.size() ? fields[column] : QString()));
            table.cells.push_back(std::move(cell));
        }
    }
    return table;
}

TImportOutcome Import(RichViewEdit &editor, const QString &fileName, const TCsvImportResult &options,
    const std::function<void(const QString &)> &progress)
{
    const auto report = [&progress](int line) {
        if (progress)
            progress(QStringLiteral("Importing...") + QString::number(line));
    };
    const std::optional<std::vector<QStringList>> lines = CsvImport::ReadLines(fileName, report);
    if (progress)
        progress(QString());
    if (!lines)
        return TImportOutcome::NoFile;
    if (CsvImport::ColumnCount(*lines) == 0)
        return TImportOutcome::NoColumns;
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = std::make_shared<RichContentTable>(TableOf(*lines, options));
    RichContent content;
    content.sheet = editor.style();
    content.items.push_back(std::move(item));
    RichDocument &document = editor.richDocument();
    RichEditBlock step(document);
    QTextCursor cursor = editor.textCursor();
    cursor.removeSelectedText();
    document.insertContent(cursor, content);
    editor.setTextCursor(cursor);
    return TImportOutcome::Inserted;
}

} // namespace CsvTable
