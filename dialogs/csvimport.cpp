// Comma-separated files: splitting lines and reading a file's lines.
#include "dialogs/csvimport.h"

#include "platform/io/cp1252.h"
#include "platform/richtext/rvfformat.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace CsvImport {

QStringList SplitQuoted(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const QChar ch = line.at(at);
        if (ch == QLatin1Char('"')) {
            if (quoted && at + 1 < line.size() && line.at(at + 1) == QLatin1Char('"')) {
                field += ch;
                ++at;
            } else {
                quoted = !quoted;
            }
        } else if (ch == QLatin1Char(',') && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    if (!field.isEmpty())
        fields << field;
    return fields;
}

namespace {

QString decodedLine(QByteArray bytes, bool first)
{
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    if (first && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return Cp1252::decodeUtf8OrCp1252(bytes);
}

} // namespace

std::optional<std::vector<QStringList>> ReadLines(const QString &fileName, const std::function<bool(int)> &progress)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::vector<QStringList> lines;
    // One buffer for every line: a line longer than MaxLineBytes goes on as the next one.
    QByteArray buffer(MaxLineBytes + 1, Qt::Uninitialized);
    QString line;
    // Every quote switches quoting (a doubled one twice): a quoted field open at the end of a line of the file
    // holds a line break and goes on in the next one.
    bool quoted = false;
    while (!file.atEnd()) {
        const qint64 length = file.readLine(buffer.data(), buffer.size());
        if (length < 0 || file.error() != QFileDevice::NoError)
            return std::nullopt; // a part of the file would be taken for all of it
        const QString text = decodedLine(QByteArray(buffer.constData(), length), lines.empty() && !quoted);
        if (quoted)
            line += QLatin1Char('\n') + text;
        else
            line = text;
        quoted = quoted != (text.count(QLatin1Char('"')) % 2 == 1);
        if (quoted && !file.atEnd())
            continue;
        quoted = false;
        lines.push_back(SplitQuoted(line));
        if (progress && lines.size() % ProgressLines == 0 && !progress(int(lines.size())))
            return std::nullopt;
    }
    return lines;
}

int ColumnCount(const std::vector<QStringList> &lines)
{
    qsizetype widest = 0;
    for (const QStringList &fields : lines)
        widest = std::max(widest, fields.size());
    return int(std::min<qsizetype>(widest, MaxColumns));
}

QString TooManyCellsText(qint64 rows, qint64 columns)
{
    return QStringLiteral("This file makes a table of %L1 rows and %L2 columns, %L3 cells; a table in a note holds at "
                          "most %L4 cells.\r\n\r\nPlease split the file and import it in parts.")
        .arg(rows)
        .arg(columns)
        .arg(rows * columns)
        .arg(Rvf::MaxTableCells);
}

} // namespace CsvImport

void TCsvTableOptions::clamp()
{
    for (int *value : { &borderWidth, &cellBorderWidth, &cellPadding, &cellVSpacing, &cellHSpacing, &borderVSpacing,
             &borderHSpacing })
        *value = std::clamp(*value, 0, Maximum);
}
