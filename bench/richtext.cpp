// Speed of loading and saving a 1 MB note as RVF against QTextDocument's own HTML import and export of the same
// content: text in many styles, 50 pictures and 20 tables, loaded into a laid-out document.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rvfwriter.h"
#include "richbenchnote.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

// Writes the same note in two forms, RVF and HTML, and times loading and saving of each. makeNote
// adds every run, picture and table to both forms in the same step, which keeps them equal; a
// change to one side needs the same change on the other. benchNote keeps the result for all
// benchmarks. The two loading benchmarks finish with layOut, so their times include a complete
// layout, while the two saving ones load once and time only the export.
constexpr int StyleCount = 40;
constexpr int PictureCount = 50;
constexpr int TableCount = 20;
constexpr int ParagraphCount = 500;
constexpr int RunsPerParagraph = 8;
constexpr int PictureSide = 48;
constexpr qreal PageWidth = 800;

// Random pixels hardly compress, so the PNG stays close to the 48 * 48 * 3 = 6912 bytes of its
// colours. The mask makes each pixel opaque.
QByteArray noisePng(QRandomGenerator &random)
{
    QImage image(PictureSide, PictureSide, QImage::Format_RGB32);
    for (int y = 0; y < PictureSide; ++y) {
        for (int x = 0; x < PictureSide; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The one content both imports read: as RVF, and as HTML with the pictures given as resources.
struct BenchNote
{
    QByteArray rvf;
    QString html;
    // Each address equals the src of its img tag; the document finds the image by that name.
    std::vector<std::pair<QUrl, QImage>> pictures;
};

// The text is escaped, since it goes into markup. All values are filled in by one call of arg, so
// a percent sign in the text is not taken for a place to fill.
QString htmlSpan(const TFontInfo &style, const QString &text)
{
    return QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt; color:%3;%4%5\">%6</span>")
        .arg(style.FontName, QString::number(style.Size), colorToQColor(style.Color).name(),
            style.bold() ? QStringLiteral(" font-weight:700;") : QString(),
            style.italic() ? QStringLiteral(" font-style:italic;") : QString(), text.toHtmlEscaped());
}

RichContentItem tableItem(QRandomGenerator &random, QString &html)
{
    auto table = std::make_shared<RichContentTable>();
    table->rows = 4;
    table->columns = 4;
    html += QStringLiteral("<table border=\"1\" cellspacing=\"2\" cellpadding=\"2\">");
    for (int row = 0; row < 4; ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < 4; ++column) {
            // Drawn once and used for both forms; a second draw would give the HTML another text.
            const QString text = RichBenchNote::sentence(random, 3);
            RichContentCell cell;
            cell.row = row;
            cell.column = column;
            cell.items.push_back(RichBenchNote::textItem(0, text, true));
            table->cells.push_back(cell);
            html += QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = table;
    return item;
}

// Adds the picture to the HTML and to the list of images in note, and returns the item for the RVF
// side, which the caller has to append.
RichContentItem pictureItem(QRandomGenerator &random, int number, BenchNote &note)
{
    auto object = std::make_shared<RichObject>();
    object->kind = RichItemKind::Picture;
    object->picture.className = QStringLiteral("TPNGObject");
    object->picture.bytes = noisePng(random);
    object->picture.width = PictureSide;
    object->picture.height = PictureSide;
    const QUrl url(QStringLiteral("picture%1").arg(number));
    // The image is decoded from the same PNG bytes here, so the HTML benchmark receives finished
    // images and does not time their decoding.
    note.pictures.emplace_back(url, QImage::fromData(object->picture.bytes));
    note.html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\">").arg(url.toString()).arg(PictureSide);
    RichContentItem item;
    item.kind = RichItemKind::Picture;
    item.object = object;
    return item;
}

BenchNote makeNote()
{
    QRandomGenerator random(7);
    BenchNote note;
    RichContent content;
    content.sheet = RichBenchNote::manyStyles(StyleCount);
    note.html = QStringLiteral("<html><body>");
    int pictures = 0;
    int tables = 0;
    for (int paragraph = 0; paragraph < ParagraphCount; ++paragraph) {
        note.html += QStringLiteral("<p>");
        for (int run = 0; run < RunsPerParagraph; ++run) {
            // Also the position in TextStyles, so it has to stay below the 40 styles of the sheet.
            const int styleNo = random.bounded(StyleCount);
            const QString text = RichBenchNote::sentence(random, 12);
            content.items.push_back(RichBenchNote::textItem(styleNo, text, run == 0));
            note.html += htmlSpan(content.sheet.TextStyles[styleNo], text);
        }
        // 500 / 50 = 10, so pictures stand in paragraphs 1, 11, 21 and so on up to 491. This comes
        // before the closing tag, which keeps the image inside its paragraph.
        if (pictures < PictureCount && paragraph % (ParagraphCount / PictureCount) == 1)
            content.items.push_back(pictureItem(random, pictures++, note));
        note.html += QStringLiteral("</p>");
        // 500 / 20 = 25, so tables follow paragraphs 2, 27, 52 and so on up to 477. The paragraph
        // is closed first, because a table cannot stand inside a p element.
        if (tables < TableCount && paragraph % (ParagraphCount / TableCount) == 2) {
            content.items.push_back(tableItem(random, note.html));
            ++tables;
        }
    }
    note.html += QStringLiteral("</body></html>");
    // Written last, when the content is complete.
    note.rvf = RvfWriter::write(content);
    return note;
}

const BenchNote &benchNote()
{
    static const BenchNote note = makeNote();
    return note;
}

// Qt lays text out bit by bit; asking for the document's size forces it to finish. Without this
// the loading times would leave out part of the layout. Both forms get the same width, so lines
// have the same room.
void layOut(QTextDocument &document)
{
    document.setTextWidth(PageWidth);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize());
}

void LoadRvfIntoLaidOutDocument(benchmark::State &state)
{
    const BenchNote &note = benchNote();
    for (auto _ : state) {
        RichDocument document;
        // Switched off before loading, in both loading benchmarks, so that neither records undo
        // steps.
        document.setUndoRedoEnabled(false);
        if (document.loadRvf(note.rvf) != RichLoadResult::Loaded)
            state.SkipWithError("the note did not load");
        layOut(document);
    }
    // The rounds times the size of the RVF, from which the library reports a throughput.
    state.SetBytesProcessed(state.iterations() * note.rvf.size());
    state.counters["rvf_bytes"] = double(note.rvf.size());
}

void SetHtmlIntoLaidOutDocument(benchmark::State &state)
{
    const BenchNote &note = benchNote();
    for (auto _ : state) {
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        // The images are given before the HTML, so they are there when the layout asks for their
        // sizes.
        for (const auto &[url, image] : note.pictures)
            document.addResource(QTextDocument::ImageResource, url, image);
        document.setHtml(note.html);
        layOut(document);
    }
}

void SaveRvf(benchmark::State &state)
{
    RichDocument document;
    // Loaded once outside the loop; only the writing is timed.
    document.loadRvf(benchNote().rvf);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.saveRvf());
}

void ToHtml(benchmark::State &state)
{
    QTextDocument document;
    // No images are needed here, as toHtml writes their names and not their data.
    document.setHtml(benchNote().html);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toHtml());
}

} // namespace

BENCHMARK(LoadRvfIntoLaidOutDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(SetHtmlIntoLaidOutDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveRvf)->Unit(benchmark::kMillisecond);
BENCHMARK(ToHtml)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Font look-ups are cached process-wide: lay out both forms once so that neither measurement pays for them.
    RichDocument warmRvf;
    // This first call of benchNote also generates the note, before any benchmark starts.
    warmRvf.loadRvf(benchNote().rvf);
    layOut(warmRvf);
    QTextDocument warmHtml;
    warmHtml.setHtml(benchNote().html);
    layOut(warmHtml);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
