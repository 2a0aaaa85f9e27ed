// One value of a component stream (integer, float, string, identifier, set, list, collection, binary ...).
#pragma once

#include "platform/streaming/extendedfloat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The type byte that precedes every value in the binary form.
enum class ValueType : uint8_t {
    Null = 0, // also ends a list, a collection and the items of a collection
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6, // one length byte + CP-1252 bytes
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12, // 32-bit length + CP-1252 bytes
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,
    Date = 17,
    WString = 18, // 32-bit count + UTF-16LE code units
    Int64 = 19,
    Utf8String = 20, // 32-bit length + UTF-8 bytes
};
constexpr uint8_t lastValueType = uint8_t(ValueType::Utf8String);

struct StreamProperty;
struct CollectionItem;

// A value as the stream holds it: the type is kept, so a value read and written again gives the same bytes.
// The from... functions pick the type the writer uses for a value of the program; the to... functions accept
// every type that carries such a value and give nothing for others.
class StreamValue
{
public:
    StreamValue(); // Null
    // Defined where CollectionItem is complete.
    ~StreamValue();
    StreamValue(const StreamValue &other);
    StreamValue(StreamValue &&other) noexcept;
    StreamValue &operator=(const StreamValue &other);
    StreamValue &operator=(StreamValue &&other) noexcept;

    static StreamValue fromInteger(int64_t value); // the smallest of Int8, Int16, Int32, Int64
    // The type fromInteger gives the value.
    static ValueType integerTypeFor(int64_t value)
    {
        if (value == int8_t(value))
            return ValueType::Int8;
        if (value == int16_t(value))
            return ValueType::Int16;
        if (value == int32_t(value))
            return ValueType::Int32;
        return ValueType::Int64;
    }
    static StreamValue fromInteger(ValueType type, int64_t value); // a chosen integer type (cut to its width)
    static StreamValue fromExtended(double value);
    static StreamValue fromExtended(const ExtendedFloat &value);
    static StreamValue fromSingle(float value);
    static StreamValue fromDate(double value);
    // Single and Date values by their IEEE bits, kept exactly (NaN payloads included).
    static StreamValue fromFloatBits(ValueType type, uint64_t bits);
    static StreamValue fromCurrency(int64_t tenThousandths);
    // Plain 7-bit text as String (LString from 256 bytes); other text as Utf8String when its UTF-8 form is shorter
    // than two bytes per character, else as WString.
    static StreamValue fromText(const QString &text);
    // The type fromText gives the text; for text that is not plain 7-bit, utf8 receives its UTF-8 form.
    static ValueType textTypeFor(const QString &text, QByteArray &utf8);
    // The type fromText gives plain 7-bit text of that many characters (String or LString).
    static ValueType plainTextType(qsizetype length)
    {
        return length <= shortStringMaximum ? ValueType::String : ValueType::LString;
    }
    static constexpr qsizetype shortStringMaximum = 255; // the most a length byte counts
    // A chosen string type: String and LString encode through CP-1252, Utf8String through UTF-8.
    static StreamValue fromText(ValueType type, const QString &text);
    // Raw bytes of a String, LString, Ident or Utf8String exactly as a stream holds them.
    static StreamValue fromRawText(ValueType type, const QByteArray &bytes);
    static StreamValue fromIdent(const QString &name);
    static StreamValue fromBool(bool value);
    static StreamValue fromSet(const QStringList &members);
    static StreamValue fromBinary(const QByteArray &bytes);
    static StreamValue fromList(std::vector<StreamValue> items);
    static StreamValue fromCollection(std::vector<CollectionItem> items);
    static StreamValue nil();

    ValueType type() const { return m_type; }
    bool isInteger() const;
    bool isFloat() const;
    bool isText() const;

    std::optional<int64_t> toInteger() const; // Int8, Int16, Int32, Int64
    std::optional<double> toDouble() const; // Extended, Single, Date and the integer types
    std::optional<int64_t> toCurrency() const; // ten-thousandths
    std::optional<QString> toText() const; // String, LString, WString, Utf8String
    std::optional<QString> toIdent() const;
    std::optional<bool> toBool() const;
    std::optional<QStringList> toSet() const;
    std::optional<QByteArray> toBinary() const;

    // Direct access for the stream writers (meaningful for the matching types only).
    int64_t integer() const { return m_integer; }
    uint64_t floatBits() const { return uint64_t(m_integer); } // Single (low 32 bits) and Date
    const ExtendedFloat &extended() const { return m_extended; }
    const QByteArray &bytes() const { return m_bytes; } // Binary; String, LString, Ident, Utf8String raw bytes
    const QString &wide() const; // WString
    const QStringList &setMembers() const;
    const std::vector<StreamValue> &listItems() const;
    const std::vector<CollectionItem> &collectionItems() const;

    bool operator==(const StreamValue &other) const;

private:
    explicit StreamValue(ValueType type);

    ValueType m_type = ValueType::Null;
    int64_t m_integer = 0; // integer types and Currency; the IEEE bits of Single and Date
    ExtendedFloat m_extended;
    QByteArray m_bytes;
    // Wide texts, sets, lists and collections: rare next to numbers and short texts, so they are kept apart and
    // the values a stream holds by the million stay small. Never changed once made, so copies share it.
    struct Compound;
    static const Compound &noCompound();
    std::shared_ptr<const Compound> m_compound;
};

// A named value; nested objects give dotted names ("Fill.Color").
struct StreamProperty
{
    QString name;
    StreamValue value;
    bool operator==(const StreamProperty &other) const = default;
};

// One item of a collection value: an optional order value (an integer), then its properties.
struct CollectionItem
{
    std::optional<StreamValue> order;
    std::vector<StreamProperty> properties;
    bool operator==(const CollectionItem &other) const = default;
};
