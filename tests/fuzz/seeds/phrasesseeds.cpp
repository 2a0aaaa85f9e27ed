// Seeds of the common phrases fuzz target: a three-level tree with pictures, an empty tree, cut and odd files.
#include "seedregistry.h"
#include "support/phrasesfixtures.h"
#include "support/rvffixtures.h"

namespace {

std::vector<FuzzSeed> phrasesSeeds()
{
    namespace fx = PhrasesFixture;
    const QByteArray tree = fx::threeLevels(RvfFixture::everyItemKind());
    const auto seed = [](const char *name, QByteArray bytes) {
        return FuzzSeed { QStringLiteral("phrases_fuzz"), QString::fromLatin1(name), std::move(bytes) };
    };
    return {
        seed("three-levels", tree),
        seed("empty-tree", fx::header()),
        seed("cut", tree.left(tree.size() / 2)),
        seed("level-jump",
            fx::header() + fx::record(0, 1, 0, 0, QStringLiteral("A")) + fx::record(5, 0, 0, 2, QStringLiteral("B"))),
    };
}

} // namespace

QB_FUZZ_SEEDS(phrasesSeeds);
