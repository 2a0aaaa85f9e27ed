// The drawing editor's costs on a drawing of 10,000 blocks: merged repaints, snapshot undo, showing and storing.
#include "drawingbench.h"

#include "pagecontent/drawing/drawingcontent.h"
#include "pagecontent/drawing/drawinghistory.h"
#include "pagecontent/drawing/drawingunits.h"
#include "pagecontent/drawing/repaintqueue.h"
#include "pagecontent/drawing/viewrenderer.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "pagecontent/pageobjects/zarndtpobject.h"
#include "platform/clock/fakeclock.h"

#include <QApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace DrawingBench;

namespace {
constexpr int kRequests = 100;
// 100 squares of 24 x 24 cover at most 57,600 of the view's 1,080,000 pixels, about 5 percent, so
// a clipped render has far less to fill than a full one.
constexpr int kRequestSide = 24;
constexpr int kPreviewSide = 64;
constexpr QSize kViewSize(1200, 900);

ViewGeometry bigView()
{
    ViewGeometry geometry;
    // The zoom is relative to the screen's resolution: times kScreenDpi it gives kPixelsPerUnit
    // again. At 100 pixels a unit the view spans 12 x 9 of the page's 20 x 20 units.
    geometry.update({ Inch, kPixelsPerUnit / DrawingUnits::kScreenDpi, true, vkBlank }, QSizeF(20, 20), kViewSize);
    geometry.resetScroll();
    return geometry;
}

// The rectangles a burst of changes asks to repaint: small ones scattered over the view.
const QVector<QRect> &requestedRects()
{
    static const QVector<QRect> rects = [] {
        // The fixed seed gives the same rectangles in each run, and the static keeps them for both
        // repaint benchmarks, so their times are for the same region.
        QRandomGenerator random(26);
        QVector<QRect> made;
        // The upper bound is exclusive, so x is at most 1175 and a 24 pixel square stays inside
        // the 1200 pixel width; the height works the same way.
        for (int index = 0; index < kRequests; ++index)
            made.append(QRect(random.bounded(kViewSize.width() - kRequestSide),
                random.bounded(kViewSize.height() - kRequestSide), kRequestSide, kRequestSide));
        return made;
    }();
    return rects;
}

QImage backBuffer()
{
    return QImage(kViewSize + QSize(30, 30), QImage::Format_ARGB32_Premultiplied);
}

// Queues all the rectangles, takes them as one batch and renders once for the batch, not once per
// request. What this row takes beyond oneRenderOfTheirUnion is the cost of queueing and merging.
void queuedRepaintRequests(benchmark::State &state)
{
    const ViewGeometry geometry = bigView();
    QImage target = backBuffer();
    RepaintQueue queue;
    // The drawing is made on first use; that is no part of the requests' cost.
    bigDrawing();
    for (auto _ : state) {
        for (const QRect &rect : requestedRects())
            queue.requestRect(rect);
        const RepaintQueue::Batch batch = queue.takeBatch();
        // The clip is passed by address, so the batch has to stay alive until the render returns.
        ViewRenderer::render(target, geometry, bigDrawing(), {}, &batch.clip);
    }
}
BENCHMARK(queuedRepaintRequests)->Unit(benchmark::kMillisecond);

// What the requests must cost at least: one render clipped to their union.
void oneRenderOfTheirUnion(benchmark::State &state)
{
    const ViewGeometry geometry = bigView();
    QImage target = backBuffer();
    RepaintQueue queue;
    for (const QRect &rect : requestedRects())
        queue.requestRect(rect);
    // Taken before the loop, so that only the render is timed.
    const QRegion clip = queue.takeBatch().clip;
    for (auto _ : state)
        ViewRenderer::render(target, geometry, bigDrawing(), {}, &clip);
}
BENCHMARK(oneRenderOfTheirUnion)->Unit(benchmark::kMillisecond);

void snapshotAndUndo(benchmark::State &state)
{
    // Declared first and so destroyed last, after the content and the history that work under it.
    FakeClock clock;
    DrawingContent content;
    content.load(bigDrawing().writeDocumentStream());
    DrawingHistory history(content);
    for (auto _ : state) {
        // Moves the fake time on without waiting, so that successive saves lie a full kGapMs apart
        // and the row measures the snapshot, not the pause.
        clock.tick(SnapshotUndo::kGapMs);
        history.saveUndo();
        if (!history.undo())
            state.SkipWithError("nothing to undo");
    }
}
// Goes by elapsed time, because loading a drawing reads its blocks on several threads and the CPU
// time of the calling thread would leave their work out.
BENCHMARK(snapshotAndUndo)->Unit(benchmark::kMillisecond)->UseRealTime();

// Works on a copy, since loading replaces what the other benchmarks share. Each pass writes what
// the pass before it loaded.
void writeAndLoadTheDocument(benchmark::State &state)
{
    BlockDocument document;
    document.loadFromStream(bigDrawing().writeDocumentStream());
    for (auto _ : state) {
        const QByteArray bytes = document.writeDocumentStream();
        if (!document.loadFromStream(bytes))
            state.SkipWithError("the drawing does not load");
    }
}
BENCHMARK(writeAndLoadTheDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

// A drawing item shown in the editor and stored again with its preview.
void showAndStoreInTheEditor(benchmark::State &state)
{
    const QByteArray bytes = bigDrawing().writeDocumentStream();
    TBlockEditor editor;
    // The same size as the view of bigView, so that this row and showAndStoreOnTheLibrary show the
    // same stretch of drawing.
    editor.resize(kViewSize);
    ZarnDTPObject preview;
    QImage picture(kPreviewSide, kPreviewSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        editor.LoadFromStream(bytes);
        editor.RepaintAll();
        // The preview is loaded from the bytes just stored, not from the original ones, so the row
        // covers the whole way from stream to editor, back to a stream and into the preview.
        const QByteArray stored = editor.SaveToStream();
        preview.content()->load(stored);
        QPainter painter(&picture);
        preview.paint(painter, QRectF(0, 0, kPreviewSide, kPreviewSide));
    }
}
BENCHMARK(showAndStoreInTheEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same steps on the library alone.
void showAndStoreOnTheLibrary(benchmark::State &state)
{
    const QByteArray bytes = bigDrawing().writeDocumentStream();
    const ViewGeometry geometry = bigView();
    QImage target = backBuffer();
    QImage picture(kPreviewSide, kPreviewSide, QImage::Format_ARGB32_Premultiplied);
    // Both documents outlive the loop, as the editor and the preview object do in the row above,
    // so making them is not timed in either.
    BlockDocument document;
    BlockDocument preview;
    for (auto _ : state) {
        document.loadFromStream(bytes);
        // Without a clip, unlike the repaint rows.
        ViewRenderer::render(target, geometry, document, {});
        const QByteArray stored = document.writeDocumentStream();
        preview.loadFromStream(stored);
        QPainter painter(&picture);
        // The picture is reused and starts with undefined pixels, so each pass clears it first,
        // while the painter still works in pixels.
        painter.fillRect(picture.rect(), Qt::white);
        // One unit becomes kScreenDpi pixels, so only the page's top left corner falls within the
        // 64 pixel picture.
        painter.scale(DrawingUnits::kScreenDpi, DrawingUnits::kScreenDpi);
        preview.paint(painter);
    }
}
BENCHMARK(showAndStoreOnTheLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform when it is made. A platform set by
    // the caller is kept; unset and empty both give offscreen, which needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
