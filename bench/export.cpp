// Speed and peak memory of exporting a large 4.0 data file (20,000 items in 400 notebooks, about 110 MB of styled
// notes, a picture in every fifth and a table in every tenth), loaded first: all items joined into one HTML file
// and one Simple HTML file per item (in turns with the one HTML file), against reading every note with the RVF reader
// and writing its escaped text and its pictures' bytes to as many files; all items joined into one text file, one RTF
// file and one note-format file, in time and in peak memory beside the one HTML file; printing 1,000 joined notes to
// PDF against QTextDocument::print of the joined document; publishing a stand-alone eBook against saving and copying
// the reader and the file into one file.
// `--items N` makes a smaller file for a quick run.
#include "benchsupport.h"
#include "core/settings/programsettings.h"
#include "dialogs/itemexport.h"
#include "dialogs/itemjoin.h"
#include "dialogs/notesprint.h"
#include "document/datafilereader.h"
#include "document/datafilewriter.h"
#include "document/ebookwriter.h"
#include "document/outlinedocument.h"
#include "peakmemory.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rvfreader.h"
#include "platform/richtext/rvfwriter.h"
#include "richbenchnote.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// Not a constant, since main replaces it from `--items`. It is part of the data file's name and
// sets how many items are generated, so it must be final before the first call of dataFilePath,
// which keeps its path for the rest of the run.
int itemCount = 20000;
// The notebook counts as one of the 50: item 0 is a notebook, items 1 to 49 are its notes, and
// item 50 is the next notebook.
constexpr int ItemsPerNotebook = 50; // 20,000 items make 400 notebooks
constexpr int StyleCount = 20;
constexpr int ParagraphsPerNote = 5;
constexpr int RunsPerParagraph = 6;
constexpr int PictureSide = 40;
constexpr int PrintedNotes = 1000;

// Empties the folder on each call, so files of an earlier run neither add to nor mix with the new
// ones. Benchmarks pass different names because a second call with the same name deletes what the
// first one wrote there.
QString outputFolder(const QString &name)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/qb-bench-export/") + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// Random pixels hardly compress, so the PNG stays near its raw size: 40 x 40 pixels of three bytes
// are 4,800 bytes. A plain colour would shrink to almost nothing and make the pictures' share of
// the export too small.
QByteArray noisePng(QRandomGenerator &random)
{
    QImage image(PictureSide, PictureSide, QImage::Format_RGB32);
    for (int y = 0; y < PictureSide; ++y) {
        // Format_RGB32 expects 0xFF in the top byte, so these bits are set whatever the random
        // number holds.
        for (int x = 0; x < PictureSide; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The stated width and height equal the image's pixels. The kind is set on both the item and its
// object, and writePlainNote goes by the item's kind and then needs the object to be there.
RichContentItem pictureItem(QRandomGenerator &random)
{
    auto object = std::make_shared<RichObject>();
    object->kind = RichItemKind::Picture;
    object->picture.className = QStringLiteral("TPNGObject");
    object->picture.bytes = noisePng(random);
    object->picture.width = PictureSide;
    object->picture.height = PictureSide;
    RichContentItem item;
    item.kind = RichItemKind::Picture;
    item.object = object;
    return item;
}

QByteArray noteRvf(int number, bool picture, bool table)
{
    // Seeding with the note's number gives the same text, styles and picture for the same number
    // on each run. Text, picture and table draw from this one generator in turn, so adding a draw
    // changes what comes after it in the note.
    QRandomGenerator random { quint32(number) };
    RichContent content;
    content.sheet = RichBenchNote::manyStyles(StyleCount);
    for (int paragraph = 0; paragraph < ParagraphsPerNote; ++paragraph) {
        for (int run = 0; run < RunsPerParagraph; ++run) {
            const int styleNo = random.bounded(StyleCount);
            // Only the first of the six runs passes true, so the other five continue the paragraph
            // it starts.
            content.items.push_back(RichBenchNote::textItem(styleNo, RichBenchNote::sentence(random, 7), run == 0));
        }
        // Paragraphs count from 0: the picture follows the second paragraph's text, and the table
        // below follows the fourth's.
        if (paragraph == 1 && picture)
            content.items.push_back(pictureItem(random));
        if (paragraph == 3 && table)
            content.items.push_back(RichBenchNote::tableItem(random, 3, 3));
    }
    return RvfWriter::write(content);
}

// Eight kinds of note, shared while generating: every loaded item has its own copy.
TOutlineDocument generatedDocument()
{
    std::vector<QByteArray> notes;
    for (int variant = 0; variant < 8; ++variant)
        notes.push_back(noteRvf(variant, false, false));
    const QByteArray withPicture = noteRvf(100, true, false);
    const QByteArray withTable = noteRvf(101, false, true);
    const QByteArray withBoth = noteRvf(102, true, true);
    TOutlineDocument document;
    TOutlineNode *notebook = nullptr;
    for (int i = 0; i < itemCount; ++i) {
        TOutlineItem item;
        item.Id = document.NextItemId();
        item.Kind = i % ItemsPerNotebook == 0 ? ItemKind::Notebook : ItemKind::Note;
        item.Name = QStringLiteral("Item %1").arg(i);
        item.Created = 45000 + i;
        item.ContentFormat = ContentFormat::RichText;
        // Item 5 gets the picture alone, item 10 the picture and the table, and item 13 plain text
        // from notes[5], as 13 % 8 is 5.
        const bool picture = i % 5 == 0;
        const bool table = i % 10 == 0;
        item.ContentStream = picture && table ? withBoth
            : picture                         ? withPicture
            : table                           ? withTable
                                              : notes[size_t(i % 8)];
        // The kind is read before the item is moved away. Item 0 is a notebook, so the pointer is
        // set before the first note needs it.
        if (item.Kind == ItemKind::Notebook)
            notebook = document.root().appendChild(std::move(item));
        else
            notebook->appendChild(std::move(item));
    }
    return document;
}

// The generated file, written once and kept for later runs.
const QString &dataFilePath()
{
    // Runs once per process. The item count in the name keeps a quick run from picking up the big
    // file. Only the file's existence is checked, so after a change to the generator the kept file
    // has to be deleted for the change to show.
    static const QString path = [] {
        const QString file = benchDataFolder() + QStringLiteral("/export-%1.qbx").arg(itemCount);
        if (!QFile::exists(file))
            SaveDataFile(file, generatedDocument(), TDataFileLayout::Version40);
        return file;
    }();
    return path;
}

// Goes through dataFilePath, so a first call also generates the file. The size is the divisor of
// the peak-memory ratio.
qint64 dataFileSize()
{
    return QFileInfo(dataFilePath()).size();
}

// Loaded on the first call and then shared by the benchmarks of this process, which only read it.
// A benchmark that calls it before its timing loop keeps the loading out of its time.
const TOutlineDocument &loadedDocument()
{
    static TOutlineDocument document;
    // The initializer fills the document above, so the document must be declared first. As a
    // static, it also makes the loading happen once only.
    static const bool loaded = [] {
        BenchHost host;
        return LoadDataFile(dataFilePath(), host, document).ok;
    }();
    if (!loaded)
        qFatal("the bench file could not be read");
    return document;
}

// Overwriting is on because the rounds of one benchmark export into the same folder, which is
// emptied only before the loop.
TExportRequest exportRequest(const QString &folder, int formatRow, bool oneFile)
{
    TExportRequest request;
    request.folder = folder;
    request.formatRow = formatRow;
    request.oneFile = oneFile;
    request.fileName = formatRow == ExportText ? QStringLiteral("all.txt") : QStringLiteral("all.htm");
    request.which = TExportWhich::AllContent;
    request.overwrite = true;
    return request;
}

TExportRequest htmlRequest(const QString &folder, bool oneFile)
{
    return exportRequest(folder, ExportHtml, oneFile);
}

void reportFile(benchmark::State &state)
{
    state.counters["items"] = itemCount;
    // Megabytes here are millions of bytes, as in the peak-memory counters, so the two can be
    // compared directly.
    state.counters["file_MB"] = double(dataFileSize()) / 1e6;
}

// The document and the folder are ready before the loop, so the time covers setting up the export
// and writing the file. An error is passed on to the benchmark, or a failed export would look like
// a fast one.
void ExportAllItemsToOneHtmlFile(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const QString folder = outputFolder(QStringLiteral("one-file"));
    for (auto _ : state) {
        const TExportOutcome outcome = TItemExport(document, htmlRequest(folder, true)).exportOneFile();
        if (outcome.error)
            state.SkipWithError(qPrintable(*outcome.error));
    }
    reportFile(state);
}

// Differs from the HTML benchmark only in format and folder, as do the RTF and note-format ones
// below, so the four times compare directly.
void ExportAllItemsToOneTextFile(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const QString folder = outputFolder(QStringLiteral("one-text-file"));
    for (auto _ : state) {
        const TExportOutcome outcome = TItemExport(document, exportRequest(folder, ExportText, true)).exportOneFile();
        if (outcome.error)
            state.SkipWithError(qPrintable(*outcome.error));
    }
    reportFile(state);
}

void ExportAllItemsToOneRtfFile(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const QString folder = outputFolder(QStringLiteral("one-rtf-file"));
    for (auto _ : state) {
        const TExportOutcome outcome = TItemExport(document, exportRequest(folder, ExportRtf, true)).exportOneFile();
        if (outcome.error)
            state.SkipWithError(qPrintable(*outcome.error));
    }
    reportFile(state);
}

void ExportAllItemsToOneNoteFormatFile(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const QString folder = outputFolder(QStringLiteral("one-qbp-file"));
    for (auto _ : state) {
        const TExportOutcome outcome = TItemExport(document, exportRequest(folder, ExportQbp, true)).exportOneFile();
        if (outcome.error)
            state.SkipWithError(qPrintable(*outcome.error));
    }
    reportFile(state);
}

// In turns with the one-file HTML export of the same items, whose time and the ratio are the counters.
void ExportEachItemToSimpleHtml(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const QString folder = outputFolder(QStringLiteral("per-item"));
    const QString oneFileFolder = outputFolder(QStringLiteral("one-file-beside"));
    // Both sums run over all rounds. Taking turns within a round lets a slow spell of the machine
    // touch both kinds of export instead of just one.
    double perItemSeconds = 0;
    double oneFileSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (const std::optional<QString> error
            = TItemExport(document, htmlRequest(oneFileFolder, true)).exportOneFile().error)
            state.SkipWithError(qPrintable(*error));
        oneFileSeconds += double(timer.nsecsElapsed()) / 1e9;
        // Restarting drops the one-file export's time, so the per-item export is measured from
        // zero.
        timer.restart();
        const TExportOutcome outcome = TItemExport(document, htmlRequest(folder, false)).exportPerItem();
        if (outcome.error)
            state.SkipWithError(qPrintable(*outcome.error));
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        // The benchmark is registered with UseManualTime, so each round has to report its time
        // here. Only the per-item export enters the reported time; the one-file export shows up in
        // the counters alone.
        state.SetIterationTime(seconds);
        perItemSeconds += seconds;
    }
    reportFile(state);
    // The mean per round: 6 seconds over 3 rounds give 2,000 ms. The ratio below divides the two
    // sums, so 2 means that the per-item export took twice as long.
    state.counters["one_file_ms"] = oneFileSeconds * 1000 / double(state.iterations());
    state.counters["per_item_per_one_file"] = perItemSeconds / oneFileSeconds;
}

// The file closes when the function returns, so handing its buffered bytes to the system is part
// of the baseline's time.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The escaped text of a note, its pictures' bytes written beside it.
void writePlainNote(const RichContentItems &items, const QString &stem, QByteArray &text, int &pictures)
{
    for (const RichContentItem &item : items) {
        if (item.kind == RichItemKind::Text)
            text += item.text.toHtmlEscaped().toUtf8();
        else if (item.kind == RichItemKind::Picture && item.object)
            writeFile(stem + QStringLiteral("_%1.png").arg(pictures++), item.object->picture.bytes);
        else if (item.kind == RichItemKind::Table && item.table) {
            // Cells are walked with the same text, stem and counter. After two pictures outside
            // the table, the first one in a cell becomes `_2.png` and does not overwrite `_0.png`.
            for (const RichContentCell &cell : item.table->cells)
                writePlainNote(cell.items, stem, text, pictures);
        }
        if (item.paraStart)
            text += "\r\n";
    }
}

void BaselineReadEveryNoteAndWriteEscapedText(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const QString folder = outputFolder(QStringLiteral("baseline"));
    for (auto _ : state) {
        int number = 0;
        document.root().forEachDescendant([&](const TOutlineNode &node, int32_t) {
            // Returning leaves only this node; the walk goes on with the next one.
            if (node.item.Kind == ItemKind::Notebook)
                return;
            const RvfReadResult read = RvfReader::read(node.item.ContentStream);
            if (!read.content)
                return;
            // The number goes up only for notes that were read, so the files are numbered without
            // gaps. It also keeps the pictures' names apart, since their counter starts at 0 again
            // in each note.
            const QString stem = folder + QStringLiteral("/note%1").arg(number++);
            QByteArray text;
            int pictures = 0;
            writePlainNote(read.content->items, stem, text, pictures);
            writeFile(stem + QStringLiteral(".htm"), text);
        });
    }
    reportFile(state);
}

// Exports all items to one file of the format in a process of its own and reports that process's peak resident
// memory.
void peakMemoryOfOneFileExport(benchmark::State &state, int formatRow)
{
    // A process's peak never falls again, so in this process it would include whatever earlier
    // benchmarks had needed. A fresh process counts only its own loading and exporting.
    double peakBytes = 0;
    for (auto _ : state) {
        QProcess process;
        // With the program's name these four arguments make the argc of 5 that main checks for, so
        // a change here needs the same change there. Calling dataFilePath here also makes sure
        // that the file exists before the child opens it.
        process.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--peak-export"), dataFilePath(), outputFolder(QStringLiteral("peak")),
                QString::number(formatRow) });
        // -1 waits without a limit; the default would give up after 30 seconds.
        process.waitForFinished(-1);
        // The child's whole output is read as one number of kilobytes, so the child must print
        // nothing else to standard output. An output of 512000 becomes 524,288,000 bytes, shown as
        // 524.288 MB.
        peakBytes = process.readAllStandardOutput().trimmed().toDouble() * 1024;
        if (process.exitCode() != 0)
            state.SkipWithError("the export failed");
    }
    state.counters["peak_MB"] = peakBytes / 1e6;
    reportFile(state);
    // A peak of 330 MB for a 110 MB file gives 3. The loaded document is part of the peak, not
    // just what the export adds.
    state.counters["peak_per_file_size"] = peakBytes / double(dataFileSize());
}

void PeakMemoryOfOneFileExport(benchmark::State &state)
{
    peakMemoryOfOneFileExport(state, ExportHtml);
}

void PeakMemoryOfOneTextFileExport(benchmark::State &state)
{
    peakMemoryOfOneFileExport(state, ExportText);
}

void PeakMemoryOfOneRtfFileExport(benchmark::State &state)
{
    peakMemoryOfOneFileExport(state, ExportRtf);
}

void PeakMemoryOfOneNoteFormatFileExport(benchmark::State &state)
{
    peakMemoryOfOneFileExport(state, ExportQbp);
}

// Runs in the child process. It loads from the path it is given and not through loadedDocument,
// because main gets here before reading `--items`, and the default count could name another file.
// A result of 1 makes the parent report a failed export.
int printPeakOfOneFileExport(const char *path, const char *folder, int formatRow)
{
    BenchHost host;
    TOutlineDocument document;
    if (!LoadDataFile(QString::fromLocal8Bit(path), host, document).ok)
        return 1;
    if (TItemExport(document, exportRequest(QString::fromLocal8Bit(folder), formatRow, true)).exportOneFile().error)
        return 1;
    // Comes last, so that the peak covers both the loading and the export.
    printOwnPeakKilobytes();
    return 0;
}

// The first notes of the outline, as many as are printed.
std::function<bool(const TOutlineNode &)> firstNotes(const TOutlineDocument &document)
{
    // The returned function shares ownership of the set, so the set outlives this call and copying
    // the function does not copy 1,000 entries.
    auto chosen = std::make_shared<std::set<const TOutlineNode *>>();
    document.root().forEachDescendant([&](const TOutlineNode &node, int32_t) {
        // The walk visits every node but stops adding at the limit. With 49 notes in a notebook,
        // 20 notebooks give 980 notes and the next one gives the last 20.
        if (node.item.Kind == ItemKind::Note && int(chosen->size()) < PrintedNotes)
            chosen->insert(&node);
    });
    // Notes are recognised by address, so the function works only with the very document it was
    // made from, and only while that document lives.
    return [chosen](const TOutlineNode &node) { return chosen->count(&node) > 0; };
}

// Fills the caller's document and returns the list of joined items that TNotesPrint needs along
// with it. The notes are chosen from the same loaded document that is joined, as the choice goes
// by address.
std::vector<TJoinedItem> joinPrintedNotes(RichDocument &joined)
{
    TJoinRequest request;
    request.scope = 0;
    request.forPrinting = true;
    request.isSelected = firstNotes(loadedDocument());
    return TItemJoin(loadedDocument(), joined).join(request);
}

// Sets up a printer the caller owns, since a QPrinter cannot be copied. Both print benchmarks use
// it and so write the same kind of output.
void pdfPrinter(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

void PrintThousandJoinedNotesToPdf(benchmark::State &state)
{
    const TProgramSettings settings;
    const QString path = outputFolder(QStringLiteral("print")) + QStringLiteral("/notes.pdf");
    int pages = 0;
    for (auto _ : state) {
        RichDocument joined;
        const std::vector<TJoinedItem> items = joinPrintedNotes(joined);
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, path);
        // The fixed date keeps the run's own date out of what is printed. The page count is asked
        // for first, because the range to print runs from page 1 to that count.
        const TNotesPrint print(joined, items, settings, printer, Delphi::TDateTime(45000.5));
        pages = print.pageCount();
        if (const std::optional<QString> error = print.print(printer, { 1, pages }))
            state.SkipWithError(qPrintable(*error));
    }
    state.counters["pages"] = pages;
    state.counters["notes"] = PrintedNotes;
}

void BaselineQTextDocumentPrintOfTheJoinedNotes(benchmark::State &state)
{
    // Joined once before the loop, so only the printing is timed here, while the benchmark above
    // joins anew in each round.
    RichDocument joined;
    joinPrintedNotes(joined);
    const QString path = outputFolder(QStringLiteral("print-baseline")) + QStringLiteral("/notes.pdf");
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, path);
        joined.print(&printer);
    }
    state.counters["notes"] = PrintedNotes;
}

// The bench program itself stands in for the reader: only its bytes are copied.
QString readerProgram()
{
    return QCoreApplication::applicationFilePath();
}

void PublishStandaloneEBook(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const QString folder = outputFolder(QStringLiteral("publish"));
    const QString saved = folder + QStringLiteral("/book.qbx");
    for (auto _ : state) {
        // The eBook is built from this saved file, so saving comes first and counts towards the
        // time, as it does in the baseline.
        if (!SaveDataFile(saved, document, TDataFileLayout::Version40).ok)
            state.SkipWithError("save failed");
        if (auto error
            = TEBookWriter::writeStandalone(readerProgram(), saved, TEBookWriter::StandaloneFileName(folder, saved)))
            state.SkipWithError(qPrintable(*error));
    }
    reportFile(state);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void BaselineSaveAndCopyReaderAndFile(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const QString folder = outputFolder(QStringLiteral("publish-baseline"));
    const QString saved = folder + QStringLiteral("/book.qbx");
    for (auto _ : state) {
        if (!SaveDataFile(saved, document, TDataFileLayout::Version40).ok)
            state.SkipWithError("save failed");
        // Opening for writing empties the file, so a further round replaces the copy and does not
        // append to it. The program's bytes go first, then the data file's.
        QFile output(folder + QStringLiteral("/book"));
        output.open(QIODevice::WriteOnly);
        output.write(fileBytes(readerProgram()));
        output.write(fileBytes(saved));
    }
    reportFile(state);
}

} // namespace

// The fixed count of one round stops the library from repeating these long exports until it has
// gathered its minimum time.
BENCHMARK(ExportAllItemsToOneHtmlFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ExportAllItemsToOneTextFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ExportAllItemsToOneRtfFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ExportAllItemsToOneNoteFormatFile)->Unit(benchmark::kMillisecond)->Iterations(1);
// UseManualTime and the SetIterationTime call in the benchmark belong together; neither should be
// removed alone.
BENCHMARK(ExportEachItemToSimpleHtml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BaselineReadEveryNoteAndWriteEscapedText)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeakMemoryOfOneFileExport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeakMemoryOfOneTextFileExport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeakMemoryOfOneRtfFileExport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeakMemoryOfOneNoteFormatFileExport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PrintThousandJoinedNotesToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BaselineQTextDocumentPrintOfTheJoinedNotes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PublishStandaloneEBook)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BaselineSaveAndCopyReaderAndFile)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    // The child's branch comes before everything else, so it runs no benchmark and prints no
    // benchmark output into the number its parent reads. It also returns before the removal below,
    // which would delete the folders the parent is still using.
    if (argc == 5 && std::strcmp(argv[1], "--peak-export") == 0) {
        QGuiApplication app(argc, argv);
        return printPeakOfOneFileExport(argv[2], argv[3], std::atoi(argv[4]));
    }
    // `--items 10` is raised to 50, which gives one full notebook with 49 notes. This has to come
    // before the benchmarks run, since the first of them to need the data file fixes its name.
    itemCount = std::max(ItemsPerNotebook, takeNumberOption(argc, argv, "--items", itemCount));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removes the output folders of all benchmarks at once. The generated data file is meant to
    // stay for later runs, so it must not be placed under this folder.
    QDir(QDir::tempPath() + QStringLiteral("/qb-bench-export")).removeRecursively();
    return 0;
}
