// Speed of finding in a large 4.0 data file (20,000 items in 400 notebooks, about 110 MB of notes with many text
// styles, a table in every tenth, every other note stored compressed; kept as build/bench-data/search-20000.qbx).
// "Find" of a two-word phrase that 1% of the notes hold, case-sensitive and not: the first one after opening the
// file (no note's text made yet) against a pass that unpacks every compressed note with zlib and runs std::search
// on every note's bytes; repeated (the texts kept) against std::search, or QStringView::indexOf without case, over
// the same plain texts in memory. The quick search's walk to a phrase that only the last note holds, from the
// first item, against the first baseline. The memory an editor window holds after one "Find" from its Search panel,
// against what it held with the file open before it. `--items N` makes a smaller file for a quick run.
#include "benchsupport.h"
#include "core/compression/notecontentcompression.h"
#include "core/utils/itemkinds.h"
#include "document/datafilereader.h"
#include "document/datafilewriter.h"
#include "document/outlinedocument.h"
#include "editor/search/advancedsearch.h"
#include "editor/search/notetextcache.h"
#include "editor/search/quicksearchwalk.h"
#include "editor/search/searcharea.h"
#include "editor/search/searchsnapshot.h"
#include "editor/window/maineditor.h"
#include "peakmemory.h"
#include "platform/richtext/rvfwriter.h"
#include "richbenchnote.h"
#include "silentprompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

int itemCount = 20000;
constexpr int ItemsPerNotebook = 50;
constexpr int StyleCount = 20;
constexpr int ParagraphsPerNote = 13;
constexpr int RunsPerParagraph = 6;
constexpr int Variants = 16;
// Words the note generator never makes, so that only the chosen notes hold them.
const QString Phrase = QStringLiteral("amber lantern");
const QString PhraseOtherCase = QStringLiteral("Amber LANTERN");
const QString LastNotePhrase = QStringLiteral("cobalt harbour");

// A note of styled paragraphs; the extra text goes into the middle of its third paragraph.
QByteArray noteRvf(int variant, bool table, const QString &extra)
{
    QRandomGenerator random { quint32(variant) };
    RichContent content;
    content.sheet = RichBenchNote::manyStyles(StyleCount);
    for (int paragraph = 0; paragraph < ParagraphsPerNote; ++paragraph) {
        for (int run = 0; run < RunsPerParagraph; ++run) {
            QString text = RichBenchNote::sentence(random, 7);
            if (paragraph == 2 && run == 3 && !extra.isEmpty())
                text += extra + QStringLiteral(" ");
            content.items.push_back(RichBenchNote::textItem(random.bounded(StyleCount), text, run == 0));
        }
        if (paragraph == 3 && table)
            content.items.push_back(RichBenchNote::tableItem(random, 3, 3));
    }
    return RvfWriter::write(content);
}

// One note in a hundred, every other one of them compressed.
bool holdsPhrase(int index)
{
    return index % 200 == 7 || index % 200 == 108;
}

QByteArray compressed(const QByteArray &rvf)
{
    QByteArray bytes;
    CompressNoteContent(rvf, bytes);
    return bytes;
}

// A few kinds of note, shared while generating (every loaded item has its own copy); every other note stored
// compressed, one in a hundred holding the phrase, the last one alone holding the other phrase.
TOutlineDocument generatedDocument()
{
    std::vector<QByteArray> plain, withPhrase;
    for (int variant = 0; variant < Variants; ++variant) {
        plain.push_back(noteRvf(variant, variant % 4 == 0, {}));
        withPhrase.push_back(noteRvf(variant, variant % 4 == 0, Phrase));
    }
    const QByteArray last = noteRvf(Variants, true, LastNotePhrase);
    std::vector<QByteArray> packed, packedWithPhrase;
    for (int variant = 0; variant < Variants; ++variant) {
        packed.push_back(compressed(plain[size_t(variant)]));
        packedWithPhrase.push_back(compressed(withPhrase[size_t(variant)]));
    }
    TOutlineDocument document;
    TOutlineNode *notebook = nullptr;
    for (int i = 0; i < itemCount; ++i) {
        TOutlineItem item;
        item.Id = document.NextItemId();
        item.Kind = i % ItemsPerNotebook == 0 ? ItemKind::Notebook : ItemKind::Note;
        item.Name = QStringLiteral("Item %1").arg(i);
        item.Created = 45000 + i;
        const size_t variant = size_t(i % Variants);
        const bool pack = i % 2 == 1;
        const bool phrase = holdsPhrase(i);
        item.ContentFormat = pack ? ContentFormat::CompressedRichText : ContentFormat::RichText;
        item.ContentStream
            = pack ? (phrase ? packedWithPhrase : packed)[variant] : (phrase ? withPhrase : plain)[variant];
        if (i == itemCount - 1) {
            item.ContentFormat = ContentFormat::RichText;
            item.ContentStream = last;
        }
        if (item.Kind == ItemKind::Notebook)
            notebook = document.root().appendChild(std::move(item));
        else
            notebook->appendChild(std::move(item));
    }
    return document;
}

const QString &dataFilePath()
{
    static const QString path = [] {
        const QString file = benchDataFolder() + QStringLiteral("/search-%1.qbx").arg(itemCount);
        if (!QFile::exists(file))
            SaveDataFile(file, generatedDocument(), TDataFileLayout::Version40);
        return file;
    }();
    return path;
}

const TOutlineDocument &loadedDocument()
{
    static TOutlineDocument document;
    static const bool loaded = [] {
        BenchHost host;
        return LoadDataFile(dataFilePath(), host, document).ok;
    }();
    if (!loaded)
        qFatal("the bench file could not be read");
    return document;
}

void report(benchmark::State &state)
{
    state.counters["items"] = itemCount;
    state.counters["file_MB"] = double(QFileInfo(dataFilePath()).size()) / 1e6;
}

TSearchRequest findRequest(bool caseSensitive)
{
    TSearchRequest request;
    request.Text = caseSensitive ? Phrase : PhraseOtherCase;
    request.CaseSensitive = caseSensitive;
    return request;
}

// Every note holding the phrase must be found; a search that finds another number measures nothing.
void checkFound(benchmark::State &state, size_t found)
{
    size_t expected = 0;
    for (int index = 0; index < itemCount - 1; ++index)
        expected += holdsPhrase(index);
    if (found != expected)
        state.SkipWithError("the search found another number of notes");
}

void FindFirstAfterOpening(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const bool caseSensitive = state.range(0) != 0;
    for (auto _ : state) {
        TNoteTextCache texts; // nothing made yet, as right after opening
        const TSearchSnapshot snapshot(document.root());
        const std::optional<TSearchOutcome> outcome = TAdvancedSearch(findRequest(caseSensitive), texts).run(snapshot);
        checkFound(state, outcome ? outcome->hits.size() : 0);
    }
    report(state);
}

void FindRepeated(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const bool caseSensitive = state.range(0) != 0;
    TNoteTextCache texts;
    const TSearchSnapshot snapshot(document.root());
    TAdvancedSearch(findRequest(caseSensitive), texts).run(snapshot); // the texts made once
    for (auto _ : state) {
        const TSearchSnapshot again(document.root());
        const std::optional<TSearchOutcome> outcome = TAdvancedSearch(findRequest(caseSensitive), texts).run(again);
        checkFound(state, outcome ? outcome->hits.size() : 0);
    }
    report(state);
}

void WalkToThePhraseOfTheLastNote(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const std::optional<TSearchPattern> pattern = TSearchPattern::fromText(LastNotePhrase);
    for (auto _ : state) {
        TNoteTextCache texts;
        const TSearchSnapshot snapshot(document.root());
        const std::optional<TQuickWalkStop> stop = TQuickSearchWalk(*pattern, {}, texts).run(snapshot, 0);
        if (!stop || !stop->found || stop->index != snapshot.count() - 1)
            state.SkipWithError("the walk did not stop at the last note");
    }
    report(state);
}

// The plainest pass over the stored bytes: compressed notes unpacked by zlib, then std::search on every note.
void BaselineUnpackAndSearchEveryNotesBytes(benchmark::State &state)
{
    const TOutlineDocument &document = loadedDocument();
    const QByteArray needle = Phrase.toLatin1();
    for (auto _ : state) {
        size_t found = 0;
        document.root().forEachDescendant([&](const TOutlineNode &node, int32_t) {
            if (node.item.Kind != ItemKind::Note)
                return;
            QByteArray bytes;
            if (node.item.ContentFormat == ContentFormat::CompressedRichText)
                DecompressNoteContent(node.item.ContentStream, bytes);
            else
                bytes = node.item.ContentStream;
            if (std::search(bytes.cbegin(), bytes.cend(), needle.cbegin(), needle.cend()) != bytes.cend())
                ++found;
        });
        benchmark::DoNotOptimize(found);
    }
    report(state);
}

// The same plain texts as the repeated "Find" searches, already in memory.
void BaselineSearchThePlainTextsInMemory(benchmark::State &state)
{
    const bool caseSensitive = state.range(0) != 0;
    std::vector<QString> texts;
    loadedDocument().root().forEachDescendant([&](const TOutlineNode &node, int32_t) {
        if (node.item.Kind == ItemKind::Note)
            texts.push_back(NotePlainText(node.item.ContentFormat, node.item.ContentStream));
    });
    const QString needle = caseSensitive ? Phrase : PhraseOtherCase;
    for (auto _ : state) {
        size_t found = 0;
        for (const QString &text : texts) {
            if (caseSensitive)
                found += std::search(text.cbegin(), text.cend(), needle.cbegin(), needle.cend()) != text.cend();
            else
                found += QStringView(text).indexOf(needle, 0, Qt::CaseInsensitive) >= 0;
        }
        checkFound(state, found);
    }
    report(state);
}

// A window that opened the file, in a process of its own: its resident memory once the file is shown, then after one
// "Find" of the phrase from its Search panel, both in kilobytes on one line; the search's results are still shown.
int printMemoryAroundOneFind(const QString &path)
{
    SilentPrompts prompts;
    TMainEditor window({}, &prompts);
    window.show();
    if (!window.OpenFile(path))
        return 1;
    window.repaint();
    QCoreApplication::processEvents();
    const qint64 before = ownResidentKilobytes();
    window.searchArea().panel().setSearchText(Phrase);
    window.searchArea().find();
    window.searchArea().waitForSearch();
    QCoreApplication::processEvents();
    if (window.searchArea().resultCount() == 0)
        return 1;
    std::printf("%lld %lld\n", before, ownResidentKilobytes());
    return 0;
}

void MemoryAfterOneFindInTheWindow(benchmark::State &state)
{
    double before = 0;
    double after = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--memory-of-find"), dataFilePath() });
        process.waitForFinished(-1);
        const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
        if (process.exitCode() != 0 || figures.size() != 2) {
            state.SkipWithError("the window did not find the phrase");
            return;
        }
        before = figures[0].toDouble() * 1024;
        after = figures[1].toDouble() * 1024;
    }
    state.counters["before_MiB"] = before / (1 << 20);
    state.counters["after_MiB"] = after / (1 << 20);
    state.counters["after_per_before"] = after / before;
    report(state);
}

} // namespace

// Each round starts from nothing made, as right after opening; three rounds like the baseline's.
BENCHMARK(FindFirstAfterOpening)
    ->ArgName("case_sensitive")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BaselineUnpackAndSearchEveryNotesBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(FindRepeated)->ArgName("case_sensitive")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineSearchThePlainTextsInMemory)
    ->ArgName("case_sensitive")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WalkToThePhraseOfTheLastNote)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MemoryAfterOneFindInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--memory-of-find") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return printMemoryAroundOneFind(QString::fromLocal8Bit(argv[2]));
    }
    itemCount = std::max(ItemsPerNotebook * 2, takeNumberOption(argc, argv, "--items", itemCount));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
