// Little-endian writing into a growing byte array.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

class BinaryWriter
{
public:
    BinaryWriter() = default;
    explicit BinaryWriter(QByteArray initial);

    const QByteArray &bytes() const { return m_bytes; }
    QByteArray takeBytes() { return std::move(m_bytes); }
    qsizetype size() const { return m_bytes.size(); }
    // Room for this many bytes in all, so a writer that knows its length grows the array once.
    void reserve(qsizetype total) { m_bytes.reserve(total); }

    void writeUInt8(uint8_t value);
    void writeInt8(int8_t value) { writeUInt8(static_cast<uint8_t>(value)); }
    void writeUInt16(uint16_t value);
    void writeInt16(int16_t value) { writeUInt16(static_cast<uint16_t>(value)); }
    void writeUInt32(uint32_t value);
    void writeInt32(int32_t value) { writeUInt32(static_cast<uint32_t>(value)); }
    void writeUInt64(uint64_t value);
    void writeInt64(int64_t value) { writeUInt64(static_cast<uint64_t>(value)); }
    void writeFloat(float value);
    void writeDouble(double value);
    void writeBool(bool value) { writeUInt8(value ? 1 : 0); }
    void writeBytes(QByteArrayView bytes);
    void writeZeros(qsizetype count);
    // Overwrites 4 bytes at an earlier position (a length written before its content was known); a position
    // outside the bytes written changes nothing.
    void patchInt32(qsizetype position, int32_t value);

    // A byte length and at most 255 CP-1252 characters (longer text is cut).
    void writeShortString(const QString &text);
    // The text as CP-1252 in exactly size bytes: cut, or padded with NULs.
    void writeFixedAnsi(const QString &text, qsizetype size);
    // The text as CP-1252 bytes, no length.
    void writeAnsi(const QString &text);
    // The text as UTF-16LE in exactly count code units: cut, or padded with NULs.
    void writeFixedWide(const QString &text, qsizetype count);
    // The text as UTF-16LE code units, no length.
    void writeWide(const QString &text);
    void writeInt32PrefixedBytes(QByteArrayView bytes);
    void writeInt32PrefixedWide(const QString &text);
    void writeInt32PrefixedAnsi(const QString &text);

private:
    QByteArray m_bytes;
};
