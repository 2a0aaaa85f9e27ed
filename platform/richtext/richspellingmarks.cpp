// RichSpellingMarks: measuring the misspelled words of the painted lines once per text and place, and drawing their
// waves.
#include "richspellingmarks.h"

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richwords.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPolygonF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>

namespace {

// The wave has a period of four pixels; its picture is a whole number of periods long.
constexpr int WaveTileWidth = 256;
constexpr int WaveTileHeight = 3;

// The table and row a block lies in; no table for a block outside tables.
struct TableRow
{
    const QTextTable *table = nullptr;
    int row = -1;
    bool operator==(const TableRow &) const = default;
};

TableRow rowOf(const QTextBlock &block)
{
    const QTextTable *table = QTextCursor(block).currentTable();
    return table ? TableRow { table, table->cellAt(block.position()).row() } : TableRow();
}

// Whether Qt has laid the block out yet: a large document is laid out a step at a time, from its start, and what is
// not laid out is not painted. Asking where such a block lies would have everything before it laid out at once.
bool laidOut(const QTextBlock &block)
{
    // An empty block has nothing to mark, and Qt gives some (between two tables) no line: it is passed over.
    return block.length() == 1 || (block.layout() && block.layout()->lineCount() > 0);
}

// The first block that may reach into clip: the one at its top, and before it the blocks of the cells of its row
// (rows above end above it) and any other block reaching into clip. None when nothing there is laid out yet.
QTextBlock firstBlockNear(const RichDocument &document, const QRectF &clip)
{
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    const int position = layout->hitTest(QPointF(0, clip.top()), Qt::FuzzyHit);
    QTextBlock block = position >= 0 ? document.findBlock(position) : document.begin();
    // A hit test made while Qt lays a large change out may land past what it has reached (on the document's end):
    // the place is real once the paragraph before it is laid out too.
    if (!laidOut(block) || (block.previous().isValid() && !laidOut(block.previous())))
        return QTextBlock();
    const TableRow row = rowOf(block);
    while (block.previous().isValid() && laidOut(block.previous())
        && ((row.table && rowOf(block.previous()) == row)
            || layout->blockBoundingRect(block.previous()).bottom() >= clip.top()))
        block = block.previous();
    return block;
}

// Whether no block from this one on reaches above y: a block starting below y outside tables, or the first block of
// a row of a table at the top level (the cells of a row follow each other; a nested table's row may have the
// outer row's next cells beside it).
bool allBelow(const QTextBlock &block, const QRectF &bounds, qreal y)
{
    if (bounds.top() <= y)
        return false;
    const QTextTable *table = QTextCursor(block).currentTable();
    if (!table)
        return true;
    const QTextTableCell cell = table->cellAt(block.position());
    return cell.column() == 0 && cell.firstPosition() == block.position()
        && table->parentFrame() == block.document()->rootFrame();
}

bool showsAnyOf(QStringView text, const QSet<QString> &words)
{
    bool shows = false;
    RichWords::forEachWord(text, [&](qsizetype start, qsizetype length) {
        shows = shows || words.contains(text.mid(start, length).toString());
    });
    return shows;
}

} // namespace

void RichSpellingMarks::setMisspelled(TMisspelled misspelled)
{
    m_misspelled = std::move(misspelled);
    forgetAll();
}

void RichSpellingMarks::textChanged(const RichDocument &document, int from, int removed, int added)
{
    if (m_paragraphs.isEmpty() || removed != added)
        return;
    const QTextBlock last = document.findBlock(from + added);
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        m_paragraphs.remove(block.layout());
        if (block == last)
            break;
    }
}

QRectF RichSpellingMarks::wordsChanged(const RichDocument &document, const QRectF &visible, const QSet<QString> &words)
{
    QHash<const QTextLayout *, Paragraph> kept;
    QRectF changed;
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = firstBlockNear(document, visible); block.isValid() && laidOut(block);
         block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);
        if (allBelow(block, bounds, visible.bottom()))
            break;
        const auto paragraph = m_paragraphs.find(block.layout());
        if (paragraph == m_paragraphs.end())
            continue;
        for (auto line = paragraph->begin(); line != paragraph->end();)
            line = showsAnyOf(line.key(), words) ? paragraph->erase(line) : std::next(line);
        kept.insert(block.layout(), std::move(*paragraph));
        changed |= linesShowing(block, bounds.topLeft(), words);
    }
    m_paragraphs = std::move(kept);
    return changed;
}

// The whole width of each line, where its alignment may place the words, and the wave reaching below its descent.
QRectF RichSpellingMarks::linesShowing(const QTextBlock &block, const QPointF &origin, const QSet<QString> &words)
{
    const QTextLayout *layout = block.layout();
    const QString text = block.text();
    QRectF area;
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        const auto [wordsStart, wordsEnd] = wordsOf(text, line);
        if (showsAnyOf(QStringView(text).mid(wordsStart, wordsEnd - wordsStart), words))
            area |= QRectF(origin.x() + line.x() - 1, origin.y() + line.y(), line.width() + 2,
                line.ascent() + std::max(line.descent(), qreal(0)) + WaveTileHeight + 2);
    }
    return area;
}

void RichSpellingMarks::paint(QPainter &painter, const RichDocument &document, const QRectF &clip)
{
    if (!m_misspelled)
        return;
    // Layouts of removed paragraphs may come back as others': a kept line is used only for the same words at the
    // same place, and the whole store goes once it outgrows the document.
    if (m_paragraphs.size() > 2 * document.blockCount())
        forgetAll();
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = firstBlockNear(document, clip); block.isValid() && laidOut(block); block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);
        if (allBelow(block, bounds, clip.bottom()))
            break;
        if (bounds.intersects(clip))
            paintParagraph(painter, block, bounds.topLeft(), clip);
    }
}

void RichSpellingMarks::paintParagraph(
    QPainter &painter, const QTextBlock &block, const QPointF &origin, const QRectF &clip)
{
    const QTextLayout *layout = block.layout();
    Paragraph &paragraph = m_paragraphs[layout];
    // A paragraph being typed in leaves the words its lines showed before behind.
    if (paragraph.size() > 2 * layout->lineCount() + 8)
        paragraph.clear();
    const QString text = block.text();
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        const qreal top = origin.y() + line.y();
        if (top > clip.bottom())
            break;
        if (top + line.height() < clip.top())
            continue;
        const qreal y = top + line.ascent() + 2;
        for (const Wave &wave : lineOf(paragraph, text, line).waves) {
            if (origin.x() + wave.right >= clip.left() && origin.x() + wave.left <= clip.right())
                paintWave(painter, origin.x() + wave.left, origin.x() + wave.right, y);
        }
    }
}

// The words at the line's ends may go on over the line break.
std::pair<qsizetype, qsizetype> RichSpellingMarks::wordsOf(QStringView text, const QTextLine &line)
{
    qsizetype wordsStart = line.textStart();
    qsizetype wordsEnd = line.textStart() + line.textLength();
    qsizetype word = 0;
    qsizetype length = 0;
    RichWords::wordAt(text, wordsStart, &word, &length);
    if (length > 0)
        wordsStart = word;
    RichWords::wordAt(text, wordsEnd - 1, &word, &length);
    if (length > 0)
        wordsEnd = std::max(wordsEnd, word + length);
    return { wordsStart, wordsEnd };
}

const RichSpellingMarks::Line &RichSpellingMarks::lineOf(
    Paragraph &paragraph, QStringView text, const QTextLine &line) const
{
    const auto [wordsStart, wordsEnd] = wordsOf(text, line);
    const QString words = text.mid(wordsStart, wordsEnd - wordsStart).toString();
    const auto kept = paragraph.constFind(words);
    if (kept != paragraph.constEnd() && kept->wordsStart == line.textStart() - wordsStart && kept->x == line.x()
        && kept->width == line.naturalTextWidth() && kept->ascent == line.ascent())
        return *kept;
    return *paragraph.insert(words, measure(text, line, wordsStart, wordsEnd));
}

// A word broken over lines is marked on each of them.
RichSpellingMarks::Line RichSpellingMarks::measure(
    QStringView text, const QTextLine &line, qsizetype wordsStart, qsizetype wordsEnd) const
{
    Line measured { int(line.textStart() - wordsStart), line.x(), line.naturalTextWidth(), line.ascent(), {} };
    const qsizetype lineStart = line.textStart();
    const qsizetype lineEnd = lineStart + line.textLength();
    RichWords::forEachWord(text.mid(wordsStart, wordsEnd - wordsStart), [&](qsizetype start, qsizetype length) {
        const qsizetype from = std::max(lineStart, wordsStart + start);
        const qsizetype to = std::min(lineEnd, wordsStart + start + length);
        if (from < to && m_misspelled(text.mid(wordsStart + start, length)))
            measured.waves.append({ line.cursorToX(int(from)), line.cursorToX(int(to)) });
    });
    return measured;
}

const QPixmap &RichSpellingMarks::waveTile(qreal pixelRatio)
{
    if (m_waveTile.isNull() || m_waveTile.devicePixelRatio() != pixelRatio) {
        m_waveTile = QPixmap(QSize(WaveTileWidth, WaveTileHeight) * pixelRatio);
        m_waveTile.setDevicePixelRatio(pixelRatio);
        m_waveTile.fill(Qt::transparent);
        QPainter painter(&m_waveTile);
        painter.setPen(QPen(QColor(Qt::red), 1));
        QPolygonF points;
        for (int x = 0; x <= WaveTileWidth + 2; x += 2)
            points << QPointF(x, x % 4 == 0 ? 2 : 0);
        painter.drawPolyline(points);
    }
    return m_waveTile;
}

// The wave is copied from its picture at whole pixels, so it looks the same under every word wherever the word
// starts between two pixels.
void RichSpellingMarks::paintWave(QPainter &painter, qreal left, qreal right, qreal y)
{
    const qreal pixelRatio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QPixmap &tile = waveTile(pixelRatio);
    const qreal top = std::floor(y) - 1;
    const qreal end = std::floor(right) + 1;
    for (qreal x = std::floor(left); x < end; x += WaveTileWidth) {
        const qreal width = std::min<qreal>(WaveTileWidth, end - x);
        painter.drawPixmap(
            QRectF(x, top, width, WaveTileHeight), tile, QRectF(0, 0, width * pixelRatio, WaveTileHeight * pixelRatio));
    }
}
