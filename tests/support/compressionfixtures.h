// Compressed note content built with zlib directly, block by block, for tests and fuzz seeds.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace CompressionFixture {

constexpr int DefaultLevel = -1; // zlib's default level
constexpr int64_t BlockSize = 65536;

// A zlib stream of the bytes, as zlib's one-call compress makes it.
QByteArray zlibStream(QByteArrayView content, int level = DefaultLevel);
// A 4-byte little-endian length and a body, as given (for damaged blocks too).
QByteArray block(int32_t length, QByteArrayView body);
// A block holding the bytes as a zlib stream (positive length).
QByteArray compressedBlock(QByteArrayView content, int level = DefaultLevel);
// A block holding the bytes as they are (negative length).
QByteArray storedBlock(QByteArrayView content);
// The whole content cut into blocks of BlockSize, each compressed when zlib makes it shorter.
QByteArray compressedContent(QByteArrayView content, int level = DefaultLevel);

// Bytes that do not compress, the same for a given seed.
QByteArray randomBytes(int64_t count, uint32_t seed = 1);
// Repetitive text that reads like a note, of exactly count bytes.
QByteArray noteLikeText(int64_t count);

} // namespace CompressionFixture
