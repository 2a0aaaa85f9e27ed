// One value of a checked component stream, read where it lies in the stream's bytes.
#pragma once

#include "platform/streaming/streamvalue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// The bytes of one whole value: its type byte, then its data, as ComponentStream::check accepts them. Reads
// decode from the bytes without copying them first; a big stream holds millions of values, and most of them are
// read once into a model and never again. Every read stays inside the bytes even when they are not a whole
// value, so a view never reads past what it was given.
class StreamValueView
{
public:
    StreamValueView() = default; // Null
    explicit StreamValueView(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    // The number of bytes the value at the start of bytes takes, its type byte included; never more than bytes
    // holds.
    static qsizetype extent(QByteArrayView bytes);
    // Numbers, flags and short texts: their size is read off their first bytes.
    static constexpr bool hasSimpleSize(ValueType type)
    {
        return fixedDataSize(type) >= 0 || type == ValueType::String || type == ValueType::Ident;
    }
    // The size of the number, flag or short text value at at, its type byte included; -1 for other values and for
    // one the available bytes do not hold whole.
    static qsizetype simpleSize(const uint8_t *at, qsizetype available)
    {
        if (available < 1 || !hasSimpleSize(ValueType(*at)))
            return -1;
        const qsizetype fixed = fixedDataSize(ValueType(*at));
        const qsizetype size = fixed >= 0 ? 1 + fixed : available >= 2 ? 2 + qsizetype(at[1]) : -1;
        return size <= available ? size : -1;
    }
    // The data size of the types whose data has a fixed size; -1 for the others.
    static constexpr qsizetype fixedDataSize(ValueType type)
    {
        switch (type) {
        case ValueType::Null:
        case ValueType::False:
        case ValueType::True:
        case ValueType::Nil:
            return 0;
        case ValueType::Int8:
            return 1;
        case ValueType::Int16:
            return 2;
        case ValueType::Int32:
        case ValueType::Single:
            return 4;
        case ValueType::Int64:
        case ValueType::Currency:
        case ValueType::Date:
            return 8;
        case ValueType::Extended:
            return ExtendedFloat::byteCount;
        default:
            return -1;
        }
    }

    ValueType type() const { return m_bytes.isEmpty() ? ValueType::Null : ValueType(uint8_t(m_bytes.front())); }
    QByteArrayView bytes() const { return m_bytes; }

    std::optional<int64_t> toInteger() const; // Int8, Int16, Int32, Int64
    std::optional<double> toDouble() const; // Extended, Single, Date and the integer types
    std::optional<float> toSingle() const; // Single only
    std::optional<int64_t> toCurrency() const; // ten-thousandths
    std::optional<QString> toText() const; // String, LString, WString, Utf8String
    std::optional<QString> toIdent() const;
    std::optional<bool> toBool() const;
    std::optional<QStringList> toSet() const;
    // The member of a Set value that starts at offset (1 for the first), as stored; empty after the last. The
    // offset moves on to the next member.
    QByteArrayView setMemberAt(qsizetype &offset) const;
    std::optional<QByteArray> toBinary() const;
    // The bytes of a String, LString, Ident, Utf8String or Binary value as the stream holds them; empty for
    // other types.
    QByteArrayView storedBytes() const;
    // The whole value, decoded.
    StreamValue toValue() const;

    // CP-1252 text that comes back again and again in a stream (class and point names): a short one is made once
    // and then shared while it is among the texts seen last.
    static QString decodeShared(QByteArrayView bytes);

private:
    QByteArrayView data() const { return m_bytes.sliced(1); }

    QByteArrayView m_bytes;
};

// A property entry where it lies: the name's bytes (CP-1252) and the value.
struct StreamPropertyView
{
    QByteArrayView name;
    StreamValueView value;

    // Reads the entry at the start of bytes and gives the number of bytes it takes; an empty name ends a list
    // of entries (one byte).
    static qsizetype read(QByteArrayView bytes, StreamPropertyView &entry);
};
