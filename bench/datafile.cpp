// Speed and peak memory of loading and saving a large 4.0 data file (20,000 items, 100 MB of content), against
// plain reading and writing of the same number of bytes in the same run.
#include "benchsupport.h"
#include "document/datafilereader.h"
#include "document/datafilewriter.h"
#include "peakmemory.h"
#include "support/compressionfixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

// Times loading and saving of a generated data file beside plain reading and writing of as many
// bytes, and measures the peak memory of a load. The file is made on the first call of
// dataFilePath, which the benchmarks reach before their timed loops. For the memory figure the
// program starts itself again with --peak-load, and main answers that before the benchmark library
// is involved. Everything lies in one temporary folder that main removes at the end.
constexpr int ItemCount = 20000;
// 20,000 * 5,243 is 104,860,000 bytes, just above 100 * 1024 * 1024 = 104,857,600.
constexpr qsizetype ContentPerItem = 5243; // 20,000 items of this size make 100 MB

QString benchFolder()
{
    static const QString folder = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/qb-bench-datafile");
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

TOutlineDocument generatedDocument()
{
    const QByteArray content = CompressionFixture::noteLikeText(ContentPerItem);
    TOutlineDocument document;
    TOutlineNode *notebook = nullptr;
    for (int i = 0; i < ItemCount; ++i) {
        TOutlineItem item;
        item.Id = document.NextItemId();
        // Every 50th item is a notebook and takes the 49 notes after it, which makes 400
        // notebooks. Item 0 is one of them, so notebook is set before the first note needs it.
        item.Kind = i % 50 == 0 ? ItemKind::Notebook : ItemKind::Note;
        item.Name = QStringLiteral("Item %1").arg(i);
        item.Created = 45000 + i;
        item.ContentStream = content; // shared while generating; every loaded item has its own copy
        if (item.Kind == ItemKind::Notebook)
            notebook = document.root().appendChild(std::move(item));
        else
            notebook->appendChild(std::move(item));
    }
    return document;
}

// The generated file on disk, written once.
const QString &dataFilePath()
{
    static const QString path = [] {
        const QString file = benchFolder() + QStringLiteral("/generated.qbx");
        SaveDataFile(file, generatedDocument(), TDataFileLayout::Version40);
        return file;
    }();
    return path;
}

qint64 dataFileSize()
{
    return QFileInfo(dataFilePath()).size();
}

void LoadDataFile100MB(benchmark::State &state)
{
    const QString path = dataFilePath();
    for (auto _ : state) {
        // Host and document are new on each pass, so nothing loaded earlier is reused; freeing the
        // document is part of the measured time.
        BenchHost host;
        TOutlineDocument document;
        if (!LoadDataFile(path, host, document).ok)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * dataFileSize());
}

void PlainReadOfTheSameBytes(benchmark::State &state)
{
    const QString path = dataFilePath();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll().size());
    }
    state.SetBytesProcessed(state.iterations() * dataFileSize());
}

void SaveDataFile100MB(benchmark::State &state)
{
    // Built before the loop, so only the saving is timed.
    const TOutlineDocument document = generatedDocument();
    const QString target = benchFolder() + QStringLiteral("/saved.qbx");
    for (auto _ : state) {
        if (!SaveDataFile(target, document, TDataFileLayout::Version40).ok)
            state.SkipWithError("save failed");
    }
    // The size is that of the generated file, which comes from the same generator and layout as
    // the one saved here.
    state.SetBytesProcessed(state.iterations() * dataFileSize());
}

void PlainWriteOfTheSameBytes(benchmark::State &state)
{
    QFile source(dataFilePath());
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    const QString target = benchFolder() + QStringLiteral("/plain.bin");
    for (auto _ : state) {
        // The file closes at the end of each pass, so writing out Qt's buffer is timed too.
        // Opening with WriteOnly empties the file, and each pass writes it whole.
        QFile file(target);
        file.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(file.write(bytes));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Loads the file in a process of its own and reports that process's peak resident memory.
void PeakMemoryOfLoad(benchmark::State &state)
{
    const QString path = dataFilePath();
    double peakBytes = 0;
    for (auto _ : state) {
        QProcess process;
        // A process's peak never goes down, so measured here it would include the earlier
        // benchmarks and the generating of the file. The child only loads the path it is given.
        process.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--peak-load"), path });
        // -1 waits without a time limit; the default would give up after 30 seconds.
        process.waitForFinished(-1);
        // The child prints kilobytes of 1024 bytes, while the counters use millions of bytes:
        // 204800 becomes 209,715,200 bytes, shown as 209.7 MB. Output that is not a number counts
        // as 0.
        peakBytes = process.readAllStandardOutput().trimmed().toDouble() * 1024;
    }
    state.counters["peak_MB"] = peakBytes / 1e6;
    state.counters["file_MB"] = static_cast<double>(dataFileSize()) / 1e6;
    state.counters["peak_per_file_size"] = peakBytes / static_cast<double>(dataFileSize());
}

int printPeakOfLoad(const char *path)
{
    BenchHost host;
    TOutlineDocument document;
    if (!LoadDataFile(QString::fromLocal8Bit(path), host, document).ok)
        return 1;
    // Printed only after a successful load, as the parent reads this output as the result.
    printOwnPeakKilobytes();
    return 0;
}

} // namespace

BENCHMARK(LoadDataFile100MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainReadOfTheSameBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveDataFile100MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainWriteOfTheSameBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PeakMemoryOfLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    // The child must return here: further down it would run the benchmarks and then delete the
    // folder its parent is still using.
    if (argc == 3 && std::strcmp(argv[1], "--peak-load") == 0)
        return printPeakOfLoad(argv[2]);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The generated file goes too, so each run of the program makes it again.
    QDir(benchFolder()).removeRecursively();
    return 0;
}
