// TOutlineClipboard: outline items as clipboard and drag data: the MIME types and their byte layouts.
#pragma once

#include "document/flagmarker.h"
#include "document/outlinenode.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <vector>

class BinaryReader;
class QMimeData;

// The item data ("Virtual Tree Data") of copied nodes, all little-endian:
//   int32  number of copied nodes (each with its subtree)
//   then for every node in outline order, parents before their children:
//     int32  number of its children
//     its item: the 4.0 data-file item (Level = the node's depth, top level 0; the fixed fields; CardFontName,
//            FontName and Password as int32 length and 8-bit characters; Name, Author, Keywords and Comments
//            as int32 byte count and UTF-16LE; IconStream, PreviewStream and ContentStream as int32 byte count
//            and bytes; a count of 0 has nothing after it).
// Beside it, the flag markers the copied items refer to, as the data file keeps them:
//   int32 number of markers, then per marker int32 Id, int32 ImageIndex, int32 byte count and the UTF-16LE Name.
class TOutlineClipboard
{
public:
    static const QString TreeDataMimeType;
    static const QString FlagMarkersMimeType;

    // The nodes with their subtrees.
    static QByteArray encodeNodes(const std::vector<const TOutlineNode *> &nodes);
    // The copied nodes with their subtrees. Data that ends early leaves the remaining fields of the last item
    // zero or empty; nodes are made only while bytes are left.
    static std::vector<std::unique_ptr<TOutlineNode>> decodeNodes(QByteArrayView bytes);

    static QByteArray encodeFlagMarkers(const std::vector<TvFlags> &markers);
    static std::vector<TvFlags> decodeFlagMarkers(QByteArrayView bytes);

    // One item as read from the data: a record whose fixed fields all start at 0, 8-bit texts cut to 64
    // characters.
    static TOutlineItem readItem(BinaryReader &reader);

    static bool carriesNodes(const QMimeData *data);
};
