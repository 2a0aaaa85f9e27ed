// PlainTextWriter: wrapping and encoding the document's plain text.
#include "plaintextwriter.h"

#include "platform/io/cp1252.h"
#include "platform/richtext/richdocument.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString LineEnd = QStringLiteral("\r\n");

QStringList wrappedLine(QString line, int width)
{
    QStringList lines;
    while (line.size() > width) {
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

QByteArray utf16WithMark(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (QChar character : text) {
        bytes.append(char(character.unicode() & 0xFF));
        bytes.append(char(character.unicode() >> 8));
    }
    return bytes;
}

} // namespace

QString PlainTextWriter::wrapped(const QString &text, int lineWidth)
{
    if (lineWidth <= 0)
        return text;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString &line : text.split(lineBreak))
        lines += wrappedLine(line, lineWidth);
    return lines.join(LineEnd);
}

QByteArray PlainTextWriter::write(const RichDocument &document, PlainTextEncoding encoding, int lineWidth)
{
    const QString text = wrapped(document.plainText(), lineWidth);
    return encoding == PlainTextEncoding::Ansi ? Cp1252::encode(text) : utf16WithMark(text);
}
