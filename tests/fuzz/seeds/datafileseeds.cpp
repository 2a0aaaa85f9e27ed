// Seeds of the data-file fuzz target: a sample file of every version, with and without a password.
#include "seedregistry.h"
#include "support/datafilefixtures.h"

namespace {

std::vector<FuzzSeed> dataFileSeeds()
{
    namespace fx = DataFileFixture;
    std::vector<FuzzSeed> seeds;
    for (const char *version : { "1.0", "1.5", "2.1", "2.5", "3.0", "3.6", "4.0" }) {
        const QString name = QStringLiteral("v") + QString::fromLatin1(version);
        seeds.push_back({ QStringLiteral("datafile_fuzz"), name, fx::dataFile(version, fx::sampleDocument(version)) });
    }
    fx::Document protectedFile = fx::sampleDocument("4.0");
    protectedFile.items[1].icon = "icon bytes";
    seeds.push_back(
        { QStringLiteral("datafile_fuzz"), QStringLiteral("v4.0-icon"), fx::dataFile("4.0", protectedFile) });
    return seeds;
}

} // namespace

QB_FUZZ_SEEDS(dataFileSeeds);
