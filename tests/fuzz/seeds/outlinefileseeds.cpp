// Seeds of the outline-file fuzz target: TreePad and KeyNote files from the fixture writers.
#include "seedregistry.h"
#include "support/outlinefilefixtures.h"

namespace {

// The same three nodes go through both fixture writers, once with the default last argument and
// once with false, giving each format a pair of seeds.
std::vector<FuzzSeed> outlineFileSeeds()
{
    using OutlineFileFixture::Node;
    // The first node puts a backslash after a node link, the pairing outlinefile_fuzz forbids in
    // what is read. The last jumps from level 1 to 3 and has no lines.
    const std::vector<Node> nodes = {
        { "Top", "0", { "{\\rtf1 idnode://Top\\ x}" } },
        { "A && B", "1", { "plain", "text" } },
        { "Deep", "3", {} },
    };
    return {
        { QStringLiteral("outlinefile_fuzz"), QStringLiteral("treepad.hjt"), OutlineFileFixture::treePad(nodes) },
        { QStringLiteral("outlinefile_fuzz"), QStringLiteral("treepad-cut.hjt"),
            OutlineFileFixture::treePad(nodes, false) },
        { QStringLiteral("outlinefile_fuzz"), QStringLiteral("keynote.knt"), OutlineFileFixture::keyNote(nodes) },
        { QStringLiteral("outlinefile_fuzz"), QStringLiteral("keynote-open.knt"),
            OutlineFileFixture::keyNote(nodes, false) },
    };
}

} // namespace

QB_FUZZ_SEEDS(outlineFileSeeds);
