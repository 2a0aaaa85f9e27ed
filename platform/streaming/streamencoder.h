// Encodes the parts of a binary component stream (names, values, records) into a BinaryWriter.
#pragma once

#include "platform/streaming/streamcomponent.h"
#include "platform/streaming/streamvalue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

class BinaryWriter;

// One encoder per value kind, shared by the writer of component trees (writeValue, writeComponent) and by
// objects that write their properties straight into the stream (the other write functions): both give the
// same bytes because both go through the same functions. The layout is the one ComponentStream describes.
//
// The encoder takes over the writer's bytes while it lives and writes into them in place, growing them a large
// step at a time; the writer has them back, appended to, when the encoder is destroyed, and must not be used
// before.
class StreamEncoder
{
public:
    explicit StreamEncoder(BinaryWriter &target);
    ~StreamEncoder();
    StreamEncoder(const StreamEncoder &) = delete;
    StreamEncoder &operator=(const StreamEncoder &) = delete;

    // Records: the prefix, names and properties of a component (its children not looked at), then each child,
    // then the end.
    void writeComponentStart(const StreamComponent &component);
    void writeComponentHead(const QString &className, const QString &name);
    void writeComponent(const StreamComponent &component);
    // Ends a component's properties, its children, a list, a collection or a collection item.
    void writeEnd() { addByte(0); }

    // A class, component, property or set member name as a short string (cut to 255 bytes). Class and property
    // names are plain ASCII nearly always: they go in as they are, without an encoded copy.
    void writeName(const QString &name)
    {
        const qsizetype length = std::min(name.size(), shortStringMaximum);
        char *out = room(length + 1);
        if (!copyAsciiUnits(name.constData(), length, out + 1)) {
            writeEncodedName(name);
            return;
        }
        out[0] = char(uint8_t(length));
        m_size += length + 1;
    }
    void writeValue(const StreamValue &value);

    // Values from the program's own types, in the type StreamValue's from... functions pick for them.
    void writeInteger(int64_t value) { writeIntegerOfType(StreamValue::integerTypeFor(value), value); }
    void writeExtended(const ExtendedFloat &value)
    {
        char *out = room(1 + ExtendedFloat::byteCount);
        out[0] = char(ValueType::Extended);
        std::memcpy(out + 1, value.bytes().data(), ExtendedFloat::byteCount);
        m_size += 1 + ExtendedFloat::byteCount;
    }
    void writeFloatBits(ValueType type, uint64_t bits); // Single and Date
    void writeText(const QString &text)
    {
        if (!writePlainText(text))
            writeOtherText(text);
    }
    void writeIdent(const QString &name)
    {
        writeType(ValueType::Ident);
        writeName(name);
    }
    void writeBool(bool value) { writeType(value ? ValueType::True : ValueType::False); }
    void writeSet(const QStringList &members);
    void writeBinary(QByteArrayView bytes);
    // A binary value holding a 32-bit byte count and then the payload.
    void writeCountedBinary(QByteArrayView payload);
    // A collection: its type, then per item the start of the item and its property entries ended by writeEnd,
    // then writeEnd. Items are written without order values.
    void writeCollectionStart() { writeType(ValueType::Collection); }
    void writeCollectionItemStart() { writeType(ValueType::List); }

private:
    static constexpr qsizetype shortStringMaximum = StreamValue::shortStringMaximum;
    static constexpr qsizetype countSize = 4; // the 32-bit lengths and counts

    // Copies plain 7-bit code units as bytes, eight or four at a time; false (with out partly written) at the first
    // unit that is not plain 7-bit.
    static bool copyAsciiUnits(const QChar *units, qsizetype count, char *out)
    {
        constexpr uint64_t highBits = 0xFF80FF80FF80FF80;
        qsizetype index = 0;
#ifdef __SSE2__
        const __m128i highUnitBits = _mm_set1_epi16(short(0xFF80));
        for (; index + 8 <= count; index += 8) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + index));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(eight, highUnitBits), _mm_setzero_si128())) != 0xFFFF)
                return false;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + index), _mm_packus_epi16(eight, eight));
        }
#endif
        for (; index + 4 <= count; index += 4) {
            const uint64_t four = qFromLittleEndian<uint64_t>(units + index);
            if (four & highBits)
                return false;
            const uint32_t packed = uint32_t(
                (four & 0xFF) | ((four >> 8) & 0xFF00) | ((four >> 16) & 0xFF0000) | ((four >> 24) & 0xFF000000));
            qToLittleEndian<uint32_t>(packed, out + index);
        }
        for (; index < count; ++index) {
            if (units[index].unicode() >= 0x80)
                return false;
            out[index] = char(units[index].unicode());
        }
        return true;
    }
    void writeEncodedName(const QString &name); // through the code page

    // Room for count more bytes at the end of what is written.
    char *room(qsizetype count)
    {
        if (m_size + count > m_capacity)
            grow(count);
        return m_data + m_size;
    }
    void grow(qsizetype count);
    void addByte(uint8_t byte)
    {
        *room(1) = char(byte);
        ++m_size;
    }
    void addBytes(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return;
        std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
        m_size += bytes.size();
    }
    template <typename T> void addLittleEndian(T value);

    void writeType(ValueType type)
    {
        addByte(uint8_t(type));
    }
    void writeShortBytes(QByteArrayView bytes);
    void writeInt32PrefixedBytes(QByteArrayView bytes);
    // Nearly every text is plain 7-bit: it is checked while it is copied, in one pass. False, having written
    // nothing, for other text.
    bool writePlainText(const QString &text)
    {
        const ValueType type = StreamValue::plainTextType(text.size());
        const qsizetype headSize = type == ValueType::String ? 2 : 1 + countSize;
        char *out = room(headSize + text.size());
        if (!copyAsciiUnits(text.constData(), text.size(), out + headSize))
            return false;
        out[0] = char(type);
        if (type == ValueType::String)
            out[1] = char(uint8_t(text.size()));
        else
            qToLittleEndian<int32_t>(int32_t(text.size()), out + 1);
        m_size += headSize + text.size();
        return true;
    }
    void writeOtherText(const QString &text); // as UTF-8 or UTF-16
    void writeIntegerOfType(ValueType type, int64_t value);
    void writeWide(const QString &text);
    void writeCompound(const StreamValue &value);
    void writeProperties(const std::vector<StreamProperty> &properties);

    BinaryWriter &m_target;
    QByteArray m_bytes; // m_capacity bytes, of which the first m_size are written
    char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};
