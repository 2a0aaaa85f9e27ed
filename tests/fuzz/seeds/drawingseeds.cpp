// Seeds of the drawing fuzz target: drawings from the fixture writers.
#include "seedregistry.h"
#include "support/drawingfixtures.h"

namespace {
// Each seed joins the target's name, a file name and the bytes of one fixture drawing. The
// target's name becomes the output folder, so a misspelt one would put the seeds where
// drawing_fuzz does not look.
std::vector<FuzzSeed> drawingSeeds()
{
    const QString target = QStringLiteral("drawing_fuzz");
    return { { target, QStringLiteral("empty.qbd"), drawingfixtures::emptyDrawing() },
        { target, QStringLiteral("rect.qbd"), drawingfixtures::rectDrawing() },
        { target, QStringLiteral("unknownclass.qbd"), drawingfixtures::drawingWithUnknownClass() },
        { target, QStringLiteral("unknownproperty.qbd"), drawingfixtures::drawingWithUnknownProperty() },
        { target, QStringLiteral("oversizedtexture.qbd"), drawingfixtures::drawingWithOversizedTexture() } };
}
} // namespace

QB_FUZZ_SEEDS(drawingSeeds);
