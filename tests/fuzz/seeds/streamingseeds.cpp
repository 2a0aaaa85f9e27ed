// Seeds of the component stream fuzz target: the hand-spelled streams of the stream tests.
#include "seedregistry.h"

#include "support/streamfixtures.h"

namespace {
std::vector<FuzzSeed> streamingSeeds()
{
    const QString target = QStringLiteral("streaming_fuzz");
    return {
        { target, QStringLiteral("every-value-type.bin"), StreamFixtures::everyValueType() },
        { target, QStringLiteral("every-value-type.txt"), StreamFixtures::everyValueTypeText() },
        { target, QStringLiteral("annotation.bin"), StreamFixtures::annotationPageObject() },
        { target, QStringLiteral("drawing.bin"), StreamFixtures::smallDrawing() },
    };
}
} // namespace

QB_FUZZ_SEEDS(streamingSeeds);
