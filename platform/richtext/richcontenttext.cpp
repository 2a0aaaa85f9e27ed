// RichContentText: paragraphs of items joined as the document joins them when it is loaded.
#include "platform/richtext/richcontenttext.h"

#include "platform/richtext/richwords.h"

#include <algorithm>

namespace {

enum class ParagraphText { Plain, TextOnly };

// Characters that the document turns into paragraph breaks when it takes in the text.
bool breaksParagraph(QChar c)
{
    if (c > u'\r' && c < QChar::ParagraphSeparator)
        return false; // nearly every character: one test
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// Whether any item, in cells of tables too, satisfies test.
bool anyItem(const RichContentItems &items, const std::function<bool(const RichContentItem &)> &test)
{
    return std::any_of(items.begin(), items.end(), [&test](const RichContentItem &item) {
        if (test(item))
            return true;
        if (item.kind != RichItemKind::Table || !item.table)
            return false;
        const std::vector<RichContentCell> &cells = item.table->cells;
        return std::any_of(
            cells.begin(), cells.end(), [&test](const RichContentCell &cell) { return anyItem(cell.items, test); });
    });
}

// The document lays a table's cells out row by row; its text follows the items only for a full grid.
bool isTableLaidOutByTheDocument(const RichContentItem &item)
{
    return item.kind == RichItemKind::Table && (!item.table || !RichContentText::isFullGrid(*item.table));
}

// At least the length of the items' plain text: their texts, and two characters for what goes before and
// after each of them.
qsizetype textSizeBound(const RichContentItems &items)
{
    qsizetype size = 0;
    for (const RichContentItem &item : items) {
        size += item.text.size() + 2;
        if (item.kind == RichItemKind::Table && item.table) {
            for (const RichContentCell &cell : item.table->cells)
                size += textSizeBound(cell.items) + 2;
        }
    }
    return size;
}

// Calls visit for each paragraph: a paragraph starts at each item that starts one, at the first of a cell (or
// of the content) and after a table, whose cells come row by row, each one paragraph at least. Objects part
// words in TextOnly, and show as a tab (tabs) or not at all in Plain.
class ParagraphWalk
{
public:
    ParagraphWalk(ParagraphText what, std::function<void(QStringView)> visit)
        : m_what(what)
        , m_visit(std::move(visit))
    {
    }

    void walk(const RichContentItems &items)
    {
        walkList(items);
        if (m_started)
            m_visit(m_paragraph);
    }

private:
    void walkList(const RichContentItems &items)
    {
        if (items.empty())
            startParagraph(); // the document keeps an empty paragraph there
        bool startsParagraph = true;
        for (const RichContentItem &item : items) {
            if (item.kind == RichItemKind::Table) {
                walkCells(*item.table);
                startsParagraph = true;
                continue;
            }
            if (item.paraStart || startsParagraph)
                startParagraph();
            startsParagraph = false;
            append(item);
        }
    }

    void walkCells(const RichContentTable &table)
    {
        std::vector<const RichContentCell *> cells;
        cells.reserve(table.cells.size());
        for (const RichContentCell &cell : table.cells)
            cells.push_back(&cell);
        std::sort(cells.begin(), cells.end(), [](const RichContentCell *a, const RichContentCell *b) {
            return std::pair(a->row, a->column) < std::pair(b->row, b->column);
        });
        for (const RichContentCell *cell : cells)
            walkList(cell->items);
    }

    void startParagraph()
    {
        if (m_started)
            m_visit(m_paragraph);
        m_paragraph.resize(0); // keeps its room for the next paragraph
        m_started = true;
    }

    void append(const RichContentItem &item)
    {
        if (item.kind == RichItemKind::Text)
            m_paragraph += item.text;
        else if (item.kind == RichItemKind::Checkpoint)
            return; // belongs to the next item; no character of the text
        else if (m_what == ParagraphText::TextOnly)
            m_paragraph += QLatin1Char(' ');
        else if (item.kind == RichItemKind::Tab)
            m_paragraph += QLatin1Char('\t');
    }

    const ParagraphText m_what;
    const std::function<void(QStringView)> m_visit;
    QString m_paragraph;
    bool m_started = false;
};

} // namespace

namespace RichContentText {

std::optional<QString> plainText(const RichContent &content)
{
    const bool onlyTheDocumentCanTell = anyItem(content.items, [](const RichContentItem &item) {
        return item.kind == RichItemKind::ListMarker || RichContentText::isTextWithParagraphBreak(item)
            || isTableLaidOutByTheDocument(item);
    });
    if (onlyTheDocumentCanTell)
        return std::nullopt;
    static const QString ParagraphBreak = QStringLiteral("\r\n");
    QString text;
    text.reserve(textSizeBound(content.items)); // the text is kept: made in one piece, not grown
    bool first = true;
    ParagraphWalk(ParagraphText::Plain, [&](QStringView paragraph) {
        if (!first)
            text += ParagraphBreak;
        text += paragraph;
        first = false;
    }).walk(content.items);
    return text;
}

bool enumerateWords(const RichContent &content, const std::function<void(QStringView word)> &found)
{
    if (anyItem(content.items, isTableLaidOutByTheDocument))
        return false;
    ParagraphWalk(ParagraphText::TextOnly, [&found](QStringView text) {
        RichWords::forEachWord(text, [&](qsizetype start, qsizetype length) { found(text.mid(start, length)); });
    }).walk(content.items);
    return true;
}

bool isTextWithParagraphBreak(const RichContentItem &item)
{
    return item.kind == RichItemKind::Text && std::any_of(item.text.begin(), item.text.end(), breaksParagraph);
}

bool isPlainGrid(const RichContentTable &table)
{
    // Places sorted instead of a grid of flags: a damaged table may claim any number of rows and columns.
    std::vector<qint64> places;
    places.reserve(table.cells.size());
    for (const RichContentCell &cell : table.cells) {
        if (cell.rowSpan != 1 || cell.columnSpan != 1 || cell.row < 0 || cell.row >= table.rows || cell.column < 0
            || cell.column >= table.columns)
            return false;
        places.push_back(qint64(cell.row) * table.columns + cell.column);
    }
    std::sort(places.begin(), places.end());
    return std::adjacent_find(places.begin(), places.end()) == places.end();
}

bool isFullGrid(const RichContentTable &table)
{
    return table.rows > 0 && table.columns > 0 && qint64(table.cells.size()) == qint64(table.rows) * table.columns
        && isPlainGrid(table);
}

} // namespace RichContentText
