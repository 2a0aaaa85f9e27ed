// CsvTable: the rows of a comma-separated file as a table of the note.
#include "editor/table/csvtable.h"

#include "core/utils/workprogress.h"
#include "platform/richtext/richbuilder.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richeditblock.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextTable>

#include <algorithm>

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
    return RowsOf(lines, 0, int(lines.size()), options);
}

RichContentTable RowsOf(const std::vector<QStringList> &lines, int from, int to, const TCsvImportResult &options,
    std::optional<int> columns)
{
    RichContentTable table;
    table.rows = to - from;
    // Counted only when not given: counting goes over every line of the file.
    table.columns = columns ? *columns : CsvImport::ColumnCount(lines);
    table.props = tableProps(options.options, table.rows);
    table.cells.reserve(size_t(table.rows) * size_t(table.columns));
    for (int row = 0; row < table.rows; ++row) {
        const QStringList &fields = lines[size_t(from + row)];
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

namespace {

// The table's first rows go in at the caret, in the editor's own styles; the cursor ends just after the table.
QTextTable *insertFirstRows(RichBuilder &builder, QTextCursor &cursor, RichContentTable rows)
{
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = std::make_shared<RichContentTable>(std::move(rows));
    RichContentItems items;
    items.push_back(std::move(item));
    cursor.removeSelectedText();
    builder.insert(cursor, items, RichInsertMode::ContinueParagraph);
    return builder.lastTable();
}

// While a table goes in, the note shows nothing of it. Qt lays a table out whole on every change of it, some tens
// of microseconds a cell: while a table of several parts goes in, nothing of the note is laid out, neither while the
// window answers in between nor while a cancelled import's note is put back, and the note is laid out once, at its
// width, when the import ends.
class TQuietNote
{
public:
    TQuietNote(RichViewEdit &editor, bool severalParts)
        : m_viewport(editor.viewport())
        , m_document(editor.document())
        , m_pageSize(editor.document()->pageSize())
    {
        m_viewport->setUpdatesEnabled(false);
        // A document without a page size is never laid out.
        if (severalParts)
            m_document->setPageSize(QSizeF(0, 0));
    }
    ~TQuietNote()
    {
        // The editor gives the document the width of a resized note itself.
        if (m_document && m_document->pageSize().isNull())
            m_document->setPageSize(m_pageSize);
        if (m_viewport) {
            m_viewport->setUpdatesEnabled(true);
            m_viewport->update();
        }
    }
    TQuietNote(const TQuietNote &) = delete;
    TQuietNote &operator=(const TQuietNote &) = delete;

private:
    QPointer<QWidget> m_viewport;
    QPointer<QTextDocument> m_document;
    QSizeF m_pageSize;
};

// The note as it was before a long import, to put back when the import is cancelled.
struct TNoteBefore
{
    std::optional<RichContent> content;
    int caret = 0;
    bool modified = false;
};

void putBack(RichDocument &document, const TNoteBefore &before)
{
    if (before.content) {
        document.setContent(*before.content);
        document.setModified(before.modified);
    } else {
        document.undo();
        document.clearUndoRedoStacks(QTextDocument::RedoStack);
    }
}

// Once the note is laid out again: the caret tells the editor where to scroll.
void putCaretBack(RichViewEdit &editor, const TNoteBefore &before)
{
    QTextCursor caret(editor.document());
    caret.setPosition(std::min(before.caret, editor.document()->characterCount() - 1));
    editor.setTextCursor(caret);
}

// Where the caret goes once the table is in: after it, or at the start of a table held as parts (the caret after it
// would have the whole table laid out before the window answers). Placed while the note is not laid out, the caret
// has no old place to be laid out up to either.
QTextCursor caretAfterImport(QTextTable *imported, const QTextCursor &after)
{
    if (!imported)
        return after;
    const std::vector<QTextTable *> parts = RichTableParts::partsOf(imported);
    return parts.size() > 1 ? parts.front()->firstCursorPosition() : after;
}

} // namespace

std::optional<QString> OpenError(const QString &fileName)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.errorString();
}

QString UnreadableText(const QString &fileName, const QString &reason)
{
    const QString text = QStringLiteral("The file \"%1\" cannot be read").arg(QDir::toNativeSeparators(fileName));
    return reason.isEmpty() ? text + QLatin1Char('.') : text + QStringLiteral(": ") + reason;
}

TImportResult Import(
    RichViewEdit &editor, const QString &fileName, const TCsvImportResult &options, TWorkProgress *progress)
{
    bool cancelled = false;
    const auto report = [&](int line, int total) {
        cancelled = progress && !progress->step(QStringLiteral("Importing...") + QString::number(line), line, total);
        return !cancelled;
    };
    std::optional<std::vector<QStringList>> lines
        = CsvImport::ReadLines(fileName, [&report](int line) { return report(line, 0); });
    if (cancelled)
        return { TImportOutcome::Cancelled, 0, 0, {} };
    if (!lines && QFileInfo(fileName).isFile())
        return { TImportOutcome::Unreadable, 0, 0, OpenError(fileName).value_or(QString()) };
    if (!lines)
        return { TImportOutcome::NoFile, 0, 0, {} };
    TImportResult result { TImportOutcome::Inserted, qint64(lines->size()), CsvImport::ColumnCount(*lines), {} };
    if (result.columns == 0)
        result.outcome = TImportOutcome::NoColumns;
    else if (!Rvf::holdsTableCells(result.rows, result.columns))
        result.outcome = TImportOutcome::TooManyCells;
    if (result.outcome != TImportOutcome::Inserted)
        return result;
    // Part by part inside one edit step, with the window answering in between.
    const int rows = int(lines->size());
    RichDocument &document = editor.richDocument();
    QTextCursor cursor = editor.textCursor();
    TNoteBefore before;
    before.caret = cursor.position();
    QTextTable *imported = nullptr;
    int undoSteps = 1;
    const int undoDepth = document.availableUndoSteps();
    before.modified = document.isModified();
    {
        const TQuietNote quiet(editor, rows > RowsPerStep);
        if (rows > RowsUndoneQuickly)
            before.content = document.content();
        {
            RichEditBlock step(document);
            // One builder for every part: the cells share the formats it derives.
            const StyleMapping mapping;
            RichBuilder builder(document, mapping);
            int done = std::min(rows, RowsPerStep);
            const int columns = int(result.columns);
            QTextTable *table = insertFirstRows(builder, cursor, RowsOf(*lines, 0, done, options, columns));
            qint64 cellsInStep = qint64(done) * columns;
            for (; done < rows && table; done = std::min(rows, done + RowsPerStep)) {
                if (!report(done, rows))
                    break;
                // A cancelled long import puts the note's content back, whatever the steps.
                if (before.content && cellsInStep >= CellsPerUndoStep) {
                    step.startNextStep();
                    ++undoSteps;
                    cellsInStep = 0;
                }
                const int to = std::min(rows, done + RowsPerStep);
                table = builder.appendRows(table, RowsOf(*lines, done, to, options, columns));
                cellsInStep += qint64(to - done) * columns;
            }
            if (table && !cancelled)
                builder.alignLastTable();
            imported = table;
        }
        // The window answers once more between the end of the edit and the first part's layout.
        if (!cancelled)
            report(rows, rows);
        if (cancelled) {
            putBack(document, before);
        } else {
            if (undoSteps > 1)
                editor.joinStepsSince(undoDepth);
            editor.setTextCursor(caretAfterImport(imported, cursor));
        }
    }
    if (cancelled) {
        putCaretBack(editor, before);
        return { TImportOutcome::Cancelled, result.rows, result.columns, {} };
    }
    editor.ensureCursorVisible();
    return result;
}

} // namespace CsvTable
