// Little-endian writing into a growing byte array.
#include "binarywriter.h"

#include "platform/io/cp1252.h"

#include <QtEndian>
#include <cstring>

// Builds a record by appending to one array; patchInt32() alone changes bytes already written.
// Wider integers go through one little-endian helper, and floating-point values pass their bits to
// the integer writers. Bytes given at the start stay in front, so size() and patch positions count
// them too.
BinaryWriter::BinaryWriter(QByteArray initial)
    : m_bytes(std::move(initial))
{
}

namespace {
template<typename T>
void appendLittleEndian(QByteArray &bytes, T value)
{
    char buffer[sizeof(T)];
    qToLittleEndian<T>(value, buffer);
    bytes.append(buffer, sizeof(T));
}
} // namespace

void BinaryWriter::writeUInt8(uint8_t value)
{
    m_bytes.append(static_cast<char>(value));
}

void BinaryWriter::writeUInt16(uint16_t value)
{
    appendLittleEndian(m_bytes, value);
}

void BinaryWriter::writeUInt32(uint32_t value)
{
    appendLittleEndian(m_bytes, value);
}

void BinaryWriter::writeUInt64(uint64_t value)
{
    appendLittleEndian(m_bytes, value);
}

void BinaryWriter::writeFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeUInt32(bits);
}

void BinaryWriter::writeDouble(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeUInt64(bits);
}

void BinaryWriter::writeBytes(QByteArrayView bytes)
{
    m_bytes.append(bytes);
}

void BinaryWriter::writeZeros(qsizetype count)
{
    m_bytes.append(count, '\0');
}

void BinaryWriter::patchInt32(qsizetype position, int32_t value)
{
    // The subtraction is signed, so an array shorter than 4 bytes gives a negative limit and is
    // left alone. With 10 bytes, 6 is the last valid position.
    if (position < 0 || position > m_bytes.size() - 4)
        return;
    qToLittleEndian<int32_t>(value, m_bytes.data() + position);
}

void BinaryWriter::writeShortString(const QString &text)
{
    // The cut comes after encoding, so the length counts bytes: 300 characters in the code page
    // give the length 255 and 255 bytes.
    const QByteArray ansi = Cp1252::encode(text).left(255);
    writeUInt8(static_cast<uint8_t>(ansi.size()));
    m_bytes.append(ansi);
}

void BinaryWriter::writeFixedAnsi(const QString &text, qsizetype size)
{
    // Text that fills the field gets no closing NUL. "abc" in 8 bytes is followed by 5 NULs.
    const QByteArray ansi = Cp1252::encode(text).left(size);
    m_bytes.append(ansi);
    writeZeros(size - ansi.size());
}

void BinaryWriter::writeAnsi(const QString &text)
{
    m_bytes.append(Cp1252::encode(text));
}

void BinaryWriter::writeFixedWide(const QString &text, qsizetype count)
{
    const QString cut = text.left(count);
    writeWide(cut);
    // Units are two bytes wide: "abc" in 5 units takes 6 bytes and 4 zero bytes.
    writeZeros((count - cut.size()) * 2);
}

void BinaryWriter::writeWide(const QString &text)
{
    for (const QChar c : text)
        writeUInt16(c.unicode());
}

void BinaryWriter::writeInt32PrefixedBytes(QByteArrayView bytes)
{
    writeInt32(static_cast<int32_t>(bytes.size()));
    m_bytes.append(bytes);
}

void BinaryWriter::writeInt32PrefixedWide(const QString &text)
{
    // The prefix counts code units, not bytes: "abc" writes 3, then 6 bytes.
    writeInt32(static_cast<int32_t>(text.size()));
    writeWide(text);
}

void BinaryWriter::writeInt32PrefixedAnsi(const QString &text)
{
    const QByteArray ansi = Cp1252::encode(text);
    writeInt32PrefixedBytes(ansi);
}
