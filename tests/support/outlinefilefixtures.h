// Fixture writers of the outline files of TreePad ("*.hjt") and KeyNote ("*.knt"), spelled line by line.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace OutlineFileFixture {

struct Node
{
    QByteArray name;
    QByteArray level;
    QList<QByteArray> lines;
};

// "<Treepad version 2.7>", then each node as "dt=Text", "<node>", name, level, its lines and the end-of-node
// line; lines end in CR LF, the file's last line too unless lastLineBreak is off.
QByteArray treePad(const std::vector<Node> &nodes, bool lastLineBreak = true);
// A KeyNote 2 file: the header, a notebook line, then each node as "%-", "LV=", "ND=", "%:" and its lines; "%%"
// ends the file unless endMarker is off.
QByteArray keyNote(const std::vector<Node> &nodes, bool endMarker = true);

} // namespace OutlineFileFixture
