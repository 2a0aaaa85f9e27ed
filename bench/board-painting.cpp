// Notebook boards and paintings: showing a notebook of 2,000 children with previews against decoding the previews
// and painting the board once; storing and loading a 4,000 x 3,000 painting against Qt's PNG writer and reader.
#include "document/outlinenode.h"
#include "editor/paint/paintingpage.h"
#include "pagecontent/board/boardfiller.h"
#include "pagecontent/board/boardpainter.h"
#include "pagecontent/board/mindscape.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/graphics/bmpwriter.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// Times filling and painting a board from a generated notebook, and storing and loading a
// generated painting, each beside a simpler measure of the same kind of work. The test data comes
// from notebook, painting and paintingPng, which build it on first use and keep it until the
// program ends; paintingPng encodes what painting drew. The application object in main has to
// exist before any benchmark runs, since fonts and painting depend on it.
constexpr int Children = 2000;
constexpr int PreviewSide = 64;
constexpr QSize ViewSize(1200, 900);
constexpr QSize PaintingSize(4000, 3000);

QImage preview(int seed)
{
    QImage picture(PreviewSide, PreviewSide, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before drawing. The remainder keeps the
    // hue within 0 to 359: card 725 gets hue 5.
    picture.fill(QColor::fromHsv(seed % 360, 160, 220));
    QPainter painter(&picture);
    painter.drawEllipse(8, 8, 48, 48);
    return picture;
}

const TOutlineNode &notebook()
{
    // The static pointer owns the notebook, so the returned reference stays valid for every
    // benchmark.
    static const auto node = [] {
        auto made = std::make_unique<TOutlineNode>();
        made->item.BoardAutoArrange = 0;
        for (int index = 0; index < Children; ++index) {
            TOutlineItem child;
            // Ids run from 2 to 2001, one for each child.
            child.Id = index + 2;
            child.Kind = ItemKind::Note;
            child.Name = QStringLiteral("Card %1").arg(index);
            child.Comments = QStringLiteral("Some words about card %1").arg(index);
            child.PreviewStream = *BmpWriter::write(preview(index), 32);
            made->appendChild(child);
        }
        return made;
    }();
    return *node;
}

// A painting with strokes all over, as a user leaves one.
const QImage &painting()
{
    static const QImage picture = [] {
        QImage made(PaintingSize, QImage::Format_ARGB32);
        made.fill(Qt::white);
        QPainter painter(&made);
        // The fixed seed makes each run draw the same strokes, so results can be compared between
        // runs.
        QRandomGenerator random(28);
        for (int stroke = 0; stroke < 400; ++stroke) {
            // The upper limit is excluded: hues are 0 to 359 and pen widths 1 to 29.
            painter.setPen(QPen(QColor::fromHsv(random.bounded(360), 200, 200), random.bounded(1, 30)));
            painter.drawLine(random.bounded(PaintingSize.width()), random.bounded(PaintingSize.height()),
                random.bounded(PaintingSize.width()), random.bounded(PaintingSize.height()));
        }
        return made;
    }();
    return picture;
}

const QByteArray &paintingPng()
{
    // Encoded by the painting page itself, so both loading benchmarks decode the same bytes.
    static const QByteArray bytes = TPaintingPage::paintingBytes(painting());
    return bytes;
}

void showNotebookOnTheBoard(benchmark::State &state)
{
    TMindscape board;
    board.resize(ViewSize);
    BoardFillOptions options;
    options.treeFont = QFont(QStringLiteral("Sans"), 9);
    QImage buffer(ViewSize, QImage::Format_ARGB32);
    const TOutlineNode &children = notebook(); // made once, outside the timing
    for (auto _ : state) {
        BoardFiller::fill(board, children, options);
        BoardPainter(board.board()).PaintBoard(buffer, true);
    }
}
// Wall time is used because the library's default CPU time covers the main thread only and would
// miss work done on others.
BENCHMARK(showNotebookOnTheBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

void decodePreviewsAndPaintOnce(benchmark::State &state)
{
    TMindscape board;
    board.resize(ViewSize);
    BoardFillOptions options;
    options.treeFont = QFont(QStringLiteral("Sans"), 9);
    // Filled once before the timing, so a pass costs only the decoding of all previews and one
    // painting of the board.
    BoardFiller::fill(board, notebook(), options);
    QImage buffer(ViewSize, QImage::Format_ARGB32);
    for (auto _ : state) {
        for (const auto &child : notebook().children())
            benchmark::DoNotOptimize(QImage::fromData(child->item.PreviewStream));
        BoardPainter(board.board()).PaintBoard(buffer, true);
    }
}
BENCHMARK(decodePreviewsAndPaintOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

void storeAChangedPainting(benchmark::State &state)
{
    TPaintingPage page;
    TOutlineItem item;
    item.Kind = ItemKind::Painting;
    for (auto _ : state) {
        // Handing over the picture is kept out of the measured time.
        state.PauseTiming();
        page.canvas().canvas().setPicture(painting());
        // Set before every store, so each pass stores a changed painting whatever the previous
        // store did to the flag.
        page.canvas().canvas().Modified = true;
        state.ResumeTiming();
        page.storePainting(item);
    }
}
BENCHMARK(storeAChangedPainting)->Unit(benchmark::kMillisecond)->UseRealTime();

void qtWritesThePngAtLevel9(benchmark::State &state)
{
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        // Qt maps PNG quality to a zlib level as (100 - quality) * 9 / 91 in whole numbers, so 0
        // gives 900 / 91 = 9, the strongest compression.
        writer.setQuality(0);
        writer.write(painting());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(qtWritesThePngAtLevel9)->Unit(benchmark::kMillisecond)->UseRealTime();

void loadThePainting(benchmark::State &state)
{
    TPaintingPage page;
    TOutlineItem item;
    item.Kind = ItemKind::Painting;
    item.ContentStream = paintingPng();
    for (auto _ : state)
        page.loadPainting(item);
}
BENCHMARK(loadThePainting)->Unit(benchmark::kMillisecond)->UseRealTime();

void qtLoadsThePng(benchmark::State &state)
{
    for (auto _ : state) {
        QImage picture;
        picture.loadFromData(paintingPng());
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(qtLoadsThePng)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // This must come before QApplication, whose constructor loads the platform plugin. A platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken its own options out of the arguments; the library now reads
    // its flags from the rest.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
