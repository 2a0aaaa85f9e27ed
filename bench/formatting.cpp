// Speed of two generated-content commands against the plainest fast way to the same result: a 5,000-line,
// 10-field CSV file imported as a table against a Qt table filled from fields split beforehand, and the indented
// contents list of a 20,000-item outline against the same tabbed, linked lines inserted in one edit step. Each
// plain way runs twice: into a bare document, which never lays its text out, and into a note editor's document,
// which lays out what goes in as the commands' notes do. The CSV table is also filled by plain Qt calls in the
// import's own look (the borders, colours, widths and text style it must set, each format made once): what Qt
// takes to lay out that look, apart from the import's own work; and by the note editor's own insert-table command
// with each cell filled afterwards. A 200,000-line file of three short fields (6 MB, as an address list) is
// imported into a note against the same cells built by plain QTextDocument and QTextCursor calls, and the note's
// saving against saving the same text as plain paragraphs; both report the longest time the work leaves the
// window without an answer, the import also the longest wait of a key posted to the window while it runs, and the
// saving the bytes one cell costs in the saved note. The import's peak memory (in a process of its own), Ctrl+End
// typed into the note after it (with the longest time the note's layout down to its end leaves the window without
// an answer), Ctrl+Z and Ctrl+Y typed after it and the time Cancel takes half-way through it are measured too; and
// the most cells a table holds are imported, saved and read back.
#include "core/settings/programsettings.h"
#include "core/utils/workprogress.h"
#include "dialogs/csvimport.h"
#include "document/outlinenode.h"
#include "editor/insert/contentslist.h"
#include "editor/table/csvtable.h"
#include "editor/window/progresswindow.h"
#include "peakmemory.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richlayoutsteps.h"
#include "platform/richtext/richtableformat.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputDevice>
#include <QKeyEvent>
#include <QProcess>
#include <QResizeEvent>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr int CsvLines = 5000;
constexpr int CsvFields = 10;
constexpr int LongCsvLines = 200000;
constexpr int LongCsvFields = 3;
// 20 items, each with 9 children, each of those with 110: 20,000 items on three levels.
constexpr int TopItems = 20;
constexpr int SecondItems = 9;
constexpr int ThirdItems = 110;

// The data files are named for the process (a child process takes its parent's name): benchmarks run side by side
// neither rewrite nor remove each other's files.
QString &dataName()
{
    static QString name = QString::number(QCoreApplication::applicationPid());
    return name;
}

QString csvPath()
{
    return QDir::tempPath() + QStringLiteral("/quillbox-bench-formatting-%1.csv").arg(dataName());
}

// Plain fields, a quoted one with a comma and one with a doubled quote.
QString csvField(int line, int field)
{
    switch (field % 5) {
    case 3:
        return QStringLiteral("\"%1, quoted\"").arg(line);
    case 4:
        return QStringLiteral("\"say \"\"%1\"\"\"").arg(field);
    default:
        return QStringLiteral("field %1-%2").arg(line).arg(field);
    }
}

QString longCsvPath()
{
    return QDir::tempPath() + QStringLiteral("/quillbox-bench-formatting-long-%1.csv").arg(dataName());
}

// Names, towns and numbers, about 30 bytes a line.
void writeLongCsv()
{
    QFile file(longCsvPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray bytes;
    for (int line = 0; line < LongCsvLines; ++line)
        bytes += "Name " + QByteArray::number(line) + ",Town " + QByteArray::number(line * 7 % 100000) + ","
            + QByteArray::number(line * 13 % 99991) + "\r\n";
    file.write(bytes);
}

// The longest time between two steps of the work, and between its start and first step and its last step and end:
// how long a window showing its progress would leave keys unanswered.
class GapWatch : public TWorkProgress
{
public:
    GapWatch() { m_since.start(); }
    bool step(const QString &, qint64, qint64) override
    {
        m_longest = std::max(m_longest, m_since.restart());
        return true;
    }
    qint64 finish()
    {
        m_longest = std::max(m_longest, m_since.restart());
        return m_longest;
    }

private:
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// Keys posted to the window while work runs, one at a time every few milliseconds from a thread of their own: the
// longest time from a key's posting to its handling, which the work allows only where it lets the event loop run.
class KeyWait : public QObject
{
public:
    // The keyboard the keys come from is made here, in the window's thread, and not in the posting one.
    KeyWait()
        : m_keyboard(QInputDevice::primaryKeyboard())
    {
        m_poster = std::jthread([this](std::stop_token stop) { post(stop); });
    }
    ~KeyWait() override { stop(); }
    // The longest wait, a key still waiting counted up to now (the event loop takes it once the work ends).
    qint64 finish()
    {
        stop();
        if (m_waiting.load())
            answered();
        return m_longestNs.load() / 1000000;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::event(event);
        answered();
        return true;
    }

private:
    static constexpr std::chrono::milliseconds PostEvery { 5 };

    static qint64 nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void post(const std::stop_token &stop)
    {
        while (!stop.stop_requested()) {
            if (!m_waiting.load()) {
                m_postedAt.store(nowNs());
                m_waiting.store(true);
                QCoreApplication::postEvent(this,
                    new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 0, 0, 0, QStringLiteral("a"), false, 1,
                        m_keyboard));
            }
            std::this_thread::sleep_for(PostEvery);
        }
    }
    void answered()
    {
        m_longestNs.store(std::max(m_longestNs.load(), nowNs() - m_postedAt.load()));
        m_waiting.store(false);
    }
    void stop()
    {
        if (m_poster.joinable()) {
            m_poster.request_stop();
            m_poster.join();
        }
    }

    const QInputDevice *m_keyboard;
    std::atomic<qint64> m_postedAt { 0 };
    std::atomic<bool> m_waiting { false };
    std::atomic<qint64> m_longestNs { 0 };
    std::jthread m_poster;
};

// The gaps between the work's steps, while the steps answer the window as the program's progress window does.
class AnsweringGapWatch : public GapWatch
{
public:
    explicit AnsweringGapWatch(QWidget *window)
        : m_window(QStringLiteral("Import"), window)
    {
    }
    bool step(const QString &text, qint64 done, qint64 total) override
    {
        GapWatch::step(text, done, total);
        return m_window.step(text, done, total);
    }

private:
    TProgressWindow m_window;
};

void writeCsv()
{
    QFile file(csvPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (int line = 0; line < CsvLines; ++line) {
        QStringList fields;
        for (int field = 0; field < CsvFields; ++field)
            fields << csvField(line, field);
        file.write(fields.join(QLatin1Char(',')).toUtf8() + "\r\n");
    }
}

// A note's editor: the note page shows its vertical scroll bar always, so that a long note is laid out once, at
// the width it keeps, and not again when a bar that came with its height narrows it. A hidden editor places its
// bars only when it is shown or resized: the resize places them as in the shown note.
class NoteEditor : public RichViewEdit
{
public:
    NoteEditor()
    {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QResizeEvent resize(size(), size());
        QCoreApplication::sendEvent(this, &resize);
    }
};

QTextDocument &documentOf(QTextDocument &document)
{
    return document;
}

QTextDocument &documentOf(RichViewEdit &editor)
{
    return *editor.document();
}

// Times insert into a fresh target each round; making and destroying the target stay out of the timing.
template <typename Target, typename Insert> void timeInsertsIntoFresh(benchmark::State &state, Insert insert)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<Target>();
        state.ResumeTiming();
        insert(*target);
        benchmark::DoNotOptimize(documentOf(*target).characterCount());
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}

void ImportCsvAsTable(benchmark::State &state)
{
    TCsvImportResult options;
    timeInsertsIntoFresh<NoteEditor>(
        state, [&options](RichViewEdit &editor) { CsvTable::Import(editor, csvPath(), options); });
}

// Each cell gets its line's field as plain text.
void fillCells(QTextTable &table, const std::vector<QStringList> &lines)
{
    for (int row = 0; row < int(lines.size()); ++row)
        for (int column = 0; column < CsvFields; ++column)
            table.cellAt(row, column).firstCursorPosition().insertText(lines[size_t(row)].value(column));
}

void insertTableOfSplitFields(QTextDocument &document, const std::vector<QStringList> &lines)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextTable *table = cursor.insertTable(int(lines.size()), CsvFields);
    fillCells(*table, lines);
    cursor.endEditBlock();
}

void InsertTableOfSplitFields(benchmark::State &state)
{
    const std::vector<QStringList> lines = *CsvImport::ReadLines(csvPath(), {});
    timeInsertsIntoFresh<QTextDocument>(
        state, [&lines](QTextDocument &document) { insertTableOfSplitFields(document, lines); });
}

// The same into a note editor's document, which lays out what goes in as the import's table does.
void InsertTableOfSplitFieldsInANote(benchmark::State &state)
{
    const std::vector<QStringList> lines = *CsvImport::ReadLines(csvPath(), {});
    timeInsertsIntoFresh<NoteEditor>(
        state, [&lines](RichViewEdit &editor) { insertTableOfSplitFields(*editor.document(), lines); });
}

// The cells' formats of each column, the block format and the text format the import gives a table of these lines.
void insertTableInTheImportsLook(RichViewEdit &editor, const std::vector<QStringList> &lines)
{
    const RichContentTable content = CsvTable::TableOf(lines, TCsvImportResult());
    const QTextCharFormat chars = editor.style().charFormat(0);
    const QTextBlockFormat block = editor.style().blockFormat(0);
    QTextTableFormat tableFormat = RichTableFormat::tableFormat(content.props);
    tableFormat.setProperty(RichProperty::ParaStyle, 0);
    tableFormat.setColumnWidthConstraints({});
    std::vector<QTextCharFormat> cellFormats;
    for (int column = 0; column < content.columns; ++column) {
        cellFormats.push_back(RichTableFormat::cellFormat(content.cells[size_t(column)].props, content.props));
        cellFormats.back().merge(chars);
    }
    QTextCursor cursor(editor.document());
    cursor.beginEditBlock();
    QTextTable *table = cursor.insertTable(content.rows, content.columns, tableFormat);
    for (const RichContentCell &cell : content.cells) {
        QTextTableCell tableCell = table->cellAt(cell.row, cell.column);
        tableCell.setFormat(cellFormats[size_t(cell.column)]);
        QTextCursor cellCursor = tableCell.firstCursorPosition();
        cellCursor.setBlockFormat(block);
        cellCursor.insertText(cell.items.front().text, chars);
    }
    QTextBlockFormat filler = block;
    filler.setProperty(RichProperty::TableFiller, true);
    QTextCursor after = table->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    after.setBlockFormat(filler);
    cursor.endEditBlock();
}

void InsertTableInTheImportsLookInANote(benchmark::State &state)
{
    const std::vector<QStringList> lines = *CsvImport::ReadLines(csvPath(), {});
    timeInsertsIntoFresh<NoteEditor>(
        state, [&lines](RichViewEdit &editor) { insertTableInTheImportsLook(editor, lines); });
}

// The note editor's own "insert table" command for the lines' size, then each cell filled with its field in one
// more edit step: the table every new note table starts as, borders and cell formats included.
void insertEditorTableOfSplitFields(RichViewEdit &editor, const std::vector<QStringList> &lines)
{
    editor.insertTable(int(lines.size()), CsvFields);
    QTextCursor cursor = editor.textCursor();
    QTextTable *table = cursor.currentTable();
    cursor.beginEditBlock();
    fillCells(*table, lines);
    cursor.endEditBlock();
}

void InsertEditorTableOfSplitFields(benchmark::State &state)
{
    const std::vector<QStringList> lines = *CsvImport::ReadLines(csvPath(), {});
    timeInsertsIntoFresh<NoteEditor>(
        state, [&lines](RichViewEdit &editor) { insertEditorTableOfSplitFields(editor, lines); });
}

// Lays a small table out once, so that the first row timed does not pay for the font and shaping caches a process
// fills on its first layout.
void warmUp()
{
    std::vector<QStringList> lines = *CsvImport::ReadLines(csvPath(), {});
    lines.resize(std::min<size_t>(lines.size(), 50));
    RichViewEdit editor;
    insertTableOfSplitFields(*editor.document(), lines);
}

std::unique_ptr<TOutlineNode> outline()
{
    auto root = std::make_unique<TOutlineNode>();
    int32_t id = 1;
    const auto add = [&id](TOutlineNode &parent) {
        TOutlineItem item;
        item.Id = id;
        item.Name = QStringLiteral("Item %1 <notes> & more").arg(id);
        ++id;
        return parent.appendChild(item);
    };
    for (int top = 0; top < TopItems; ++top) {
        TOutlineNode *first = add(*root);
        for (int second = 0; second < SecondItems; ++second) {
            TOutlineNode *middle = add(*first);
            for (int third = 0; third < ThirdItems; ++third)
                add(*middle);
        }
    }
    return root;
}

void importLongCsvIntoANote(benchmark::State &state, const TCsvImportResult &options)
{
    qint64 longestGap = 0;
    qint64 longestKeyWait = 0;
    timeInsertsIntoFresh<NoteEditor>(state, [&](RichViewEdit &editor) {
        AnsweringGapWatch gaps(&editor);
        KeyWait keys;
        CsvTable::Import(editor, longCsvPath(), options, &gaps);
        longestGap = std::max(longestGap, gaps.finish());
        longestKeyWait = std::max(longestKeyWait, keys.finish());
    });
    state.counters["longest_unanswered_ms"] = double(longestGap);
    state.counters["KeyWaitMs"] = double(longestKeyWait);
    state.counters["cells"] = double(LongCsvLines) * LongCsvFields;
}

void ImportLongCsvIntoANote(benchmark::State &state)
{
    importLongCsvIntoANote(state, TCsvImportResult());
}

// The same with each column as wide as the form's preview column, as the form imports: the columns' cells differ.
void ImportLongCsvWithColumnWidthsIntoANote(benchmark::State &state)
{
    TCsvImportResult options;
    options.columnWidths = { 80, 120, 60 };
    importLongCsvIntoANote(state, options);
}

// Cancels the import once half the rows are in, as a click on Cancel does.
class CancelHalfWay : public TWorkProgress
{
public:
    bool step(const QString &, qint64 done, qint64 total) override
    {
        if (total == 0 || done * 2 < total)
            return true;
        if (!m_cancelled.isValid())
            m_cancelled.start();
        return false;
    }
    qint64 sinceCancel() const { return m_cancelled.isValid() ? m_cancelled.elapsed() : -1; }

private:
    QElapsedTimer m_cancelled;
};

// The long import cancelled half-way: how long the note takes to be as it was again once Cancel is clicked.
void CancelTheLongImportHalfWay(benchmark::State &state)
{
    qint64 answered = 0;
    timeInsertsIntoFresh<NoteEditor>(state, [&answered](RichViewEdit &editor) {
        CancelHalfWay cancel;
        CsvTable::Import(editor, longCsvPath(), TCsvImportResult(), &cancel);
        answered = cancel.sinceCancel();
    });
    state.counters["cancel_answered_ms"] = double(answered);
}

void BuildLongCsvCellsByPlainQtCalls(benchmark::State &state)
{
    const std::vector<QStringList> lines = *CsvImport::ReadLines(longCsvPath(), {});
    timeInsertsIntoFresh<QTextDocument>(state, [&lines](QTextDocument &document) {
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        QTextTable *table = cursor.insertTable(int(lines.size()), LongCsvFields);
        for (int row = 0; row < int(lines.size()); ++row)
            for (int column = 0; column < LongCsvFields; ++column)
                table->cellAt(row, column).firstCursorPosition().insertText(lines[size_t(row)].value(column));
        cursor.endEditBlock();
    });
}

void SaveNoteWithTheLongCsvTable(benchmark::State &state)
{
    NoteEditor editor;
    CsvTable::Import(editor, longCsvPath(), TCsvImportResult());
    qint64 bytes = 0;
    qint64 longestGap = 0;
    for (auto _ : state) {
        GapWatch gaps;
        bytes = editor.saveRvf([&gaps](qint64 done, qint64 total) { return gaps.step({}, done, total); })->size();
        longestGap = std::max(longestGap, gaps.finish());
    }
    state.counters["longest_unanswered_ms"] = double(longestGap);
    state.counters["bytes_per_cell"] = double(bytes) / (double(LongCsvLines) * LongCsvFields);
    state.counters["saved_MB"] = double(bytes) / 1e6;
}

// Ctrl+End typed into the note right after the import: the caret goes to the end of the long table's note, which is
// laid out down to there first; and the longest time between two steps of that layout, which a window showing its
// progress leaves unanswered.
void CtrlEndAfterTheLongImport(benchmark::State &state)
{
    NoteEditor editor;
    CsvTable::Import(editor, longCsvPath(), TCsvImportResult());
    GapWatch *gaps = nullptr;
    editor.setLayoutProgress([&gaps] {
        return RichProgress([&gaps](qint64 done, qint64 total) { return gaps->step(QString(), done, total); });
    });
    qint64 longestGap = 0;
    bool atEnd = true;
    for (auto _ : state) {
        state.PauseTiming();
        editor.moveCursor(QTextCursor::Start);
        state.ResumeTiming();
        AnsweringGapWatch watch(&editor);
        gaps = &watch;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::sendEvent(&editor, &press);
        longestGap = std::max(longestGap, watch.finish());
        atEnd = atEnd && editor.textCursor().atEnd();
    }
    state.counters["longest_unanswered_ms"] = double(longestGap);
    state.counters["at_end"] = atEnd ? 1 : 0;
}

// Ctrl+Z typed into the note right after the import, then Ctrl+Y: how long the note takes to be as it was before
// the import and to have the table back, and the longest time between two of their steps, which the window showing
// their progress leaves unanswered.
void UndoTheLongImport(benchmark::State &state)
{
    qint64 longestGap = 0;
    qint64 redoMs = 0;
    qint64 longestRedoGap = 0;
    bool putBack = true;
    bool broughtBack = true;
    for (auto _ : state) {
        state.PauseTiming();
        NoteEditor editor;
        QTextCursor typed = editor.textCursor();
        typed.insertText(QStringLiteral("Typed before the import"));
        editor.setTextCursor(typed);
        const QString before = editor.document()->toPlainText();
        CsvTable::Import(editor, longCsvPath(), TCsvImportResult());
        const QString imported = editor.document()->toPlainText();
        QCoreApplication::processEvents();
        AnsweringGapWatch *gaps = nullptr;
        editor.setStepProgress([&gaps](bool) {
            return RichProgress([&gaps](qint64 done, qint64 total) { return gaps->step(QString(), done, total); });
        });
        const auto typeTimed = [&](Qt::Key key) {
            AnsweringGapWatch watch(&editor);
            gaps = &watch;
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QCoreApplication::sendEvent(&editor, &press);
            QCoreApplication::processEvents();
            return watch.finish();
        };
        state.ResumeTiming();
        longestGap = std::max(longestGap, typeTimed(Qt::Key_Z));
        state.PauseTiming();
        putBack = putBack && editor.document()->toPlainText() == before;
        QElapsedTimer redo;
        redo.start();
        longestRedoGap = std::max(longestRedoGap, typeTimed(Qt::Key_Y));
        redoMs = std::max(redoMs, redo.elapsed());
        broughtBack = broughtBack && editor.document()->toPlainText() == imported;
        state.ResumeTiming();
    }
    state.counters["longest_unanswered_ms"] = double(longestGap);
    state.counters["put_back"] = putBack ? 1 : 0;
    state.counters["redo_ms"] = double(redoMs);
    state.counters["redo_longest_unanswered_ms"] = double(longestRedoGap);
    state.counters["brought_back"] = broughtBack ? 1 : 0;
}

// Waits, the window answering keys, until the shown editor's document is laid out down to its end, which Qt does
// in the background: how long that takes, and the longest a key waits meanwhile.
void timeLayoutInTheBackground(benchmark::State &state, QTextEdit &editor)
{
    const QTextBlock last = editor.document()->lastBlock();
    QElapsedTimer laidOut;
    laidOut.start();
    KeyWait keys;
    while (last.layout()->lineCount() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    state.counters["laid_out_ms"] = double(laidOut.elapsed());
    state.counters["KeyWaitMs"] = double(keys.finish());
}

// The window right after the long import, while the rest of the table is laid out in the background.
void LayOutTheLongImportInTheBackground(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        NoteEditor editor;
        editor.show();
        CsvTable::Import(editor, longCsvPath(), TCsvImportResult());
        state.ResumeTiming();
        timeLayoutInTheBackground(state, editor);
    }
}

// The same, the layout left to Qt's own background steps.
void LayOutTheLongImportInQtsOwnSteps(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        NoteEditor editor;
        delete editor.document()->findChild<RichLayoutSteps *>();
        editor.show();
        CsvTable::Import(editor, longCsvPath(), TCsvImportResult());
        state.ResumeTiming();
        timeLayoutInTheBackground(state, editor);
    }
}

// The import in a process of its own, which reports its peak resident memory.
void PeakMemoryOfTheLongImport(benchmark::State &state)
{
    double peakBytes = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--peak-long-import"), dataName() });
        process.waitForFinished(-1);
        peakBytes = process.readAllStandardOutput().trimmed().toDouble() * 1024;
    }
    state.counters["peak_MB"] = peakBytes / 1e6;
    state.counters["file_MB"] = double(QFileInfo(longCsvPath()).size()) / 1e6;
}

int printPeakOfTheLongImport()
{
    NoteEditor editor;
    if (CsvTable::Import(editor, longCsvPath(), TCsvImportResult()).outcome != CsvTable::TImportOutcome::Inserted)
        return 1;
    printOwnPeakKilobytes();
    return 0;
}

// The most cells a table holds (two fields a line) imported into a note, the note saved and read back into a
// document of its own: the time of the whole round trip, and whether every cell came back.
void ImportSaveAndReadBackTheMostCells(benchmark::State &state)
{
    const QString fileName
        = QDir::tempPath() + QStringLiteral("/quillbox-bench-formatting-most-%1.csv").arg(dataName());
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QByteArray bytes;
        for (int line = 0; line < Rvf::MaxTableCells / 2; ++line)
            bytes += "Name " + QByteArray::number(line) + ",Town " + QByteArray::number(line) + "\r\n";
        file.write(bytes);
    }
    const std::vector<QStringList> lines = *CsvImport::ReadLines(fileName, {});
    bool equal = false;
    for (auto _ : state) {
        NoteEditor editor;
        if (CsvTable::Import(editor, fileName, TCsvImportResult()).outcome != CsvTable::TImportOutcome::Inserted)
            break;
        RichDocument reopened;
        if (reopened.loadRvf(editor.saveRvf()) != RichLoadResult::Loaded)
            break;
        const RichContent content = reopened.content();
        const RichContentTable &table = *content.items.back().table;
        equal = table.cells.size() == size_t(Rvf::MaxTableCells)
            && std::all_of(table.cells.begin(), table.cells.end(), [&lines](const RichContentCell &cell) {
                   return cell.items.size() == 1 && cell.items[0].text == lines[size_t(cell.row)][cell.column];
               });
    }
    QFile::remove(fileName);
    state.counters["cells"] = Rvf::MaxTableCells;
    state.counters["read_back_equal"] = equal ? 1 : 0;
}

void SaveTheSameTextAsPlainParagraphs(benchmark::State &state)
{
    const std::vector<QStringList> lines = *CsvImport::ReadLines(longCsvPath(), {});
    RichDocument document;
    QString text;
    for (const QStringList &fields : lines)
        text += fields.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    document.addPlainText(text);
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = document.saveRvf().size();
    state.counters["saved_MB"] = double(bytes) / 1e6;
}

void InsertIndentedContents(benchmark::State &state)
{
    const std::unique_ptr<TOutlineNode> root = outline();
    const TProgramSettings settings;
    timeInsertsIntoFresh<NoteEditor>(state, [&root, &settings](RichViewEdit &editor) {
        const std::vector<ContentsList::TContentsEntry> entries
            = ContentsList::Entries(*root, nullptr, ContentsList::TContentsScope::AllItems);
        ContentsList::InsertIndented(editor, entries, settings);
    });
}

void insertTabbedLinkedLines(QTextDocument &document, const std::vector<ContentsList::TContentsEntry> &entries)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    const QTextCharFormat plain;
    for (const ContentsList::TContentsEntry &entry : entries) {
        cursor.insertText(QString(entry.indent, QLatin1Char('\t')), plain);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(ContentsList::LinkTarget(entry.id));
        link.setForeground(Qt::blue);
        link.setFontUnderline(true);
        cursor.insertText(entry.name, link);
        cursor.insertBlock();
    }
    cursor.endEditBlock();
}

void InsertTabbedLinkedLines(benchmark::State &state)
{
    const std::unique_ptr<TOutlineNode> root = outline();
    const std::vector<ContentsList::TContentsEntry> entries
        = ContentsList::Entries(*root, nullptr, ContentsList::TContentsScope::AllItems);
    timeInsertsIntoFresh<QTextDocument>(
        state, [&entries](QTextDocument &document) { insertTabbedLinkedLines(document, entries); });
}

// The same into a note editor's document, which lays out what goes in as the contents list's lines are.
void InsertTabbedLinkedLinesInANote(benchmark::State &state)
{
    const std::unique_ptr<TOutlineNode> root = outline();
    const std::vector<ContentsList::TContentsEntry> entries
        = ContentsList::Entries(*root, nullptr, ContentsList::TContentsScope::AllItems);
    timeInsertsIntoFresh<NoteEditor>(
        state, [&entries](RichViewEdit &editor) { insertTabbedLinkedLines(*editor.document(), entries); });
}

} // namespace

BENCHMARK(ImportCsvAsTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InsertTableOfSplitFields)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InsertTableOfSplitFieldsInANote)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InsertTableInTheImportsLookInANote)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InsertEditorTableOfSplitFields)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportLongCsvIntoANote)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportLongCsvWithColumnWidthsIntoANote)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CancelTheLongImportHalfWay)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BuildLongCsvCellsByPlainQtCalls)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CtrlEndAfterTheLongImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(UndoTheLongImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LayOutTheLongImportInTheBackground)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LayOutTheLongImportInQtsOwnSteps)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeakMemoryOfTheLongImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SaveNoteWithTheLongCsvTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportSaveAndReadBackTheMostCells)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SaveTheSameTextAsPlainParagraphs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(InsertIndentedContents)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InsertTabbedLinkedLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InsertTabbedLinkedLinesInANote)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--peak-long-import") == 0) {
        dataName() = QString::fromLocal8Bit(argv[2]);
        return printPeakOfTheLongImport();
    }
    writeCsv();
    writeLongCsv();
    warmUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(csvPath());
    QFile::remove(longCsvPath());
    return 0;
}
