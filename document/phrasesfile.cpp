// TPhrasesFile: reading and writing the common phrases file.
#include "document/phrasesfile.h"

#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Converts a tree of phrases to bytes and back, and loads and saves those bytes as a file. Nodes
// are written depth first with their level and without child counts, so reading rebuilds the
// nesting from the levels alone. The whole-file functions put a header around the same records
// that the clipboard pair handles bare. Loading moves an unusable file out of the way, and saving
// skips a write that would change nothing.
constexpr int32_t IgnoredHeaderValue = -1;

void writeNode(BinaryWriter &writer, const TPhraseNode &node, int32_t level)
{
    writer.writeInt32(level);
    writer.writeUInt8(node.Expanded);
    writer.writeInt32(node.UserNamed);
    writer.writeInt32(node.Kind);
    writer.writeInt32(int32_t(node.Name.size() * 2));
    writer.writeWide(node.Name);
    writer.writeInt32PrefixedBytes(node.Content);
    for (const TPhraseNode &child : node.Children)
        writeNode(writer, child, level + 1);
}

struct Record
{
    int32_t level = 0;
    TPhraseNode node;
};

std::optional<Record> readRecord(BinaryReader &reader)
{
    Record record;
    record.level = reader.readInt32();
    record.node.Expanded = reader.readUInt8();
    record.node.UserNamed = reader.readInt32();
    record.node.Kind = reader.readInt32();
    const int32_t nameBytes = reader.readInt32();
    // The length is checked before it is used: an odd count would split a UTF-16 unit. A
    // three-letter name has 6 bytes here and is read as 3 units.
    if (!reader.ok() || nameBytes < 0 || nameBytes % 2 != 0)
        return std::nullopt;
    record.node.Name = reader.readWide(nameBytes / 2);
    record.node.Content = reader.readInt32PrefixedBytes();
    if (!reader.ok())
        return std::nullopt;
    return record;
}

// Places each record by its level along the path of the last nodes placed: deeper by one (or more) becomes the
// previous node's last child, the same level its sibling, a lower level the last child of the ancestor above it.
std::optional<TPhraseTree> readTree(BinaryReader &reader)
{
    TPhraseTree tree;
    std::vector<TPhraseNode *> path; // path[d] is the last node placed at depth d
    while (!reader.atEnd()) {
        std::optional<Record> record = readRecord(reader);
        if (!record)
            return std::nullopt;
        // path is one longer than the previous node's depth, so the clamp allows at most a child
        // of that node: after a node at depth 1, level 5 becomes 2. A negative level becomes 0.
        const size_t depth = size_t(std::clamp<int64_t>(record->level, 0, int64_t(path.size())));
        path.resize(depth);
        std::vector<TPhraseNode> &siblings = depth == 0 ? tree : path.back()->Children;
        siblings.push_back(std::move(record->node));
        // push_back may move earlier siblings in memory, but resize has already dropped their
        // pointers from path; the ancestors still in it sit in vectors that are not growing here.
        path.push_back(&siblings.back());
    }
    return tree;
}

} // namespace

std::optional<TPhraseTree> TPhrasesFile::read(QByteArrayView bytes)
{
    if (bytes.size() < HeaderSize || bytes.first(Signature.size()) != Signature)
        return std::nullopt;
    BinaryReader reader(bytes);
    reader.seek(HeaderSize);
    return readTree(reader);
}

QByteArray TPhrasesFile::write(const TPhraseTree &tree)
{
    BinaryWriter writer;
    writer.writeBytes(Signature);
    writer.writeInt32(IgnoredHeaderValue);
    writer.writeBytes(writeRecords(tree));
    return writer.takeBytes();
}

QByteArray TPhrasesFile::writeRecords(const TPhraseTree &nodes)
{
    BinaryWriter writer;
    for (const TPhraseNode &node : nodes)
        writeNode(writer, node, 0);
    return writer.takeBytes();
}

std::optional<TPhraseTree> TPhrasesFile::readRecords(QByteArrayView bytes)
{
    BinaryReader reader(bytes);
    return readTree(reader);
}

TPhrasesFile::Load TPhrasesFile::load(const QString &path)
{
    Load load;
    QFile file(path);
    if (!file.exists())
        return load;
    std::optional<TPhraseTree> tree;
    if (file.open(QIODevice::ReadOnly))
        tree = read(file.readAll());
    // Closed before the rename below, which Windows can refuse for an open file.
    file.close();
    if (tree) {
        load.result = LoadResult::Loaded;
        load.tree = std::move(*tree);
        return load;
    }
    load.result = LoadResult::SetAside;
    // The first free number is tried once; if the rename fails, the result is still SetAside.
    for (int n = 1;; ++n) {
        const QString aside = QStringLiteral("%1.unreadable-%2").arg(path).arg(n);
        if (!QFileInfo::exists(aside)) {
            if (QFile::rename(path, aside))
                load.setAsidePath = aside;
            break;
        }
    }
    return load;
}

bool TPhrasesFile::save(const QString &path, const TPhraseTree &tree)
{
    const QByteArray bytes = write(tree);
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // Returning before commit discards the temporary file, so a failed or short write keeps the
    // existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
