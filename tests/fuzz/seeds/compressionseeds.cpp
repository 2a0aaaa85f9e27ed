// Seeds of the note-content fuzz target: packed blocks of every kind, plain text and damaged blocks.
#include "seedregistry.h"
#include "support/compressionfixtures.h"

namespace {

// One note-like text of 3000 bytes feeds most seeds: packed whole, packed and cut in half, or
// followed by a stored block, so the unpacker meets both complete and broken input.
std::vector<FuzzSeed> compressionSeeds()
{
    namespace fx = CompressionFixture;
    const QByteArray text = fx::noteLikeText(3000);
    const QByteArray packed = fx::compressedContent(text);
    const auto seed = [](const char *name, QByteArray bytes) {
        return FuzzSeed { QStringLiteral("compression_fuzz"), QString::fromLatin1(name), std::move(bytes) };
    };
    return {
        seed("packed-text", packed),
        seed("stored", fx::storedBlock("stored bytes")),
        seed("packed-then-stored", fx::compressedBlock(text) + fx::storedBlock(fx::randomBytes(40))),
        seed("plain", QByteArray("-8 1 3\r\nplain text")),
        seed("cut", packed.left(packed.size() / 2)),
        seed("length-past-end", fx::block(4000, text.left(20))),
        seed("empty", {}),
    };
}

} // namespace

QB_FUZZ_SEEDS(compressionSeeds);
