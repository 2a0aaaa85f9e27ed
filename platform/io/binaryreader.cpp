// Little-endian reading of outside bytes with bounds checks.
#include "binaryreader.h"

#include "platform/io/cp1252.h"

#include <QtEndian>
#include <cstring>

// Nearly all the reads end in take(), which checks the count against the bytes left before it
// moves the position. The signed, floating-point, boolean and length-prefixed reads are built on
// the plainer ones, so they share that check. Once the failure flag is set, take() refuses each
// later request, and nothing here clears the flag. The input is viewed, not copied, so its bytes
// must outlive the reader.
BinaryReader::BinaryReader(QByteArrayView data)
    : m_data(data)
{
}

bool BinaryReader::seek(qsizetype position)
{
    // A position equal to the size is valid and means the end. Seeking after a failure still moves
    // the position, but reads go on failing.
    if (position < 0 || position > m_data.size()) {
        m_failed = true;
        return false;
    }
    m_position = position;
    return true;
}

bool BinaryReader::skip(qsizetype count)
{
    const char *ignored = nullptr;
    return take(count, &ignored);
}

bool BinaryReader::take(qsizetype count, const char **bytes)
{
    // Comparing with remaining() avoids adding a huge count to the position, which could overflow.
    // With 10 bytes, position 8 and count 4, only 2 are left, so the read fails and the position
    // stays at 8.
    if (m_failed || count < 0 || count > remaining()) {
        m_failed = true;
        *bytes = nullptr;
        return false;
    }
    *bytes = m_data.data() + m_position;
    m_position += count;
    return true;
}

namespace {
template<typename T>
T fromLittleEndianOrZero(const char *bytes)
{
    // take() leaves a null pointer on failure, which is why the multi-byte reads can ignore its
    // result and still return 0.
    return bytes ? qFromLittleEndian<T>(bytes) : T(0);
}
} // namespace

uint8_t BinaryReader::readUInt8()
{
    const char *bytes = nullptr;
    return take(1, &bytes) ? static_cast<uint8_t>(bytes[0]) : 0;
}

int8_t BinaryReader::readInt8()
{
    return static_cast<int8_t>(readUInt8());
}

uint16_t BinaryReader::readUInt16()
{
    const char *bytes = nullptr;
    take(2, &bytes);
    return fromLittleEndianOrZero<uint16_t>(bytes);
}

int16_t BinaryReader::readInt16()
{
    return static_cast<int16_t>(readUInt16());
}

uint32_t BinaryReader::readUInt32()
{
    const char *bytes = nullptr;
    take(4, &bytes);
    return fromLittleEndianOrZero<uint32_t>(bytes);
}

int32_t BinaryReader::readInt32()
{
    return static_cast<int32_t>(readUInt32());
}

uint64_t BinaryReader::readUInt64()
{
    const char *bytes = nullptr;
    take(8, &bytes);
    return fromLittleEndianOrZero<uint64_t>(bytes);
}

int64_t BinaryReader::readInt64()
{
    return static_cast<int64_t>(readUInt64());
}

float BinaryReader::readFloat()
{
    const uint32_t bits = readUInt32();
    float value;
    // Copying the bits keeps them exact, where a cast would convert the number. A failed read
    // gives zero bits, which is 0.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double BinaryReader::readDouble()
{
    const uint64_t bits = readUInt64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool BinaryReader::readBool()
{
    return readUInt8() != 0;
}

QByteArray BinaryReader::readBytes(qsizetype count)
{
    const char *bytes = nullptr;
    return take(count, &bytes) ? QByteArray(bytes, count) : QByteArray();
}

QByteArray BinaryReader::readAvailableBytes(qsizetype count)
{
    if (count < 0) {
        m_failed = true;
        return {};
    }
    // With 3 bytes left and a count of 8, this reads 3. After an earlier failure the result is
    // still empty, because readBytes() goes through take().
    return readBytes(qMin(count, qMax<qsizetype>(0, remaining())));
}

QByteArrayView BinaryReader::peekView(qsizetype count) const
{
    if (m_failed || count < 0 || count > remaining())
        return {};
    return m_data.sliced(m_position, count);
}

QString BinaryReader::readShortString()
{
    const qsizetype length = readUInt8();
    return readAnsi(length);
}

QString BinaryReader::readAnsi(qsizetype count, bool trimAtNul)
{
    const char *bytes = nullptr;
    if (!take(count, &bytes))
        return {};
    QByteArrayView text(bytes, count);
    // The position is already past all count bytes, so trimming shortens the text alone and the
    // next field still starts in the right place.
    if (trimAtNul) {
        const qsizetype nul = text.indexOf('\0');
        if (nul >= 0)
            text = text.first(nul);
    }
    return Cp1252::decode(text);
}

QString BinaryReader::readWide(qsizetype count, bool trimAtNul)
{
    const char *bytes = nullptr;
    // Halving the bytes left, before count is doubled, keeps count * 2 from overflowing. With 7
    // bytes left, at most 3 units can be read.
    if (count < 0 || count > remaining() / 2 || !take(count * 2, &bytes)) {
        m_failed = true;
        return {};
    }
    QString text(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        text[i] = QChar(qFromLittleEndian<uint16_t>(bytes + 2 * i));
    if (trimAtNul) {
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0)
            text.truncate(nul);
    }
    return text;
}

QByteArray BinaryReader::readInt32PrefixedBytes()
{
    // A negative prefix stays negative as qsizetype and is refused by take(). If the prefix itself
    // is cut short it reads as 0, and the failure flag tells that from a real zero length.
    return readBytes(readInt32());
}

QString BinaryReader::readInt32PrefixedWide()
{
    return readWide(readInt32());
}

QString BinaryReader::readInt32PrefixedAnsi()
{
    return readAnsi(readInt32());
}
