// Speed and peak memory of importing a 5 MB web page into a laid-out note, against QTextDocument::setHtml of the
// same page with the same pictures loaded as resources: fonts, links, lists, 200 tables and 50 local pictures.
#include "dialogs/html/rvhtmlimporter.h"
#include "peakmemory.h"
#include "platform/richtext/richdocument.h"
#include "richbenchnote.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTextDocument>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Compared with QString::size(), so it counts UTF-16 units. The last block is finished before the
// check, which leaves the page slightly over this figure.
constexpr qsizetype PageBytes = 5 * 1000 * 1000;
// An upper limit: the 200th table falls on block 40 * 199 + 5 = 7965, so a page that fills up
// sooner holds fewer.
constexpr int TableCount = 200;
constexpr int PictureCount = 50;
constexpr int PictureSide = 48;
constexpr qreal PageWidth = 800;

const char *const Fonts[] = { "Arial", "Times New Roman", "Courier New", "Verdana" };
const char *const Colors[] = { "#000080", "#800000", "#008000", "#404040" };

QString benchFolder()
{
    return QDir::tempPath() + QStringLiteral("/quillbox-bench-htmlimport");
}

QString pagePath()
{
    return benchFolder() + QStringLiteral("/page.html");
}

// Relative on purpose: the same string is the img src, the file's place under benchFolder() and
// the resource key in setHtml(), so all three must change together.
QString picturePath(int number)
{
    return QStringLiteral("page_files/picture%1.png").arg(number);
}

void writePictures(QRandomGenerator &random)
{
    // mkpath also creates benchFolder() itself, which writePage() relies on when it opens the page
    // file afterwards.
    QDir(benchFolder()).mkpath(QStringLiteral("page_files"));
    for (int number = 0; number < PictureCount; ++number) {
        QImage image(PictureSide, PictureSide, QImage::Format_RGB32);
        for (int y = 0; y < PictureSide; ++y) {
            // Format_RGB32 expects the alpha byte to be 0xFF, hence the OR. Random pixels hardly
            // compress, so the PNG files stay close to their raw size.
            for (int x = 0; x < PictureSide; ++x)
                image.setPixel(x, y, random.generate() | 0xFF000000u);
        }
        image.save(benchFolder() + QLatin1Char('/') + picturePath(number), "PNG");
    }
}

QString paragraph(QRandomGenerator &random)
{
    QString html = QStringLiteral("<p>");
    for (int run = 0; run < 6; ++run) {
        const QString text = RichBenchNote::sentence(random, 10).toHtmlEscaped();
        // In each case the sentence is substituted last, so a percent sign in it could not be
        // taken for a placeholder.
        switch (random.bounded(4)) {
        case 0:
            html += QStringLiteral("<font face=\"%1\" size=\"%2\" color=\"%3\">%4</font>")
                        .arg(QLatin1String(Fonts[random.bounded(4)]))
                        .arg(2 + random.bounded(4))
                        .arg(QLatin1String(Colors[random.bounded(4)]), text);
            break;
        case 1:
            // One arg() call fills both %1 places, so this run carries its sentence twice, first
            // bold and then italic.
            html += QStringLiteral("<b>%1</b><i>%1</i>").arg(text);
            break;
        case 2:
            html += QStringLiteral("<a href=\"http://example.invalid/%1.html\">%2</a>")
                        .arg(random.bounded(1000))
                        .arg(text);
            break;
        default:
            html += QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt\">%3</span>")
                        .arg(QLatin1String(Fonts[random.bounded(4)]))
                        .arg(8 + random.bounded(8))
                        .arg(text);
        }
    }
    return html + QStringLiteral("</p>\n");
}

QString table(QRandomGenerator &random)
{
    QString html = QStringLiteral("<table border=\"1\" cellpadding=\"2\">");
    for (int row = 0; row < 4; ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < 4; ++column)
            html += QStringLiteral("<td>%1</td>").arg(RichBenchNote::sentence(random, 3).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>\n");
}

QString list(QRandomGenerator &random)
{
    const bool numbered = random.bounded(2);
    QString html = numbered ? QStringLiteral("<ol>") : QStringLiteral("<ul>");
    for (int item = 0; item < 5; ++item)
        html += QStringLiteral("<li>%1</li>").arg(RichBenchNote::sentence(random, 6).toHtmlEscaped());
    return html + (numbered ? QStringLiteral("</ol>\n") : QStringLiteral("</ul>\n"));
}

// The page, written once; tables and pictures spread evenly through it.
QString writePage()
{
    // The fixed seed repeats the same random sequence on each run, which keeps results comparable.
    // Adding or reordering a draw changes everything generated after it.
    QRandomGenerator random(11);
    writePictures(random);
    QString html = QStringLiteral("<html><head><title>Bench</title></head><body>\n");
    int tables = 0;
    int pictures = 0;
    for (int block = 0; html.size() < PageBytes; ++block) {
        html += paragraph(random);
        // Tables follow paragraphs 5, 45, 85 and so on; the differing remainders keep tables,
        // pictures and lists from starting at the same block.
        if (block % 40 == 5 && tables < TableCount) {
            html += table(random);
            ++tables;
        }
        if (block % 150 == 7 && pictures < PictureCount) {
            html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\">")
                        .arg(picturePath(pictures++))
                        .arg(PictureSide);
        }
        // Lists come after blocks 3, 28, 53 and so on, with no cap, until the page is full.
        if (block % 25 == 3)
            html += list(random);
    }
    html += QStringLiteral("</body></html>\n");
    // The file is flushed and closed when this object goes out of scope, so a child process can
    // read the whole page once writePage() has returned.
    QFile file(pagePath());
    file.open(QIODevice::WriteOnly);
    file.write(html.toUtf8());
    return html;
}

const QString &page()
{
    // The first call generates the page and writes its files. main() makes that call before the
    // benchmarks run, so generation is not timed.
    static const QString html = writePage();
    return html;
}

void layOut(QTextDocument &document)
{
    // Layout is lazy: asking for the document size forces the whole page to be laid out at this
    // width, and DoNotOptimize keeps the result from being discarded.
    document.setTextWidth(PageWidth);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize());
}

void importPage(const QString &html)
{
    TRvHtmlImporter importer;
    importer.options().basePath = benchFolder() + QLatin1Char('/');
    importer.options().remotePictures = false;
    importer.ConvertHtml(html);
    RichDocument document;
    // Undo is off here and in setHtml(), so neither side pays for recording history.
    document.setUndoRedoEnabled(false);
    document.setContent(importer.content());
    layOut(document);
}

void setHtml(const QString &html)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    // The pictures are decoded inside the measured function, so reading them counts towards this
    // side's cost. They must be registered before layout asks for them by their src.
    for (int number = 0; number < PictureCount; ++number)
        document.addResource(QTextDocument::ImageResource, QUrl(picturePath(number)),
            QImage(benchFolder() + QLatin1Char('/') + picturePath(number)));
    document.setHtml(html);
    layOut(document);
}

void ImportPageIntoLaidOutNote(benchmark::State &state)
{
    for (auto _ : state)
        importPage(page());
    state.SetBytesProcessed(state.iterations() * page().size());
}

void SetHtmlIntoLaidOutDocument(benchmark::State &state)
{
    for (auto _ : state)
        setHtml(page());
    state.SetBytesProcessed(state.iterations() * page().size());
}

// Runs one of the two in a process of its own and reports that process's peak resident memory.
void peakOf(benchmark::State &state, const char *mode)
{
    // Makes sure the page and picture files exist before the child process opens them.
    page();
    double peakBytes = 0;
    for (auto _ : state) {
        QProcess process;
        // Starts this same executable with two arguments, which main() routes to printPeak(). A
        // separate process is needed because peak resident memory never falls, so earlier work
        // here would hide the figure.
        process.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(mode), pagePath() });
        process.waitForFinished(-1);
        // The child prints kilobytes: 100000 becomes 102400000 bytes, shown as 102.4 MB. Output
        // that is empty or not a number converts to 0.
        peakBytes = process.readAllStandardOutput().trimmed().toDouble() * 1024;
    }
    state.counters["peak_MB"] = peakBytes / 1e6;
}

void PeakMemoryOfImport(benchmark::State &state)
{
    peakOf(state, "--peak-import");
}

void PeakMemoryOfSetHtml(benchmark::State &state)
{
    peakOf(state, "--peak-sethtml");
}

int printPeak(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // The page is read from disk rather than generated, so building it does not add to the child's
    // peak.
    const QString html = QString::fromUtf8(file.readAll());
    if (std::strcmp(argv[1], "--peak-import") == 0)
        importPage(html);
    else
        setHtml(html);
    printOwnPeakKilobytes();
    return 0;
}

} // namespace

BENCHMARK(ImportPageIntoLaidOutNote)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SetHtmlIntoLaidOutDocument)->Unit(benchmark::kMillisecond)->Iterations(3);
// One iteration is enough, since the counter keeps only the last child's figure; the time shown
// includes process start-up.
BENCHMARK(PeakMemoryOfImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeakMemoryOfSetHtml)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    // Must be set before QGuiApplication is constructed, because the platform plugin is chosen
    // there. Child processes inherit the value, and one already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Child runs leave here, before page() could rewrite the shared files and before the folder is
    // removed at the end.
    if (argc == 3 && std::strncmp(argv[1], "--peak-", 7) == 0)
        return printPeak(argc, argv);
    QGuiApplication app(argc, argv);
    // Font look-ups are cached process-wide: run both once so that neither measurement pays for them.
    importPage(page());
    setHtml(page());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(benchFolder()).removeRecursively();
    return 0;
}
