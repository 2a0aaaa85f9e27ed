// What the benchmark programs share: a data-file host that asks nothing, the folder where generated data is kept
// between runs, and taking a number option out of the arguments before the benchmark library reads them.
#pragma once

#include "document/datafilehost.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <optional>

class BenchHost : public TDataFileHost
{
public:
    std::optional<QString> askFilePassword(const QString &, const QString &) override { return std::nullopt; }
    TOutlineFontRecord defaultOutlineFont() const override { return {}; }
    std::optional<int32_t> appendCustomIcon(const QByteArray &) override { return std::nullopt; }
};

// build/bench-data: the benchmarks live in build/bin.
inline QString benchDataFolder()
{
    const QString binary = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString folder = QFileInfo(binary).absolutePath() + QStringLiteral("/../bench-data");
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

// Takes `name N` out of the arguments; the fallback when it is not there.
inline int takeNumberOption(int &argc, char *argv[], const char *name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            const int value = std::atoi(argv[i + 1]);
            for (int j = i; j + 2 < argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            return value;
        }
    }
    return fallback;
}
