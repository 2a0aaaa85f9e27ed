// TOutlineFileReader: the outline files of TreePad ("*.hjt") and KeyNote ("*.knt") read into nodes with levels.
#include "document/outlinefilereader.h"

#include "platform/io/cp1252.h"

#include <QRegularExpression>

namespace {

// Parses two line-based formats into flat lists of nodes with name, level and text, leaving the
// tree to the caller. Both readers split the bytes with linesOf, advance one index over the lines
// and pass content through withoutNodeLinks. The TreePad reader takes name and level from fixed
// places after a start line; the KeyNote reader gathers labelled lines until "%:" opens the
// content.
const QString NodeLinkStart = QStringLiteral("idnode://");
const QString LineBreak = QStringLiteral("\r\n");

int levelOf(const QString &text)
{
    bool ok = false;
    const int level = text.trimmed().toInt(&ok);
    // Text that is no number, is negative or overflows an int gives level 0.
    return ok && level >= 0 ? level : 0;
}

// "%%" ends the file; a content that runs into it ends there too.
bool isEndOfContent(const QString &line)
{
    // Whole lines are compared, so a line such as "50%" stays content.
    return line == QLatin1String("%") || line == QLatin1String("%-") || line == QLatin1String("%+")
        || line == QLatin1String("%%");
}

bool startsWithLabel(const QString &line, const char *label)
{
    return line.startsWith(QLatin1String(label), Qt::CaseInsensitive);
}

} // namespace

QStringList TOutlineFileReader::linesOf(const QByteArray &bytes)
{
    // CR LF has to be tried first, or each one would split twice and add an empty line.
    QStringList lines = Cp1252::decodeUtf8OrCp1252(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A file that ends with a line break has no line after it.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString TOutlineFileReader::withoutNodeLinks(QString line)
{
    for (;;) {
        const qsizetype start = line.indexOf(NodeLinkStart, 0, Qt::CaseInsensitive);
        if (start < 0)
            return line;
        const qsizetype end = line.indexOf(QLatin1Char('\\'), start + NodeLinkStart.size());
        if (end < 0)
            return line;
        line.remove(line.mid(start, end - start), Qt::CaseInsensitive);
    }
}

std::vector<TImportedNode> TOutlineFileReader::readTreePad(const QByteArray &bytes)
{
    const QStringList lines = linesOf(bytes);
    std::vector<TImportedNode> nodes;
    qsizetype index = 0;
    while (index < lines.size()) {
        if (lines[index++] != QLatin1String("<node>"))
            continue;
        TImportedNode node;
        // value() gives an empty string past the end, so a file cut off after "<node>" still
        // yields a node, nameless and at level 0.
        node.name = lines.value(index++);
        node.level = levelOf(lines.value(index++));
        QStringList content;
        while (index < lines.size() && lines[index] != QLatin1String(TreePadEndOfNode))
            content << withoutNodeLinks(lines[index++]);
        ++index; // the end of the node
        node.content = content.join(LineBreak);
        nodes.push_back(node);
    }
    return nodes;
}

std::vector<TImportedNode> TOutlineFileReader::readKeyNote(const QByteArray &bytes)
{
    const QStringList lines = linesOf(bytes);
    std::vector<TImportedNode> nodes;
    QString pendingName;
    int pendingLevel = 0;
    qsizetype index = 0;
    while (index < lines.size()) {
        const QString &line = lines[index++];
        if (line == QLatin1String("%%"))
            break;
        if (startsWithLabel(line, "ND=") || startsWithLabel(line, "NN=")) {
            pendingName = line.mid(3).remove(QLatin1Char('&'));
        } else if (startsWithLabel(line, "LV=")) {
            pendingLevel = levelOf(line.mid(3));
        } else if (line == QLatin1String("%:")) {
            QStringList content;
            // The ending line is left for the outer loop, which stops at "%%" and passes over the
            // other endings.
            while (index < lines.size() && !isEndOfContent(lines[index]))
                content << withoutNodeLinks(lines[index++]);
            nodes.push_back({ pendingName, pendingLevel, content.join(LineBreak) });
            // The level is kept, so a node without its own "LV=" line takes the one before it.
            pendingName.clear();
        }
    }
    return nodes;
}
