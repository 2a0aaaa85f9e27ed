// Comma-separated files: splitting lines and reading a file's lines.
#include "dialogs/csvimport.h"

#include "platform/io/cp1252.h"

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

std::optional<std::vector<QStringList>> ReadLines(const QString &fileName, const std::function<void(int)> &progress)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::vector<QStringList> lines;
    // One buffer for every line: a line longer than MaxLineBytes goes on as the next one.
    QByteArray buffer(MaxLineBytes + 1, Qt::Uninitialized);
    while (!file.atEnd()) {
        const qint64 length = file.readLine(buffer.data(), buffer.size());
        if (length < 0)
            break;
        QByteArray bytes(buffer.constData(), length);
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        if (lines.empty() && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        lines.push_back(SplitQuoted(Cp1252::decodeUtf8OrCp1252(bytes)));
        if (progress && lines.size() % ProgressLines == 0)
            progress(int(lines.size()));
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

} // namespace CsvImport

void TCsvTableOptions::clamp()
{
    for (int *value : { &borderWidth, &cellBorderWidth, &cellPadding, &cellVSpacing, &cellHSpacing, &borderVSpacing,
             &borderHSpacing })
        *value = std::clamp(*value, 0, Maximum);
}
