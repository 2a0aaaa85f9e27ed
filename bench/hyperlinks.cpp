// Speed of the note's hyperlink scan on a 2 MB note with 5,000 addresses and 200 tables: a rescan that changes
// nothing against a regular-expression search for the scheme words over the note's plain text, and the first scan
// against setting the same 5,000 link formats in one QTextCursor edit block.
#include "core/settings/programsettings.h"
#include "dialogs/html/hyperlinkscan.h"
#include "editor/links/notehyperlinks.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rvstyle.h"
#include "richbenchnote.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

// Builds one large note in memory and times four jobs over its web addresses. benchContent makes
// the note on first use and keeps it, and every benchmark puts it into a RichDocument of its own,
// so links set by one are not seen by another. Two benchmarks go through scan, which runs the
// program's own search; the other two do related work with plain Qt classes. Filling the documents
// stays outside the timed parts. The comparison rests on the note holding exactly AddressCount
// addresses, and the edit-block benchmark checks that.
constexpr int NoteBytes = 2 * 1024 * 1024;
constexpr int AddressCount = 5000;
constexpr int TableCount = 200;
constexpr int ParagraphCount = 2000;

// Numbers 0 to 4799 go into paragraphs and 4800 to 4999 into table cells, so no address occurs
// twice.
QString address(int number)
{
    return QStringLiteral("www.site%1.com").arg(number);
}

RichContentItem paragraph(const QString &text)
{
    RichContentItem item;
    item.paraStart = true;
    item.text = text;
    return item;
}

// A 2 x 2 table whose first cell holds one address.
RichContentItem table(int number)
{
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = std::make_shared<RichContentTable>();
    item.table->rows = 2;
    item.table->columns = 2;
    // Cells are stored row by row: cell 2 gives row 1, column 0.
    for (int cell = 0; cell < 4; ++cell) {
        RichContentCell content;
        content.row = cell / 2;
        content.column = cell % 2;
        content.items = { paragraph(cell == 0 ? QStringLiteral("see ") + address(number) : QStringLiteral("cell")) };
        item.table->cells.push_back(content);
    }
    return item;
}

// Paragraphs of sentences with the addresses spread over them; a table after every tenth paragraph.
const RichContent &benchContent()
{
    static const RichContent content = [] {
        RichContent note;
        // The fixed seed gives the same note in every run, so figures of different runs can be
        // compared.
        QRandomGenerator random(27);
        // Each table holds one address, so 5000 - 200 = 4800 are left for the paragraphs.
        const int textAddresses = AddressCount - TableCount;
        const int charsPerParagraph = NoteBytes / ParagraphCount;
        int nextAddress = 0;
        for (int index = 0; index < ParagraphCount; ++index) {
            QString text;
            // Takes the running total due after this paragraph and subtracts what is already
            // placed, so rounding never loses an address. With 4800 over 2000 paragraphs the
            // totals are 2, 4, 7, 9, 12, which gives 2, 2, 3, 2 and 3 addresses.
            const int addresses = (textAddresses * (index + 1)) / ParagraphCount - nextAddress;
            for (int count = 0; count < addresses; ++count)
                text += RichBenchNote::sentence(random, 8) + address(nextAddress++) + QStringLiteral(" ");
            // Pads with sentences up to at least 2097152 / 2000 = 1048 characters; the last
            // sentence may run past that.
            while (text.size() < charsPerParagraph)
                text += RichBenchNote::sentence(random, 12);
            note.items.push_back(paragraph(text));
            // 2000 / 200 = 10, so tables follow paragraphs 0, 10, 20 and so on up to 1990, which
            // makes exactly 200.
            if (index % (ParagraphCount / TableCount) == 0)
                note.items.push_back(table(textAddresses + index / (ParagraphCount / TableCount)));
        }
        return note;
    }();
    return content;
}

// The program's start values: strict domains, the blue underlined link look.
TProgramSettings benchSettings()
{
    return TProgramSettings();
}

bool scan(RichDocument &document, const TProgramSettings &settings)
{
    // Taken by reference, so the callback works on the document's own style sheet and not on a
    // copy.
    RVStyle &sheet = document.style();
    return ScanHyperlinks(document, false, settings.WantStrictDomains,
        [&](int styleNo, bool makeLink) { return HyperlinkTextStyle(sheet, styleNo, makeLink, settings); });
}

void RescanChangingNothing(benchmark::State &state)
{
    const TProgramSettings settings = benchSettings();
    RichDocument document;
    document.setContent(benchContent());
    // This untimed first scan sets the links; the timed ones then find them in place and must
    // report no change.
    scan(document, settings);
    for (auto _ : state) {
        if (scan(document, settings))
            state.SkipWithError("the rescan changed the note");
    }
}

void RegexSearchForSchemeWords(benchmark::State &state)
{
    RichDocument document;
    document.setContent(benchContent());
    const QRegularExpression schemes(QStringLiteral("(https?://|ftp://|mailto:|quillbox://|www\\.|ftp\\.|@)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto _ : state) {
        int found = 0;
        // The plain text is fetched anew in each round, so its cost is part of the measured time.
        const QString text = document.plainText();
        for (auto match = schemes.globalMatch(text); match.hasNext(); match.next())
            ++found;
        benchmark::DoNotOptimize(found);
    }
}

void FirstScan(benchmark::State &state)
{
    const TProgramSettings settings = benchSettings();
    for (auto _ : state) {
        state.PauseTiming();
        RichDocument document;
        // A scan leaves its links in the document, so each round needs a fresh one; filling it is
        // not timed.
        document.setContent(benchContent());
        state.ResumeTiming();
        if (!scan(document, settings))
            state.SkipWithError("the scan found no address");
    }
}

// The same 5,000 ranges made links in one edit block, found beforehand.
void SetLinkFormatsInOneEditBlock(benchmark::State &state)
{
    const QRegularExpression addresses(QStringLiteral("www\\.site\\d+\\.com"));
    for (auto _ : state) {
        state.PauseTiming();
        RichDocument document;
        document.setContent(benchContent());
        std::vector<std::pair<int, int>> ranges;
        QTextCursor finder(&document);
        // Each search goes on behind the previous match, and a null cursor ends the loop. Table
        // cells are searched as well, so their 200 addresses are included.
        while (!(finder = document.find(addresses, finder)).isNull())
            ranges.emplace_back(finder.selectionStart(), finder.selectionEnd());
        QTextCharFormat link;
        link.setAnchor(true);
        link.setForeground(Qt::blue);
        link.setFontUnderline(true);
        state.ResumeTiming();
        QTextCursor cursor(&document);
        // The edit block joins all the format changes into one, so the layout is told once at
        // endEditBlock and not 5,000 times. Formats do not move text, so the ranges found earlier
        // stay valid.
        cursor.beginEditBlock();
        for (const auto &[start, end] : ranges) {
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(link);
        }
        cursor.endEditBlock();
        if (ranges.size() != size_t(AddressCount))
            state.SkipWithError("the note holds another number of addresses");
    }
}

} // namespace

BENCHMARK(RescanChangingNothing)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexSearchForSchemeWords)->Unit(benchmark::kMillisecond);
// Three fixed rounds, because the untimed filling of the document would otherwise be repeated as
// often as the library wants more measured time.
BENCHMARK(FirstScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SetLinkFormatsInOneEditBlock)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin when constructed. A
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
