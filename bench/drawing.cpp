// Painting, saving and loading a drawing of 10,000 blocks of every kind, against QPainter drawing 10,000 rectangles;
// the peak memory of loading a small drawing 200,000 times, against loading it once.
#include "drawingbench.h"
#include "pagecontent/drawing/rect.h"
#include "peakmemory.h"

#include <QGuiApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

using namespace DrawingBench;

namespace {
void paintDrawing(benchmark::State &state)
{
    BlockDocument &document = bigDrawing();
    QImage canvas(kCanvasSide, kCanvasSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kPixelsPerUnit, kPixelsPerUnit);
        document.paint(painter);
    }
}
BENCHMARK(paintDrawing)->Unit(benchmark::kMillisecond);

// A drawing painted for the first time after loading: its texts are laid out as they are painted.
void paintLoadedDrawing(benchmark::State &state)
{
    const QByteArray bytes = bigDrawing().writeDocumentStream();
    QImage canvas(kCanvasSide, kCanvasSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        BlockDocument document;
        if (!document.loadFromStream(bytes))
            state.SkipWithError("the drawing does not load");
        canvas.fill(Qt::white);
        state.ResumeTiming();
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kPixelsPerUnit, kPixelsPerUnit);
        document.paint(painter);
        painter.end();
        state.PauseTiming();
        document.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(paintLoadedDrawing)->Unit(benchmark::kMillisecond);

void paintPlainRectangles(benchmark::State &state)
{
    QImage canvas(kCanvasSide, kCanvasSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::red);
        for (int index = 0; index < kBlockCount; ++index)
            painter.drawRect(QRectF((index % kColumns) * 20, (index / kColumns) * 20, 18, 15));
    }
}
BENCHMARK(paintPlainRectangles)->Unit(benchmark::kMillisecond);

void saveDrawing(benchmark::State &state)
{
    BlockDocument &document = bigDrawing();
    for (auto _ : state)
        benchmark::DoNotOptimize(document.writeDocumentStream());
    state.counters["bytes"] = double(document.writeDocumentStream().size());
}
BENCHMARK(saveDrawing)->Unit(benchmark::kMillisecond);

void loadDrawing(benchmark::State &state)
{
    const QByteArray bytes = bigDrawing().writeDocumentStream();
    for (auto _ : state) {
        BlockDocument document;
        if (!document.loadFromStream(bytes))
            state.SkipWithError("the drawing does not load");
    }
}
// The blocks are read on several threads: the time that counts is the time the caller waits.
BENCHMARK(loadDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

// A drawing of one rectangle, as a small drawing item holds it.
QByteArray oneRectangle()
{
    BlockDocument document;
    auto *rect = new drawing::Rect;
    document.root()->addChild(rect);
    rect->setBlockBounds(false, 1, 1, 2, 1, 0);
    return document.writeDocumentStream();
}

// Loads the small drawing that many times, one drawing after the other, in a process of its own, and reports that
// process's peak resident memory. A drawing leaves nothing behind once it is gone, so the peak of many loads stays
// that of one load, the baseline row.
void peakMemoryOfLoads(benchmark::State &state)
{
    double peakBytes = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--peak-loads"), QString::number(state.range(0)) });
        process.waitForFinished(-1);
        peakBytes = process.readAllStandardOutput().trimmed().toDouble() * 1024;
        if (process.exitCode() != 0)
            state.SkipWithError("the drawing does not load");
    }
    state.counters["loads"] = double(state.range(0));
    state.counters["peak_MB"] = peakBytes / 1e6;
}
BENCHMARK(peakMemoryOfLoads)->Arg(1)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

int printPeakOfLoads(int loads)
{
    const QByteArray bytes = oneRectangle();
    for (int load = 0; load < loads; ++load) {
        BlockDocument document;
        if (!document.loadFromStream(bytes))
            return 1;
    }
    printOwnPeakKilobytes();
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--peak-loads") == 0)
        return printPeakOfLoads(std::atoi(argv[2]));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
