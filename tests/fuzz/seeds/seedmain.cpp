// Writes the seed inputs of every fuzz target: qb_fuzz_seeds OUTPUT_FOLDER gives OUTPUT_FOLDER/<target>/<seed>.
#include "seedregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

// Each registered seed is written to its target's folder, and the first failure ends the run. The
// exit code is 0 when all are written, 1 on a failed write and 2 on a wrong argument count.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qb_fuzz_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    const QString outputFolder = QString::fromLocal8Bit(argv[1]);
    for (const FuzzSeed &seed : allFuzzSeeds()) {
        const QString folder = outputFolder + QLatin1Char('/') + seed.target;
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + seed.name);
        // A short write counts as a failure too.
        if (!file.open(QIODevice::WriteOnly) || file.write(seed.bytes) != seed.bytes.size()) {
            std::fprintf(stderr, "qb_fuzz_seeds: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
