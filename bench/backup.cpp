// Speed of a backup of 200 MB of mixed files against deflating the files the archive compresses with zlib at
// level 9. The files are made once under build/bench-data/backup-source.
#include "benchsupport.h"
#include "dialogs/backup/backupjob.h"
#include "support/compressionfixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

// Times a backup job over a generated folder tree and, for comparison, zlib alone on the files
// that the job's own rule does not store uncompressed. Both benchmarks ask sourceFolder for the
// tree before their timed loop, so making it is not measured. The tree stays on disk and is used
// again by later runs. The zlib side reads and packs in memory and writes no archive.
constexpr qint64 TotalSize = 200LL * 1024 * 1024;

QByteArray randomBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        // The unsigned arithmetic wraps at 32 bits, so a seed gives the same bytes in every run.
        // The top byte is taken because the low bits of such a generator repeat after very few
        // steps.
        seed = seed * 1664525 + 1013904223;
        bytes[i] = char(seed >> 24);
    }
    return bytes;
}

// Note-like text, already packed pictures and data that does not compress, in files of 100 KB to 4 MB.
const QString &sourceFolder()
{
    static const QString folder = [] {
        const QString root = QDir::cleanPath(benchDataFolder() + QStringLiteral("/backup-source"));
        // The marker is written after the last file, so a tree left half made by an interrupted
        // run has none and is removed and built again.
        if (QFile::exists(root + QStringLiteral("/complete")))
            return root;
        QDir(root).removeRecursively();
        qint64 written = 0;
        for (int n = 0; written < TotalSize; ++n) {
            // Gives 100 to 4095 KB in a fixed but scattered order: n = 0 makes 100 KB, and n = 1
            // makes 100 + 7919 % 3996 = 4023 KB. The loop ends with the file that reaches
            // TotalSize, so the total can pass it by less than one file.
            const qint64 size = (100 + (n * 7919) % 3996) * 1024LL;
            const QString sub = root + QStringLiteral("/folder%1/").arg(n % 12);
            QDir().mkpath(sub);
            QByteArray content;
            QString name;
            switch (n % 4) {
            case 0:
            case 1:
                content = CompressionFixture::noteLikeText(size);
                name = QStringLiteral("notes%1.qbx").arg(n);
                break;
            case 2:
                content = randomBytes(size, quint32(n));
                name = QStringLiteral("picture%1.png").arg(n);
                break;
            default:
                content = randomBytes(size / 2, quint32(n)) + CompressionFixture::noteLikeText(size / 2);
                name = QStringLiteral("mixed%1.dat").arg(n);
                break;
            }
            QFile file(sub + name);
            file.open(QIODevice::WriteOnly);
            file.write(content);
            written += size;
        }
        QFile complete(root + QStringLiteral("/complete"));
        complete.open(QIODevice::WriteOnly);
        return root;
    }();
    return folder;
}

void BackupOf200MB(benchmark::State &state)
{
    const QString source = sourceFolder() + QLatin1Char('/');
    // QDir::cleanPath drops a trailing slash, so it is put back for the file names appended below.
    const QString destination = QDir::cleanPath(benchDataFolder() + QStringLiteral("/backup-out")) + QLatin1Char('/');
    QDir().mkpath(destination);
    for (auto _ : state) {
        // Each pass starts without an archive of this name; it must match the name given to the
        // job.
        QFile::remove(destination + QStringLiteral("Backup_1.zip"));
        TBackupJob job(
            { source, destination + QStringLiteral("Backup_1.zip"), {}, false, destination, QStringLiteral("Backup") });
        job.run();
    }
    QFile::remove(destination + QStringLiteral("Backup_1.zip"));
}

void ZlibDeflateLevel9Of200MB(benchmark::State &state)
{
    const QString source = sourceFolder();
    for (auto _ : state) {
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        qint64 packed = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            if (TBackupJob::storedUncompressed(path))
                continue;
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const QByteArray content = file.readAll();
            z_stream stream {};
            // Negative window bits make raw deflate data without the zlib header and checksum, as
            // zip entries hold it.
            deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            // The bound is asked after the stream is set up because it depends on those settings.
            // With that much room a single deflate call with Z_FINISH packs the whole file.
            QByteArray out(qsizetype(deflateBound(&stream, uLong(content.size()))), Qt::Uninitialized);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.data()));
            stream.avail_in = uInt(content.size());
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, Z_FINISH);
            packed += qint64(stream.total_out);
            deflateEnd(&stream);
        }
        benchmark::DoNotOptimize(packed);
    }
}

// One fixed iteration keeps the library from repeating 200 MB of work to reach its minimum time.
BENCHMARK(BackupOf200MB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ZlibDeflateLevel9Of200MB)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
