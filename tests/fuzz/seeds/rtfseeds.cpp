// Seeds of the RTF fuzz target: styled text, Unicode, tables, pictures, hyperlinks and a cut file.
#include "seedregistry.h"
#include "support/rtffixtures.h"

namespace {

std::vector<FuzzSeed> rtfSeeds()
{
    namespace fx = RtfFixture;
    const auto seed = [](const char *name, QByteArray bytes) {
        return FuzzSeed { QStringLiteral("rtf_fuzz"), QString::fromLatin1(name), std::move(bytes) };
    };
    const QByteArray table = fx::mergedTable();
    return {
        seed("styled-text", fx::styledText()),
        seed("unicode", fx::unicodeText()),
        seed("merged-table", table),
        seed("vertical-table", fx::verticalTable()),
        seed("pictures", fx::pictures()),
        seed("hyperlinks", fx::hyperlinks()),
        seed("cut", table.left(table.size() / 2)),
    };
}

} // namespace

QB_FUZZ_SEEDS(rtfSeeds);
