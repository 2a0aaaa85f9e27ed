// Fixture writers of the outline files of TreePad ("*.hjt") and KeyNote ("*.knt"), spelled line by line.
#include "support/outlinefilefixtures.h"

namespace OutlineFileFixture {

QByteArray treePad(const std::vector<Node> &nodes, bool lastLineBreak)
{
    QByteArray file = "<Treepad version 2.7>\r\n";
    for (const Node &node : nodes) {
        file += "dt=Text\r\n<node>\r\n" + node.name + "\r\n" + node.level + "\r\n";
        // Lines go in unescaped, and a node without lines passes straight to its end line.
        for (const QByteArray &line : node.lines)
            file += line + "\r\n";
        file += "<end node> 5P9i0s8y19Z\r\n";
    }
    // Removes the final CR LF, which is the header's own when there are no nodes.
    if (!lastLineBreak)
        file.chop(2);
    return file;
}

QByteArray keyNote(const std::vector<Node> &nodes, bool endMarker)
{
    QByteArray file = "#!GFKNT 2.0\r\n%+\r\nNN=Notebook\r\n";
    for (const Node &node : nodes) {
        // Nodes have no end line here: a node's text runs until the next "%-", the closing "%%" or
        // the end of the file.
        file += "%-\r\nLV=" + node.level + "\r\nND=" + node.name + "\r\nBG=255\r\n%:\r\n";
        for (const QByteArray &line : node.lines)
            file += line + "\r\n";
    }
    if (endMarker)
        file += "%%\r\n";
    return file;
}

} // namespace OutlineFileFixture
