// Little-endian reading of outside bytes, with every length checked against the bytes left.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

// Reads from a byte range it does not own. A read that needs more bytes than are left fails: it returns a
// zero or empty value, reads nothing and sets the sticky failure flag, so a caller can read a whole record
// and check ok() once. No read ever allocates more than the bytes left in the input.
class BinaryReader
{
public:
    explicit BinaryReader(QByteArrayView data);

    qsizetype position() const { return m_position; }
    qsizetype size() const { return m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_position; }
    bool atEnd() const { return m_position >= m_data.size(); }
    bool ok() const { return !m_failed; }
    void fail() { m_failed = true; }
    // Moves to an absolute position; a position outside the data fails.
    bool seek(qsizetype position);
    bool skip(qsizetype count);

    uint8_t readUInt8();
    int8_t readInt8();
    uint16_t readUInt16();
    int16_t readInt16();
    uint32_t readUInt32();
    int32_t readInt32();
    uint64_t readUInt64();
    int64_t readInt64();
    float readFloat();
    double readDouble();
    bool readBool(); // one byte, non-zero is true

    // Exactly count bytes, or fail.
    QByteArray readBytes(qsizetype count);
    // Up to count bytes: what is there when fewer are left (never fails for a non-negative count).
    QByteArray readAvailableBytes(qsizetype count);
    // A view of exactly count bytes of the input, or an empty view and failure.
    QByteArrayView peekView(qsizetype count) const;

    // A byte length followed by that many CP-1252 characters.
    QString readShortString();
    // count CP-1252 bytes; with trimAtNul the text ends at the first NUL (fixed-size fields).
    QString readAnsi(qsizetype count, bool trimAtNul = false);
    // count UTF-16LE code units; with trimAtNul the text ends at the first NUL.
    QString readWide(qsizetype count, bool trimAtNul = false);
    // A signed 32-bit byte count followed by the bytes; a negative count fails.
    QByteArray readInt32PrefixedBytes();
    // A signed 32-bit count of UTF-16 code units followed by them.
    QString readInt32PrefixedWide();
    // A signed 32-bit byte count followed by CP-1252 text.
    QString readInt32PrefixedAnsi();

private:
    bool take(qsizetype count, const char **bytes);

    QByteArrayView m_data;
    qsizetype m_position = 0;
    bool m_failed = false;
};
