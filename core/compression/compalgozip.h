// The zlib block compressor of note content.
#pragma once

#include "core/compression/compressalgo.h"

// The compressed form is a sequence of blocks, each a signed 32-bit little-endian length L and |L| bytes:
// L >= 0 is a zlib stream (RFC 1950) of one block of content, L < 0 is -L bytes of content stored as they
// are. Every block covers BlockSize bytes of content but the last, which covers the rest. A block is
// compressed only when zlib makes it shorter.
class TCompAlgo_Zip : public TCompressAlgo
{
public:
    static constexpr qsizetype BlockSize = 65536;
    static constexpr uint8_t DefaultMode = 1;

    explicit TCompAlgo_Zip(int tag = 0);

    bool Compress(const QByteArray &source, QByteArray &destination, qsizetype count) override;
    // False for blocks cut short, lengths past the end or above the block size, a zlib stream that fails or
    // that unpacks to more than the block size; the destination then holds what was unpacked before the fault.
    bool Decompress(const QByteArray &source, QByteArray &destination, qsizetype count) override;

    void SetMode(uint8_t mode) override { m_mode = mode; }
    uint8_t GetMode() const override { return m_mode; }

    // The zlib level of a mode: 0 -> 9, 1 -> zlib's default, 2 -> 5, 3 -> 1, others -> zlib's default.
    static int LevelOfMode(uint8_t mode);

private:
    uint8_t m_mode = DefaultMode;
};
