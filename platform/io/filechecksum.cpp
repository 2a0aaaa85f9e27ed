// TFileChecksum: lanes mixed stripe by stripe, folded into one value at the end.
#include "platform/io/filechecksum.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace {

// Computes an 8-byte checksum of data fed in pieces, and remembers the checksums of files written
// lately. add() gathers the bytes into stripes, addStripe() mixes each stripe into the lanes, and
// value() folds the lanes, the total length and the leftover bytes together. Separately,
// noteWritten() stores a checksum with the file's size and time, and written() returns it while
// both still match. That table is shared by the whole process and guarded by its mutex.
constexpr uint64_t Prime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t Prime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t Prime3 = 0x165667B19E3779F9ull;

uint64_t wordAt(const char *bytes)
{
    // The fixed byte order gives the same checksum on every processor.
    return qFromLittleEndian<uint64_t>(bytes);
}

uint64_t mixed(uint64_t lane, uint64_t word)
{
    return std::rotl(lane + word * Prime2, 31) * Prime1;
}

uint64_t avalanche(uint64_t value)
{
    // Each step can be undone (a shifted XOR, or a multiplication by an odd number), so two
    // different values never become equal here.
    value ^= value >> 33;
    value *= Prime2;
    value ^= value >> 29;
    value *= Prime3;
    return value ^ (value >> 32);
}

struct WrittenFile
{
    // No real file has this size, so the default entry of an unknown path does not match one.
    qint64 size = -1;
    QDateTime modified;
    QByteArray checksum;
};

// The files written last, by their full path; a few are plenty (the open documents).
struct WrittenFiles
{
    static constexpr qsizetype MostKept = 16;
    QMutex mutex;
    QHash<QString, WrittenFile> files;
};

WrittenFiles &writtenFiles()
{
    static WrittenFiles written;
    return written;
}

QString fullPath(const QString &fileName)
{
    const QFileInfo file(fileName);
    // The canonical path is empty when the file does not exist, hence the absolute path as second
    // choice. Otherwise links to one file share an entry.
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

} // namespace

void TFileChecksum::noteWritten(const QString &fileName, const QByteArray &checksum)
{
    // Size and time are taken from the disk during this call, so the file must be completely
    // written before it.
    const QFileInfo file(fileName);
    WrittenFiles &written = writtenFiles();
    QMutexLocker lock(&written.mutex);
    // A full table is emptied, not trimmed: noting a file when 16 are kept leaves just the new
    // one. A forgotten file merely gets an empty answer from written().
    if (written.files.size() >= WrittenFiles::MostKept)
        written.files.clear();
    written.files.insert(fullPath(fileName), { file.size(), file.lastModified(), checksum });
}

QByteArray TFileChecksum::written(const QString &fileName, qint64 size, const QDateTime &modified)
{
    WrittenFiles &written = writtenFiles();
    QMutexLocker lock(&written.mutex);
    const WrittenFile found = written.files.value(fullPath(fileName));
    return found.size == size && found.modified == modified ? found.checksum : QByteArray();
}

void TFileChecksum::addStripe(const char *stripe)
{
    for (size_t lane = 0; lane < m_lanes.size(); ++lane)
        m_lanes[lane] = mixed(m_lanes[lane], wordAt(stripe + lane * sizeof(uint64_t)));
}

void TFileChecksum::add(QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    m_totalBytes += uint64_t(left);
    // Leftovers of the last call are completed first, so the result does not depend on how the
    // data was split into pieces.
    if (m_pendingBytes > 0) {
        const qsizetype taken = std::min(left, StripeBytes - m_pendingBytes);
        std::memcpy(m_pending.data() + m_pendingBytes, data, size_t(taken));
        m_pendingBytes += taken;
        data += taken;
        left -= taken;
        // The piece was too short to fill the stripe. Going on would copy to the start of the
        // buffer and reset the pending count, losing the bytes gathered so far.
        if (m_pendingBytes < StripeBytes)
            return;
        addStripe(m_pending.data());
        m_pendingBytes = 0;
    }
    for (; left >= StripeBytes; data += StripeBytes, left -= StripeBytes)
        addStripe(data);
    std::memcpy(m_pending.data(), data, size_t(left));
    m_pendingBytes = left;
}

QByteArray TFileChecksum::value() const
{
    // Different rotations make it matter which lane holds which value. The state is not changed,
    // so more bytes can be added afterwards.
    uint64_t value = std::rotl(m_lanes[0], 1) + std::rotl(m_lanes[1], 7) + std::rotl(m_lanes[2], 12)
        + std::rotl(m_lanes[3], 18) + m_totalBytes;
    // The bytes short of a stripe, one at a time.
    for (qsizetype index = 0; index < m_pendingBytes; ++index)
        value = std::rotl(value ^ (uint8_t(m_pending[size_t(index)]) * Prime3), 11) * Prime1;
    // Big-endian order makes the bytes, printed as hexadecimal, read like the number itself.
    const uint64_t bigEndian = qToBigEndian(avalanche(value));
    return QByteArray(reinterpret_cast<const char *>(&bigEndian), sizeof(bigEndian));
}

QByteArray TFileChecksum::ofFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    constexpr qint64 ChunkBytes = 1 << 20;
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    TFileChecksum checksum;
    for (;;) {
        const qint64 read = file.read(chunk.data(), ChunkBytes);
        // A read error gives an empty array, not the checksum of a part. An empty file still gives
        // 8 bytes, so the two can be told apart.
        if (read < 0)
            return {};
        if (read == 0)
            return checksum.value();
        checksum.add(QByteArrayView(chunk.constData(), read));
    }
}
