// PlainTextWriter: wrapping and encoding the document's plain text.
#include "plaintextwriter.h"

#include "platform/io/cp1252.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemsource.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <utility>

namespace {

// Turns a rich document, or items that arrive piece by piece, into CP-1252 or UTF-16 bytes with
// wrapped lines. The whole-document write wraps and encodes one string, while the device write
// lets ParagraphTexts collect a paragraph at a time and hand it to a callback that wraps, encodes
// and writes it. Because a paragraph is handed on when the next one starts, finish has to be
// called after the last piece.
const QString LineEnd = QStringLiteral("\r\n");

// The width must be above 0, or the loop would never shorten the line. An empty line still gives
// one empty entry, so blank lines survive.
QStringList wrappedLine(QString line, int width)
{
    QStringList lines;
    while (line.size() > width) {
        // The search starts at index width itself, so a space right after a full line counts:
        // "hello world" at width 5 breaks at index 5 into "hello" and "world". A space at index 0
        // is refused, as it would give an empty line.
        const qsizetype space = line.lastIndexOf(QLatin1Char(' '), width);
        if (space > 0) {
            lines.append(line.left(space));
            line = line.mid(space + 1);
        } else {
            lines.append(line.left(width));
            line = line.mid(width);
        }
    }
    lines.append(line);
    return lines;
}

const QByteArray Utf16Mark("\xFF\xFE", 2);

QByteArray utf16(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    // Goes by UTF-16 code unit, low byte first, so a surrogate pair is written as its two units in
    // order.
    for (QChar character : text) {
        bytes.append(char(character.unicode() & 0xFF));
        bytes.append(char(character.unicode() >> 8));
    }
    return bytes;
}

QByteArray encoded(const QString &text, PlainTextEncoding encoding)
{
    return encoding == PlainTextEncoding::Ansi ? Cp1252::encode(text) : utf16(text);
}

// The paragraphs of items as RichDocument::plainText gives them: the cells of a table one paragraph after another,
// a tab as a tab, a list marker as its text and a space, other objects as nothing.
class ParagraphTexts
{
public:
    ParagraphTexts(const RichItemSource &source, std::function<bool(const QString &paragraph)> write)
        : m_source(source)
        , m_write(std::move(write))
    {
    }

    // The open paragraph outlives the call, so a following piece can continue it. Returns false at
    // the first failed write, also from within nested cells.
    bool add(const RichContentItems &items)
    {
        for (const RichContentItem &item : items) {
            if (item.kind == RichItemKind::Table) {
                if (item.table) {
                    for (const RichContentCell &cell : item.table->cells) {
                        if (!add(cell.items))
                            return false;
                    }
                }
                continue;
            }
            if ((item.paraStart || !m_open) && !finish())
                return false;
            // Set for every kind of item but a table, so a paragraph holding just a picture still
            // comes out as an empty line.
            m_open = true;
            if (item.kind == RichItemKind::Text)
                m_paragraph += item.text;
            else if (item.kind == RichItemKind::Tab)
                m_paragraph += QLatin1Char('\t');
            else if (item.kind == RichItemKind::ListMarker && item.object)
                m_paragraph += m_source.markerText(item.object) + QLatin1Char(' ');
        }
        return true;
    }

    // Writes the paragraph being collected, if any.
    bool finish()
    {
        if (!m_open)
            return true;
        m_open = false;
        return m_write(std::exchange(m_paragraph, QString()));
    }

private:
    const RichItemSource &m_source;
    std::function<bool(const QString &)> m_write;
    QString m_paragraph;
    bool m_open = false;
};

} // namespace

QString PlainTextWriter::wrapped(const QString &text, int lineWidth)
{
    if (lineWidth <= 0)
        return text;
    // CR LF comes first in the pattern so that it counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString &line : text.split(lineBreak))
        lines += wrappedLine(line, lineWidth);
    return lines.join(LineEnd);
}

QByteArray PlainTextWriter::write(const RichDocument &document, PlainTextEncoding encoding, int lineWidth)
{
    const QByteArray text = encoded(wrapped(document.plainText(), lineWidth), encoding);
    return encoding == PlainTextEncoding::Ansi ? text : Utf16Mark + text;
}

bool PlainTextWriter::write(
    const RichItemSource &source, PlainTextEncoding encoding, QIODevice &device, int lineWidth)
{
    // A short write counts as a failure, not just an error result.
    const auto put = [&device](const QByteArray &bytes) { return device.write(bytes) == bytes.size(); };
    bool written = encoding == PlainTextEncoding::Ansi || put(Utf16Mark);
    bool first = true;
    ParagraphTexts paragraphs(source, [&](const QString &paragraph) {
        // The line end goes before a paragraph instead of after it, so the output has none at its
        // end.
        const QString text = (first ? QString() : LineEnd) + wrapped(paragraph, lineWidth);
        first = false;
        return put(encoded(text, encoding));
    });
    // The walk goes on after a failure, but the pieces that follow are no longer added.
    source.forEachPiece([&](const RichContentItems &items) { written = written && paragraphs.add(items); });
    return written && paragraphs.finish();
}
