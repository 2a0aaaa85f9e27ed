// Responsiveness of the rich-text editor in a 2 MB note with 200 tables: typing 1,000 characters and applying 100
// text styles, against a plain QTextEdit holding the same content, in the same run.
#include "platform/richtext/richviewedit.h"
#include "richbenchnote.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTextTable>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// Measures typing and styling in two editors that hold the same generated note. typeAndStyle
// drives both in the same way, with real key events and real selections, and takes the one step
// that differs as a function: applying a style. It shows the editor and picks the edit positions
// before the loop, so the first layout is not timed. Pending events are processed inside the loop,
// so the work that the editors put off is counted as well.
constexpr int StyleCount = 30;
constexpr int TableCount = 200;
constexpr int ParagraphCount = 2600;
constexpr int RunsPerParagraph = 6;
constexpr int TypedCharacters = 1000;
constexpr int StyleChanges = 100;
constexpr int StyledLength = 12;
constexpr QSize ViewSize(900, 700);

// Sixteen cells of one paragraph each, in random styles, so that tables also vary their formats.
RichContentItem tableItem(QRandomGenerator &random)
{
    auto table = std::make_shared<RichContentTable>();
    table->rows = 4;
    table->columns = 4;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            RichContentCell cell;
            cell.row = row;
            cell.column = column;
            cell.items.push_back(
                RichBenchNote::textItem(random.bounded(StyleCount), RichBenchNote::sentence(random, 4), true));
            table->cells.push_back(cell);
        }
    }
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = table;
    return item;
}

RichContent makeNote()
{
    QRandomGenerator random(11);
    RichContent content;
    content.sheet = RichBenchNote::manyStyles(StyleCount);
    for (int paragraph = 0; paragraph < ParagraphCount; ++paragraph) {
        // Only the first run starts a paragraph; the other five continue it in styles of their
        // own.
        for (int run = 0; run < RunsPerParagraph; ++run)
            content.items.push_back(
                RichBenchNote::textItem(random.bounded(StyleCount), RichBenchNote::sentence(random, 12), run == 0));
        // 2600 / 200 = 13, so tables follow paragraphs 3, 16, 29 and so on up to 2590, which makes
        // 200.
        if (paragraph % (ParagraphCount / TableCount) == 3)
            content.items.push_back(tableItem(random));
    }
    return content;
}

// Generated once, so both editors get exactly the same content.
const RichContent &benchNote()
{
    static const RichContent content = makeNote();
    return content;
}

// Where the typing and the styling happen: paragraphs spread over the whole note.
std::vector<int> editPositions(const QTextDocument &document, int count)
{
    std::vector<int> positions;
    const int blocks = document.blockCount();
    for (int index = 0; index < count; ++index) {
        // Large steps, wrapped at the block count, scatter the places without randomness. In a
        // document of 6000 blocks, indexes 0, 1 and 2 give blocks 0, 1919 and 3838.
        const QTextBlock block = document.findBlockByNumber((index * 7919) % blocks);
        // A block's length includes its end mark, so length - 1 is its last cursor position. An
        // empty block has length 1 and gives its start.
        positions.push_back(block.position() + qMin(5, block.length() - 1));
    }
    return positions;
}

void typeAt(QTextEdit &edit, int position)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
    for (int index = 0; index < TypedCharacters; ++index) {
        // Every seventh character is a space, so words form and lines can wrap: the text starts
        // "abcdef hijklm".
        const QChar character = QLatin1Char(index % 7 == 6 ? ' ' : char('a' + index % 26));
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        // sendEvent returns after the key is handled, so each character is in the document before
        // the next one is sent.
        QApplication::sendEvent(&edit, &press);
        // Handles waiting events, such as repaints, after every 50 characters, 20 times in all.
        if (index % 50 == 49)
            QApplication::processEvents();
    }
}

void selectRange(QTextEdit &edit, int position)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position);
    // The end is held at the last valid cursor position, because a cursor does not move to a
    // position beyond the document.
    cursor.setPosition(qMin(position + StyledLength, edit.document()->characterCount() - 1), QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// Shows the editor at a fixed size and handles the resulting events, so both start the loop
// already visible and equally large.
void show(QTextEdit &edit)
{
    edit.resize(ViewSize);
    edit.show();
    QApplication::processEvents();
}

// Types and styles through the editor's own commands or a plain editor's format calls.
void typeAndStyle(benchmark::State &state, QTextEdit &edit, const std::function<void(int styleNo)> &applyStyle)
{
    show(edit);
    // Worked out once. Typing only adds text, so these positions stay inside the document,
    // although the text under them shifts.
    const std::vector<int> positions = editPositions(*edit.document(), StyleChanges);
    for (auto _ : state) {
        typeAt(edit, positions[size_t(state.iterations()) % positions.size()]);
        for (int change = 0; change < StyleChanges; ++change) {
            selectRange(edit, positions[size_t(change)]);
            // Goes round the 30 styles: 100 changes are three full rounds and then styles 0 to 9.
            applyStyle(change % StyleCount);
        }
        // Work still waiting after the last change is done here, inside the timed round.
        QApplication::processEvents();
    }
    state.counters["characters"] = double(edit.document()->characterCount());
}

void TypeAndStyleInRichViewEdit(benchmark::State &state)
{
    RichViewEdit edit;
    edit.richDocument().setContent(benchNote());
    typeAndStyle(state, edit, [&edit](int styleNo) { edit.applyTextStyle(styleNo); });
}

void TypeAndStyleInPlainTextEdit(benchmark::State &state)
{
    RichDocument source;
    source.setContent(benchNote());
    QTextEdit edit;
    // The editor does not take over a document given to it, but as the clone's parent it deletes
    // it.
    edit.setDocument(source.clone(&edit));
    // With a selection present, the format is applied to the selected text. The formats come from
    // source, which must therefore outlive the loop.
    typeAndStyle(state, edit, [&](int styleNo) { edit.setCurrentCharFormat(source.style().charFormat(styleNo)); });
}

} // namespace

BENCHMARK(TypeAndStyleInRichViewEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(TypeAndStyleInPlainTextEdit)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Set ahead of the QApplication below, so that the editors can be shown on a machine without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
