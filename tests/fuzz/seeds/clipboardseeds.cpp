// Seeds of the clipboard fuzz target: copied items with and without children, cut short, and flag markers.
#include "seedregistry.h"
#include "support/datafilefixtures.h"

#include <QtEndian>

namespace {

// Inputs for clipboard_fuzz are joined from little-endian 32-bit numbers and one item record that
// the fixture writes and the item seeds share.
QByteArray le32(int32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

std::vector<FuzzSeed> clipboardSeeds()
{
    DataFileFixture::Item item;
    item.name = QStringLiteral("Copied");
    item.content = "content bytes";
    const QByteArray one = DataFileFixture::item("4.0", item);
    // Two top-level items, each record preceded by its child count: the first has 1 child, the
    // child 0, the second 0.
    const QByteArray tree = le32(2) + le32(1) + one + le32(0) + one + le32(0) + one;
    const auto seed = [](const char *name, QByteArray bytes) {
        return FuzzSeed { QStringLiteral("clipboard_fuzz"), QString::fromLatin1(name), std::move(bytes) };
    };
    return {
        seed("one-item", le32(1) + le32(0) + one),
        seed("tree", tree),
        seed("cut", tree.left(tree.size() / 2)),
        seed("markers", le32(1) + le32(5) + le32(3) + le32(4) + QByteArray("F\0l\0", 4)),
        seed("empty", {}),
    };
}

} // namespace

QB_FUZZ_SEEDS(clipboardSeeds);
