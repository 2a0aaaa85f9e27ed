// TOutlineFileReader: the outline files of TreePad ("*.hjt") and KeyNote ("*.knt") read into nodes with levels.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct TImportedNode
{
    QString name;
    int level = 0;
    QString content; // the content lines joined with CR LF
};

// Both files are lines of text (UTF-8, else CP-1252), read to their last line. Links to other nodes of the
// outline ("idnode://" up to the next backslash) are removed from the content, as they lead nowhere here.
class TOutlineFileReader
{
public:
    static constexpr const char *TreePadEndOfNode = "<end node> 5P9i0s8y19Z";

    static std::vector<TImportedNode> readTreePad(const QByteArray &bytes);
    static std::vector<TImportedNode> readKeyNote(const QByteArray &bytes);
    // The line without every "idnode://..." piece before a backslash (and each other occurrence of that piece).
    static QString withoutNodeLinks(QString line);

private:
    static QStringList linesOf(const QByteArray &bytes);
};
