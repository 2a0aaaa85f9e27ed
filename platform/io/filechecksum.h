// TFileChecksum: 64 bits that tell a file whose bytes changed from one that was only touched.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

// Fed the bytes in order, in pieces of any size: the same bytes give the same value however they were cut. Fast
// enough to run beside a write at the disk's speed (four independent lanes of 64-bit multiplies and rotations, some
// ten bytes a cycle); nobody forges a file here, it only tells whether another program wrote it.
class TFileChecksum
{
public:
    void add(QByteArrayView bytes);
    // Eight bytes; the bytes added so far are not changed by asking.
    QByteArray value() const;
    // The checksum of the file's bytes, empty when it cannot be read.
    static QByteArray ofFile(const QString &fileName);
    // A writer tells the checksum of the bytes it has just put in the file, so that nobody needs to read them back.
    static void noteWritten(const QString &fileName, const QByteArray &checksum);
    // The checksum noted for the file while it still has the size and time it had then; empty otherwise.
    static QByteArray written(const QString &fileName, qint64 size, const QDateTime &modified);

private:
    static constexpr qsizetype StripeBytes = 32;
    void addStripe(const char *stripe);

    std::array<uint64_t, 4> m_lanes { 0x60EA27EEADC0B5D6ull, 0xC2B2AE3D27D4EB4Full, 0, 0x61C8864E7A143579ull };
    std::array<char, StripeBytes> m_pending {};
    qsizetype m_pendingBytes = 0;
    uint64_t m_totalBytes = 0;
};
