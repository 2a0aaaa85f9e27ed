// Seeds of the RVF fuzz target: notes of every item kind, a fragment of another sheet and damaged notes.
#include "seedregistry.h"
#include "support/rvffixtures.h"

namespace {

std::vector<FuzzSeed> rvfSeeds()
{
    namespace fx = RvfFixture;
    const QByteArray note = fx::everyItemKind();
    const auto seed = [](const char *name, QByteArray bytes) {
        return FuzzSeed { QStringLiteral("rvf_fuzz"), QString::fromLatin1(name), std::move(bytes) };
    };
    return {
        seed("every-item-kind", note),
        seed("one-paragraph", fx::oneParagraph()),
        seed("named-pictures", fx::namedPictures()),
        seed("other-sheet", fx::otherSheetFragment()),
        seed("cut", note.left(note.size() / 2)),
        seed("other-program", QByteArray("-8 1 3\r\n0 1 0 0 0 0\r\nHello\r\n")),
        seed("empty", {}),
    };
}

} // namespace

QB_FUZZ_SEEDS(rvfSeeds);
