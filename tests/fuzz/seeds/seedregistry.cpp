// The list of seed sources and the walk that collects their seeds.
#include "seedregistry.h"

std::vector<FuzzSeedSource> &fuzzSeedSources()
{
    static std::vector<FuzzSeedSource> sources;
    return sources;
}

std::vector<FuzzSeed> allFuzzSeeds()
{
    std::vector<FuzzSeed> seeds;
    for (const FuzzSeedSource &source : fuzzSeedSources()) {
        std::vector<FuzzSeed> some = source();
        seeds.insert(seeds.end(), some.begin(), some.end());
    }
    return seeds;
}
