// Painting, saving and loading a drawing of 10,000 blocks of every kind, against QPainter drawing 10,000 rectangles.
#include "drawingbench.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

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
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
