// The reader's word index, ranked search, scan search and printing on a book of 10,000 notes of 500 words, each
// against its plain baseline in the same run: SQLite FTS5 indexing the same notes (inflated from the book) and a
// bm25 query of their texts; zlib inflating every note and searching its bytes; QTextDocument::print of the same
// document.
#include "document/documenttesthost.h"
#include "platform/richtext/richdocument.h"
#include "reader/readerbook.h"
#include "reader/readerlexicon.h"
#include "reader/readerprint.h"
#include "reader/scansearch.h"
#include "support/compressionfixtures.h"
#include "support/datafilefixtures.h"
#include "support/notefixtures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QtEndian>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>
#include <zlib.h>

namespace {

// Times indexing, searching and printing by the reader's classes, each beside a baseline doing a
// similar job with SQLite, zlib or Qt. noteParagraphs generates the texts, bookFile writes them
// into a book on disk, and loadedBook reads that book once for all benchmarks. The FTS5 index
// takes the generated texts directly, so the book and the generator must agree. The shared data
// sits in function-local statics built on first use, and benchmarks touch it before their loops so
// that its making is not timed. The application object must exist first, since the book's folder
// is found through it.
constexpr int NoteCount = 10000;
constexpr int WordsPerNote = 500;
constexpr int WordsPerParagraph = 50;
constexpr int VocabularySize = 6000;
// A note of this many one-line paragraphs fills about 100 pages of A4 at 20 mm margins.
constexpr int PrintedParagraphs = 6000;

// Fixed seed, so the words and their order are the same in every run. The order matters:
// noteParagraphs favours low positions, and searchWords picks by position.
QStringList vocabulary()
{
    static const QStringList words = [] {
        const char *syllables[] = { "ka", "lo", "mi", "ne", "ru", "sa", "ti", "vo", "ber", "dan", "fel", "gor", "hul",
            "jin", "pel", "quo", "ste", "wyn", "zar", "ox" };
        QStringList list;
        std::mt19937 random(7);
        // Runs until enough different words exist. Twenty syllables in groups of two to four allow
        // far more than 6000, so it ends.
        while (list.size() < VocabularySize) {
            QString word;
            // The remainder is 0, 1 or 2, which gives two, three or four syllables.
            const int parts = 2 + int(random() % 3);
            for (int i = 0; i < parts; ++i)
                word += QLatin1String(syllables[random() % std::size(syllables)]);
            if (!list.contains(word))
                list << word;
        }
        return list;
    }();
    return words;
}

// Each note's paragraphs; words drawn with a Zipf-like bias, so that some are common and most are rare.
const std::vector<QStringList> &noteParagraphs()
{
    static const std::vector<QStringList> notes = [] {
        const QStringList words = vocabulary();
        std::mt19937 random(11);
        std::uniform_real_distribution<double> uniform(0, 1);
        std::vector<QStringList> all(NoteCount);
        for (QStringList &paragraphs : all) {
            // 500 / 50 = 10 paragraphs for each note.
            for (int p = 0; p < WordsPerNote / WordsPerParagraph; ++p) {
                QStringList paragraph;
                // Cubing a number between 0 and 1 pushes it towards 0: a draw of 0.5 gives 0.125 *
                // 6000 = word 750, so half of all draws land in the first 750 words. The modulo
                // keeps a product that rounds up to 6000 inside the list.
                for (int w = 0; w < WordsPerParagraph; ++w)
                    paragraph << words[int(std::pow(uniform(random), 3) * VocabularySize) % VocabularySize];
                paragraphs << paragraph.join(QLatin1Char(' '));
            }
        }
        return all;
    }();
    return notes;
}

// Needs a living application object, because applicationDirPath depends on it. The folder lies
// beside the one that holds the program and is created when absent.
QString benchDataFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data");
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

// The book, written once by the fixture writers and kept for later runs.
QString bookFile()
{
    const QString path = benchDataFolder() + QStringLiteral("/book-10000.qbe");
    // Only the file's existence is tested. After a change to the seeds, the counts or the way
    // notes are written, delete the old book, or the reader is measured on other texts than the
    // FTS5 baseline.
    if (QFile::exists(path))
        return path;
    DataFileFixture::Document book;
    for (int i = 0; i < NoteCount; ++i) {
        DataFileFixture::Item item;
        item.id = uint32_t(i);
        item.name = QStringLiteral("Note %1").arg(i);
        item.kind = 2;
        item.contentFormat = 25;
        // The note's paragraphs become content in the fixture's format and are then compressed;
        // the baselines undo this step with inflateBlocks.
        item.content = CompressionFixture::compressedContent(NoteFixture::paragraphs(noteParagraphs()[size_t(i)]));
        book.items.push_back(item);
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(DataFileFixture::dataFile("4.0", book));
    // The path is returned even when the file could not be opened for writing; loadedBook then
    // fails to open it and ends the program.
    return path;
}

// The first call may have to generate and write the whole book, so benchmarks call this ahead of
// their timed loops. The second static runs the load exactly once, and a failed load stops the
// program, as no benchmark here has a use for an empty book.
const TReaderBook &loadedBook()
{
    static TReaderBook book;
    static const bool loaded = [] {
        QFile file(bookFile());
        TestHost host;
        return file.open(QIODevice::ReadOnly) && book.load(file, file.size(), file.fileName(), host).ok;
    }();
    if (!loaded)
        qFatal("the bench book could not be read");
    return book;
}

// Both positions lie near the start of the vocabulary, where the draw in noteParagraphs is
// densest. The ranked search and its FTS5 baseline use both words, the scan and its baseline only
// the first.
QStringList searchWords()
{
    // Words of middling frequency: each in some hundreds of notes.
    return { vocabulary()[40], vocabulary()[90] };
}

void ReaderIndexBuild(benchmark::State &state)
{
    const TOutlineDocument &book = loadedBook().document;
    for (auto _ : state) {
        // A new lexicon in every round, so each one indexes the book from nothing.
        TReaderLexicon lexicon;
        lexicon.buildFrom(book, {});
        benchmark::DoNotOptimize(lexicon.index.occurrenceCount());
    }
}

// Builds an FTS5 table in memory from the generated notes and returns the open connection, which
// the caller must close. The rowid of a note is its position in noteParagraphs, starting at 0.
sqlite3 *ftsIndex()
{
    sqlite3 *database = nullptr;
    sqlite3_open(":memory:", &database);
    sqlite3_exec(database, "CREATE VIRTUAL TABLE notes USING fts5(body)", nullptr, nullptr, nullptr);
    // One transaction around all inserts; without it each of the 10,000 would be committed by
    // itself and the baseline would look far slower.
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(database, "INSERT INTO notes(rowid, body) VALUES (?, ?)", -1, &insert, nullptr);
    int id = 0;
    for (const QStringList &paragraphs : noteParagraphs()) {
        const QByteArray text = paragraphs.join(QLatin1Char('\n')).toUtf8();
        sqlite3_bind_int(insert, 1, id++);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is gone at
        // the end of each round.
        sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(insert);
    }
    // Statements have to be finalized before the caller's sqlite3_close, which refuses to close a
    // connection that still has any.
    sqlite3_finalize(insert);
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
    return database;
}

// Inflates the content's blocks (a 4-byte length, negative for a stored block, then the body) into text.
void inflateBlocks(const QByteArray &content, QByteArray &text)
{
    // Clearing first lets callers pass the same buffer for note after note.
    text.clear();
    qsizetype at = 0;
    // Ends when fewer than four bytes are left, which is too little for another length.
    while (at + 4 <= content.size()) {
        const int32_t length = qFromLittleEndian<int32_t>(content.constData() + at);
        at += 4;
        // The sign only tells the kind of block: -100 means 100 bytes copied as they are, 100
        // means 100 compressed bytes. The size is limited to what is left of the content, so a
        // length that is too large does not read past its end.
        const qsizetype bodySize = std::min<qsizetype>(std::abs(length), content.size() - at);
        if (length < 0) {
            text.append(content.constData() + at, bodySize);
        } else {
            const qsizetype start = text.size();
            // uncompress needs room for the whole result in advance, so the text grows by a full
            // block and is cut back below to the size reported in inflated.
            text.resize(start + CompressionFixture::BlockSize);
            uLongf inflated = uLongf(CompressionFixture::BlockSize);
            uncompress(reinterpret_cast<Bytef *>(text.data() + start), &inflated,
                reinterpret_cast<const Bytef *>(content.constData() + at), uLong(bodySize));
            text.resize(start + qsizetype(inflated));
        }
        at += bodySize;
    }
}

// The notes are read from the book as the reader reads them: each one inflated, its text then taken as generated.
void BaselineFts5IndexBuild(benchmark::State &state)
{
    // Generates the texts before the clock starts. Loading the book does not do it when the book
    // file already exists, and ftsIndex would then generate them inside the timed loop.
    noteParagraphs();
    const std::vector<TScanItem> items = TScanSearch::readableItems(loadedBook().document, {});
    QByteArray text;
    for (auto _ : state) {
        for (const TScanItem &item : items)
            inflateBlocks(item.content, text);
        // Closing drops the in-memory database, so every round builds a new index.
        sqlite3_close(ftsIndex());
    }
}

void ReaderRankedSearchTwoWords(benchmark::State &state)
{
    TReaderLexicon lexicon;
    // The index is built once outside the loop; only the ranking is timed.
    lexicon.buildFrom(loadedBook().document, {});
    const QStringList words = searchWords();
    size_t found = 0;
    for (auto _ : state) {
        found = lexicon.index.rank(words).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["notes"] = double(found);
}

void BaselineFts5Bm25TwoWords(benchmark::State &state)
{
    sqlite3 *database = ftsIndex();
    // Two words side by side in MATCH must both occur in a note. bm25 gives better matches lower
    // values, so the plain ascending order puts the best first. The words consist of small letters
    // only and need no quoting.
    const QByteArray query = QStringLiteral("SELECT rowid, bm25(notes) FROM notes WHERE notes MATCH '%1 %2' "
                                            "ORDER BY bm25(notes)")
                                 .arg(searchWords()[0], searchWords()[1])
                                 .toUtf8();
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(database, query.constData(), -1, &select, nullptr);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        // Steps through every row, so that the complete result is produced and not just its first
        // note.
        while (sqlite3_step(select) == SQLITE_ROW)
            ++found;
        sqlite3_reset(select);
    }
    state.counters["notes"] = found;
    sqlite3_finalize(select);
    sqlite3_close(database);
}

void ReaderScanSearch(benchmark::State &state)
{
    const std::vector<TScanItem> items = TScanSearch::readableItems(loadedBook().document, {});
    const QStringList words { searchWords()[0] };
    // Constant, so the flag stays false through every search.
    const std::atomic_bool cancelled = false;
    size_t found = 0;
    for (auto _ : state) {
        found = TScanSearch::run(items, words, words[0], cancelled)->size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["notes"] = double(found);
}

void BaselineInflateAndSearchBytes(benchmark::State &state)
{
    const std::vector<TScanItem> items = TScanSearch::readableItems(loadedBook().document, {});
    // The notes keep their text as UTF-16, little-endian.
    const QString wordText = searchWords()[0];
    // Two bytes for each UTF-16 unit. The bytes are in the machine's own order, which agrees with
    // the notes on a little-endian machine.
    const QByteArray word(reinterpret_cast<const char *>(wordText.utf16()), wordText.size() * 2);
    QByteArray text;
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const TScanItem &item : items) {
            inflateBlocks(item.content, text);
            // Adds 1 for each note that holds the bytes, however often they occur. A hit inside a
            // longer word counts too, as "kalo" in "mikalo".
            found += std::search(text.begin(), text.end(), word.begin(), word.end()) != text.end();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["notes"] = found;
}

// Both printing benchmarks use this one document, built on first use.
const RichDocument &printedNote()
{
    static const std::unique_ptr<RichDocument> document = [] {
        QStringList lines;
        for (int i = 0; i < PrintedParagraphs; ++i)
            lines << QStringLiteral("Line %1 of the long note that is printed on about a hundred pages").arg(i);
        auto note = std::make_unique<RichDocument>();
        note->loadRvf(NoteFixture::paragraphs(lines));
        return note;
    }();
    return *document;
}

// Gives both printing benchmarks the same page size, format and output file, so the later one
// overwrites the earlier one's PDF.
void pdfPrinter(QPrinter &printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(benchDataFolder() + QStringLiteral("/readersearch-print.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
}

void ReaderPrintNoteToPdf(benchmark::State &state)
{
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer);
    int pages = 0;
    for (auto _ : state) {
        // Made inside the loop, so preparing the pages is timed together with printing them.
        const TReaderPrint print(printedNote(), printer);
        pages = print.pageCount();
        if (print.print(printer))
            state.SkipWithError("printing failed");
    }
    state.counters["pages"] = pages;
}

void BaselineQTextDocumentPrint(benchmark::State &state)
{
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer);
    for (auto _ : state) {
        // Each round prints a new clone, so no layout of an earlier round can be reused; the
        // cloning is part of the time.
        std::unique_ptr<QTextDocument> copy(printedNote().clone());
        copy->print(&printer);
    }
}

} // namespace

BENCHMARK(ReaderIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BaselineFts5IndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
// The two ranked queries leave the number of rounds to the library; the slower benchmarks are
// fixed at three.
BENCHMARK(ReaderRankedSearchTwoWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineFts5Bm25TwoWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReaderScanSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BaselineInflateAndSearchBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReaderPrintNoteToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BaselineQTextDocumentPrint)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before any benchmark runs, since the data folder, the documents and the printer all
    // rely on it.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
