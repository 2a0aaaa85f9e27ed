// Seed inputs of the fuzz targets, registered by each seed source file with QB_FUZZ_SEEDS.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

struct FuzzSeed {
    QString target; // fuzz program name, e.g. "compression_fuzz"
    QString name;   // file name of the seed
    QByteArray bytes;
};

using FuzzSeedSource = std::function<std::vector<FuzzSeed>()>;

std::vector<FuzzSeedSource> &fuzzSeedSources();
std::vector<FuzzSeed> allFuzzSeeds();

struct FuzzSeedRegistration {
    explicit FuzzSeedRegistration(FuzzSeedSource source) { fuzzSeedSources().push_back(std::move(source)); }
};

#define QB_FUZZ_SEEDS_CONCAT2(a, b) a##b
#define QB_FUZZ_SEEDS_CONCAT(a, b) QB_FUZZ_SEEDS_CONCAT2(a, b)
#define QB_FUZZ_SEEDS(function) static FuzzSeedRegistration QB_FUZZ_SEEDS_CONCAT(fuzzSeeds, __LINE__)(function)
