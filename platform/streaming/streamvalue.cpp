// Values of a component stream: the writer's choice of type and the typed reads.
#include "streamvalue.h"

#include "platform/io/cp1252.h"

#include <bit>
#include <limits>

namespace {
// Builds typed stream values and reads them back. m_type decides which field carries the payload:
// m_integer for integers, currency and the bit patterns of Single and Date, m_extended for
// Extended, m_bytes for encoded text, identifiers and binary data, m_compound for the rest; for
// True, False and Nil the type says it all. The from... functions set the type and its field
// together, and the to... functions check the type first and give nothing when it does not match.
bool isPlainAscii(const QString &text)
{
    return QtPrivate::isAscii(QStringView(text));
}

// Plain 7-bit text is the same in every code page: Latin-1 conversion gives its bytes at a fraction of the cost.
QByteArray ansiBytes(const QString &text)
{
    return isPlainAscii(text) ? text.toLatin1() : Cp1252::encode(text);
}

} // namespace

// Keeps the bulky kinds out of the value itself. It is built const and shared by copies of a
// value, so its contents must stay unchanged once made. Each factory fills one of the four fields
// and leaves the others empty.
struct StreamValue::Compound
{
    QString wide;
    QStringList set;
    std::vector<StreamValue> list;
    std::vector<CollectionItem> collection;
};

// Lets the accessors return a reference even when a value has no Compound. The static is made on
// first use, which the language guarantees to be thread-safe.
const StreamValue::Compound &StreamValue::noCompound()
{
    static const Compound empty;
    return empty;
}

StreamValue::StreamValue() = default;
StreamValue::~StreamValue() = default;
StreamValue::StreamValue(const StreamValue &other) = default;
// A moved-from value keeps its type but loses its Compound, so its accessors then answer with the
// empty one.
StreamValue::StreamValue(StreamValue &&other) noexcept = default;
StreamValue &StreamValue::operator=(const StreamValue &other) = default;
StreamValue &StreamValue::operator=(StreamValue &&other) noexcept = default;

StreamValue::StreamValue(ValueType type)
    : m_type(type)
{
}

StreamValue StreamValue::fromInteger(int64_t value)
{
    return fromInteger(integerTypeFor(value), value);
}

// Stores what the stream will hold, narrowed to the type: 300 as Int8 becomes 44. A type other
// than the three smaller ones is replaced by Int64.
StreamValue StreamValue::fromInteger(ValueType type, int64_t value)
{
    StreamValue result(type);
    switch (type) {
    case ValueType::Int8:
        result.m_integer = int8_t(value);
        break;
    case ValueType::Int16:
        result.m_integer = int16_t(value);
        break;
    case ValueType::Int32:
        result.m_integer = int32_t(value);
        break;
    default:
        result.m_type = ValueType::Int64;
        result.m_integer = value;
        break;
    }
    return result;
}

StreamValue StreamValue::fromExtended(double value)
{
    return fromExtended(ExtendedFloat::fromDouble(value));
}

StreamValue StreamValue::fromExtended(const ExtendedFloat &value)
{
    StreamValue result(ValueType::Extended);
    result.m_extended = value;
    return result;
}

StreamValue StreamValue::fromSingle(float value)
{
    // Keeps the bit pattern, not the number: 1.0f is held as 0x3F800000, and negative zero stays
    // distinct.
    return fromFloatBits(ValueType::Single, std::bit_cast<uint32_t>(value));
}

StreamValue StreamValue::fromDate(double value)
{
    return fromFloatBits(ValueType::Date, std::bit_cast<uint64_t>(value));
}

StreamValue StreamValue::fromFloatBits(ValueType type, uint64_t bits)
{
    // Whatever is not Single becomes Date. For Single the upper 32 bits are dropped, so stray bits
    // there cannot make equal values differ.
    StreamValue result(type == ValueType::Single ? ValueType::Single : ValueType::Date);
    result.m_integer = int64_t(type == ValueType::Single ? uint32_t(bits) : bits);
    return result;
}

StreamValue StreamValue::fromCurrency(int64_t tenThousandths)
{
    StreamValue result(ValueType::Currency);
    result.m_integer = tenThousandths;
    return result;
}

StreamValue StreamValue::fromText(const QString &text)
{
    QByteArray utf8;
    const ValueType type = textTypeFor(text, utf8);
    // textTypeFor has already encoded the text in this case, so its bytes are stored instead of
    // converting again.
    if (type == ValueType::Utf8String)
        return fromRawText(type, utf8);
    return fromText(type, text);
}

// Fills utf8 only when the text is not plain 7-bit. The smaller encoding wins and a tie goes to
// UTF-16: "é" needs 2 bytes either way and becomes WString, "aé" needs 3 against 4 and becomes
// Utf8String.
ValueType StreamValue::textTypeFor(const QString &text, QByteArray &utf8)
{
    if (isPlainAscii(text))
        return plainTextType(text.size());
    utf8 = text.toUtf8();
    return utf8.size() < 2 * text.size() ? ValueType::Utf8String : ValueType::WString;
}

StreamValue StreamValue::fromText(ValueType type, const QString &text)
{
    switch (type) {
    case ValueType::String:
    case ValueType::LString:
    case ValueType::Ident:
        return fromRawText(type, ansiBytes(text));
    case ValueType::Utf8String:
        return fromRawText(type, text.toUtf8());
    // Any type not listed above ends up as WString, whatever was asked for.
    default: {
        StreamValue result(ValueType::WString);
        result.m_compound = std::make_shared<const Compound>(Compound { text, {}, {}, {} });
        return result;
    }
    }
}

// The bytes are not checked: they must already be encoded for the type, and the type must be one
// whose payload is read from m_bytes.
StreamValue StreamValue::fromRawText(ValueType type, const QByteArray &bytes)
{
    StreamValue result(type);
    result.m_bytes = bytes;
    return result;
}

StreamValue StreamValue::fromIdent(const QString &name)
{
    return fromText(ValueType::Ident, name);
}

StreamValue StreamValue::fromBool(bool value)
{
    return StreamValue(value ? ValueType::True : ValueType::False);
}

StreamValue StreamValue::fromSet(const QStringList &members)
{
    StreamValue result(ValueType::Set);
    result.m_compound = std::make_shared<const Compound>(Compound { {}, members, {}, {} });
    return result;
}

StreamValue StreamValue::fromBinary(const QByteArray &bytes)
{
    return fromRawText(ValueType::Binary, bytes);
}

StreamValue StreamValue::fromList(std::vector<StreamValue> items)
{
    StreamValue result(ValueType::List);
    result.m_compound = std::make_shared<const Compound>(Compound { {}, {}, std::move(items), {} });
    return result;
}

StreamValue StreamValue::fromCollection(std::vector<CollectionItem> items)
{
    StreamValue result(ValueType::Collection);
    result.m_compound = std::make_shared<const Compound>(Compound { {}, {}, {}, std::move(items) });
    return result;
}

StreamValue StreamValue::nil()
{
    return StreamValue(ValueType::Nil);
}

bool StreamValue::isInteger() const
{
    switch (m_type) {
    case ValueType::Int8:
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Int64:
        return true;
    default:
        return false;
    }
}

bool StreamValue::isFloat() const
{
    switch (m_type) {
    case ValueType::Extended:
    case ValueType::Single:
    case ValueType::Date:
    case ValueType::Currency:
        return true;
    default:
        return false;
    }
}

// Ident is left out although it is stored like a String; toIdent reads it.
bool StreamValue::isText() const
{
    switch (m_type) {
    case ValueType::String:
    case ValueType::LString:
    case ValueType::WString:
    case ValueType::Utf8String:
        return true;
    default:
        return false;
    }
}

std::optional<int64_t> StreamValue::toInteger() const
{
    // The check must come first: m_integer may also hold currency or the bits of a Single or Date.
    if (!isInteger())
        return std::nullopt;
    return m_integer;
}

std::optional<double> StreamValue::toDouble() const
{
    switch (m_type) {
    case ValueType::Extended:
        return m_extended.toDouble();
    case ValueType::Single:
        // Reads the low 32 bits back as a pattern; converted as a number, a stored 1.0f would give
        // 1065353216.
        return double(std::bit_cast<float>(uint32_t(m_integer)));
    case ValueType::Date:
        return std::bit_cast<double>(m_integer);
    default:
        // Integers are accepted too, but a double holds them exactly only up to 2^53 in size;
        // larger ones may be rounded. Currency gets nothing here and is read through toCurrency.
        if (isInteger())
            return double(m_integer);
        return std::nullopt;
    }
}

std::optional<int64_t> StreamValue::toCurrency() const
{
    if (m_type != ValueType::Currency)
        return std::nullopt;
    return m_integer;
}

std::optional<QString> StreamValue::toText() const
{
    switch (m_type) {
    case ValueType::String:
    case ValueType::LString:
        // Undoes the code page encoding of fromText; plain 7-bit bytes read the same in it.
        return Cp1252::decode(m_bytes);
    case ValueType::Utf8String:
        return QString::fromUtf8(m_bytes);
    case ValueType::WString:
        return wide();
    default:
        return std::nullopt;
    }
}

std::optional<QString> StreamValue::toIdent() const
{
    if (m_type != ValueType::Ident)
        return std::nullopt;
    return Cp1252::decode(m_bytes);
}

std::optional<bool> StreamValue::toBool() const
{
    // The type is the whole value, so an integer 0 or 1 is not taken for a bool.
    if (m_type == ValueType::True)
        return true;
    if (m_type == ValueType::False)
        return false;
    return std::nullopt;
}

std::optional<QStringList> StreamValue::toSet() const
{
    if (m_type != ValueType::Set)
        return std::nullopt;
    return setMembers();
}

std::optional<QByteArray> StreamValue::toBinary() const
{
    if (m_type != ValueType::Binary)
        return std::nullopt;
    return m_bytes;
}

bool StreamValue::operator==(const StreamValue &other) const
{
    return m_type == other.m_type && m_integer == other.m_integer && m_extended == other.m_extended
        && m_bytes == other.m_bytes && wide() == other.wide() && setMembers() == other.setMembers()
        && listItems() == other.listItems() && collectionItems() == other.collectionItems();
}

// The reference lasts only while some value still holds this Compound; the same goes for the three
// accessors below.
const QString &StreamValue::wide() const
{
    return m_compound ? m_compound->wide : noCompound().wide;
}

const QStringList &StreamValue::setMembers() const
{
    return m_compound ? m_compound->set : noCompound().set;
}

const std::vector<StreamValue> &StreamValue::listItems() const
{
    return m_compound ? m_compound->list : noCompound().list;
}

const std::vector<CollectionItem> &StreamValue::collectionItems() const
{
    return m_compound ? m_compound->collection : noCompound().collection;
}
