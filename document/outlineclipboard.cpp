// The outline's clipboard data: copied nodes with their structure and items, and the flag markers beside them.
#include "document/outlineclipboard.h"

#include "document/datafilewriter.h"
#include "document/itemfields40.h"
#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"
#include "platform/io/cp1252.h"

#include <QMimeData>

// Turns outline nodes and flag markers into clipboard bytes and back. Encoding writes a node's
// child count before its item, and parents before their children; decoding rebuilds the tree from
// these counts alone and keeps the stored depth merely as the item's Level. The item bytes come
// from WriteItem40, so readItem has to follow the same field order. Markers travel as a list of
// their own, with a separate MIME type.
const QString TOutlineClipboard::TreeDataMimeType = QStringLiteral("application/x-quillbox-virtual-tree-data");
const QString TOutlineClipboard::FlagMarkersMimeType = QStringLiteral("application/x-quillbox-flag-markers");

namespace {

// A length-prefixed block; a count of 0 or less is an empty one.
QByteArray readBlock(BinaryReader &reader)
{
    const int32_t count = reader.readInt32();
    return count > 0 ? reader.readBytes(count) : QByteArray();
}

QString readWideBlock(BinaryReader &reader)
{
    const QByteArray bytes = readBlock(reader);
    // An odd byte count leaves its last byte out.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

void writeWideBlock(BinaryWriter &writer, const QString &text)
{
    // The prefix counts bytes, two for each UTF-16 unit: "Flag" gets 8.
    writer.writeInt32(static_cast<int32_t>(text.size() * 2));
    writer.writeWide(text);
}

int32_t depthOf(const TOutlineNode &node)
{
    // Starts at -1 because the invisible root counts as a parent: a top-level node has one parent
    // and gets 0. A node without a parent would stay at -1 and is raised to 0.
    int32_t depth = -1;
    for (const TOutlineNode *parent = node.parent(); parent; parent = parent->parent())
        ++depth;
    return std::max(depth, 0);
}

void writeNode(BinaryWriter &writer, const TOutlineNode &node, int32_t depth)
{
    writer.writeInt32(static_cast<int32_t>(node.children().size()));
    writer.writeBytes(WriteItem40(node.item, depth));
}

} // namespace

QByteArray TOutlineClipboard::encodeNodes(const std::vector<const TOutlineNode *> &nodes)
{
    BinaryWriter writer;
    writer.writeInt32(static_cast<int32_t>(nodes.size()));
    // A node listed together with its ancestor is written twice, once within the ancestor's
    // subtree.
    for (const TOutlineNode *node : nodes) {
        const int32_t depth = depthOf(*node);
        writeNode(writer, *node, depth);
        // The walk reports direct children at depth 0, so those of a copied node at depth 2 are
        // written with 2 + 1 + 0 = 3.
        node->forEachDescendant(
            [&](const TOutlineNode &below, int32_t belowDepth) { writeNode(writer, below, depth + 1 + belowDepth); });
    }
    return writer.takeBytes();
}

TOutlineItem TOutlineClipboard::readItem(BinaryReader &reader)
{
    TOutlineItem item;
    // The depth is read apart because transferFixedFields does not include it.
    item.Level = reader.readInt32();
    ItemFields40::FieldReader fields(reader);
    ItemFields40::transferFixedFields(fields, item);
    // The whole block is read before it is cut, so a long text does not shift the fields after it:
    // of 100 bytes, 64 are kept and all 100 are passed.
    item.CardFontName = Cp1252::decode(readBlock(reader).left(ItemShortStringRoom));
    item.FontName = Cp1252::decode(readBlock(reader).left(ItemShortStringRoom));
    item.Password = readBlock(reader).left(ItemShortStringRoom);
    for (QString *text : { &item.Name, &item.Author, &item.Keywords, &item.Comments })
        *text = readWideBlock(reader);
    for (QByteArray *stream : { &item.IconStream, &item.PreviewStream, &item.ContentStream })
        *stream = readBlock(reader);
    return item;
}

std::vector<std::unique_ptr<TOutlineNode>> TOutlineClipboard::decodeNodes(QByteArrayView bytes)
{
    // A parent whose children are still being read; left is how many of them are to come.
    struct Level
    {
        TOutlineNode *parent; // nullptr: the copied nodes themselves
        int32_t left;
    };
    BinaryReader reader(bytes);
    std::vector<std::unique_ptr<TOutlineNode>> nodes;
    // An explicit stack: data from another program may nest deeper than the call stack allows.
    std::vector<Level> levels { { nullptr, reader.readInt32() } };
    while (!levels.empty() && reader.ok() && !reader.atEnd()) {
        if (levels.back().left <= 0) {
            levels.pop_back();
            continue;
        }
        // Counted down before a child level is pushed, while back() still is this parent's entry.
        --levels.back().left;
        TOutlineNode *parent = levels.back().parent;
        const int32_t children = reader.readInt32();
        auto node = std::make_unique<TOutlineNode>();
        node->item = readItem(reader);
        // Taken before the move empties node. The node itself stays where it is on the heap, so
        // the pointer remains good for the stack.
        TOutlineNode *placed = node.get();
        if (parent)
            parent->insertChild(parent->children().size(), std::move(node));
        else
            nodes.push_back(std::move(node));
        // A leaf opens no level, so the next record goes to the same parent. With child counts A
        // 2, B 1, C 0, D 0, C lands under B and D under A.
        if (children > 0)
            levels.push_back({ placed, children });
    }
    return nodes;
}

QByteArray TOutlineClipboard::encodeFlagMarkers(const std::vector<TvFlags> &markers)
{
    BinaryWriter writer;
    writer.writeInt32(static_cast<int32_t>(markers.size()));
    for (const TvFlags &marker : markers) {
        writer.writeInt32(marker.Id);
        writer.writeInt32(marker.ImageIndex);
        writeWideBlock(writer, marker.Name);
    }
    return writer.takeBytes();
}

std::vector<TvFlags> TOutlineClipboard::decodeFlagMarkers(QByteArrayView bytes)
{
    BinaryReader reader(bytes);
    const int32_t count = reader.readInt32();
    std::vector<TvFlags> markers;
    for (int32_t index = 0; index < count && reader.ok() && !reader.atEnd(); ++index) {
        TvFlags marker;
        marker.Id = reader.readInt32();
        marker.ImageIndex = reader.readInt32();
        marker.Name = readWideBlock(reader);
        // A marker cut off midway is dropped, whereas decodeNodes keeps a cut-off item.
        if (reader.ok())
            markers.push_back(marker);
    }
    return markers;
}

bool TOutlineClipboard::carriesNodes(const QMimeData *data)
{
    // Only the MIME type is checked, not the bytes; null data gives false.
    return data && data->hasFormat(TreeDataMimeType);
}
