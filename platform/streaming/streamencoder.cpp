// Encoding names, values and records of the binary component stream.
#include "streamencoder.h"

#include "platform/io/binarywriter.h"
#include "platform/io/cp1252.h"
#include "platform/streaming/componentstream.h"

#include <QtEndian>
#include <algorithm>

namespace {
// Turns names, values and component trees into stream bytes, appended to a buffer taken from the
// BinaryWriter. Writes ask room() for space, fill it and only then advance m_size, so bytes past
// m_size do not count yet. A value is its type byte and then its payload; nested values come back
// through writeValue and close with a zero byte. The destructor cuts the buffer to m_size and
// hands it back.
constexpr qsizetype kFirstCapacity = 65536;
} // namespace

// Relies on the declaration order of the members: m_bytes must hold the buffer before m_data and
// m_size are read from it. Capacity starts equal to the size, so the first byte written calls
// grow().
StreamEncoder::StreamEncoder(BinaryWriter &target)
    : m_target(target)
    , m_bytes(target.takeBytes())
    , m_data(m_bytes.data())
    , m_size(m_bytes.size())
    , m_capacity(m_bytes.size())
{
}

StreamEncoder::~StreamEncoder()
{
    // Streams are kept (undo snapshots, clipboard): the room grown ahead is given back, which costs no copy.
    m_bytes.resize(m_size);
    m_bytes.squeeze();
    m_target = BinaryWriter(std::move(m_bytes));
}

// With 65530 of 65536 bytes written and 10 more wanted, the candidates are 131072, 65540 and
// 65536, and 131072 wins. The middle one matters when a single run is larger than the doubled
// buffer.
void StreamEncoder::grow(qsizetype count)
{
    // Doubling keeps the moves of what is written few; a stream of a few bytes still starts with a usable size.
    m_capacity = std::max({ 2 * m_capacity, m_size + count, kFirstCapacity });
    m_bytes.resize(m_capacity);
    // The resize may have moved the buffer, so a pointer from an earlier room() is stale after
    // this.
    m_data = m_bytes.data();
}

template <typename T> void StreamEncoder::addLittleEndian(T value)
{
    qToLittleEndian<T>(value, room(qsizetype(sizeof(T))));
    m_size += qsizetype(sizeof(T));
}

// --- records --------------------------------------------------------------------------------------------------

void StreamEncoder::writeComponentStart(const StreamComponent &component)
{
    // A child position goes out only behind a prefix byte; without prefixFlags it is not written.
    if (component.prefixFlags) {
        const bool hasPosition = component.childPosition.has_value();
        // The position bit is cleared and set again from childPosition, so the flag and the value
        // that follows cannot disagree.
        uint8_t flags = *component.prefixFlags & ComponentStream::prefixFlagMask & ~ComponentHasChildPosition;
        if (hasPosition)
            flags |= ComponentHasChildPosition;
        addByte(ComponentStream::prefixMarker | flags);
        if (hasPosition)
            writeValue(*component.childPosition);
    }
    writeComponentHead(component.className, component.name);
    writeProperties(component.properties);
}

void StreamEncoder::writeComponentHead(const QString &className, const QString &name)
{
    writeName(className);
    writeName(name);
}

void StreamEncoder::writeComponent(const StreamComponent &component)
{
    writeComponentStart(component);
    for (const StreamComponent &child : component.children)
        writeComponent(child);
    // The second end of the record: writeProperties has already closed the properties. A component
    // with neither properties nor children therefore finishes with two zero bytes.
    writeEnd();
}

// Property names must not be empty: an empty name is a lone zero byte, the same as the end marker.
void StreamEncoder::writeProperties(const std::vector<StreamProperty> &properties)
{
    for (const StreamProperty &property : properties) {
        writeName(property.name);
        writeValue(property.value);
    }
    writeEnd();
}

// --- names and byte runs --------------------------------------------------------------------------------------

void StreamEncoder::writeShortBytes(QByteArrayView bytes)
{
    // Keeps the length within its one byte: 300 bytes go out as 255 and the first 255 of them,
    // where an uncut uint8_t(300) would say 44.
    const QByteArrayView cut = bytes.first(qMin(bytes.size(), shortStringMaximum));
    addByte(uint8_t(cut.size()));
    addBytes(cut);
}

// Called after writeName gave up on a unit beyond 7-bit. m_size has not moved, so these bytes
// overwrite the partial copy. The cut counts encoded bytes, not characters.
void StreamEncoder::writeEncodedName(const QString &name)
{
    writeShortBytes(Cp1252::encode(name));
}

void StreamEncoder::writeInt32PrefixedBytes(QByteArrayView bytes)
{
    // The count is a signed 32-bit number, so the run must stay below 2 GiB.
    addLittleEndian(int32_t(bytes.size()));
    addBytes(bytes);
}

void StreamEncoder::writeWide(const QString &text)
{
    // Counts UTF-16 units, not bytes: a text of three units writes 3 and then six bytes, and a
    // surrogate pair counts as two.
    addLittleEndian(int32_t(text.size()));
    const QChar *units = text.constData();
    char *out = room(2 * text.size());
    for (qsizetype index = 0; index < text.size(); ++index)
        qToLittleEndian<uint16_t>(units[index].unicode(), out + 2 * index);
    m_size += 2 * text.size();
}

// --- values ---------------------------------------------------------------------------------------------------

void StreamEncoder::writeIntegerOfType(ValueType type, int64_t value)
{
    // The value must fit the type, as the casts below keep only the low bytes.
    writeType(type);
    switch (type) {
    case ValueType::Int8:
        addByte(uint8_t(int8_t(value)));
        break;
    case ValueType::Int16:
        addLittleEndian(int16_t(value));
        break;
    case ValueType::Int32:
        addLittleEndian(int32_t(value));
        break;
    default:
        addLittleEndian(int64_t(value));
        break;
    }
}

// A Single has its pattern in the low 32 bits of bits; the other type uses all 64.
void StreamEncoder::writeFloatBits(ValueType type, uint64_t bits)
{
    writeType(type);
    if (type == ValueType::Single)
        addLittleEndian(uint32_t(bits));
    else
        addLittleEndian(bits);
}

void StreamEncoder::writeOtherText(const QString &text)
{
    QByteArray utf8;
    // The text is known not to be plain 7-bit here, so the answer is Utf8String or WString; for
    // the first, utf8 already holds the encoded bytes.
    const ValueType type = StreamValue::textTypeFor(text, utf8);
    writeType(type);
    if (type == ValueType::Utf8String)
        writeInt32PrefixedBytes(utf8);
    else
        writeWide(text);
}

void StreamEncoder::writeSet(const QStringList &members)
{
    writeType(ValueType::Set);
    for (const QString &member : members)
        writeName(member);
    writeEnd();
}

void StreamEncoder::writeBinary(QByteArrayView bytes)
{
    writeType(ValueType::Binary);
    writeInt32PrefixedBytes(bytes);
}

void StreamEncoder::writeCountedBinary(QByteArrayView payload)
{
    writeType(ValueType::Binary);
    // The outer length covers the inner count as well: a payload of 10 bytes writes 14, then 10,
    // then the payload.
    addLittleEndian(int32_t(countSize + payload.size()));
    writeInt32PrefixedBytes(payload);
}

void StreamEncoder::writeCompound(const StreamValue &value)
{
    // writeSet writes its own type byte, so a set must leave before the one below is written.
    if (value.type() == ValueType::Set) {
        writeSet(value.setMembers());
        return;
    }
    writeType(value.type());
    if (value.type() == ValueType::List) {
        for (const StreamValue &item : value.listItems())
            writeValue(item);
    } else {
        for (const CollectionItem &item : value.collectionItems()) {
            // An order value stands in front of the item's start, not among its properties.
            if (item.order)
                writeValue(*item.order);
            writeCollectionItemStart();
            // Also writes the item's end; the one after the loops closes the list or collection
            // itself.
            writeProperties(item.properties);
        }
    }
    writeEnd();
}

void StreamEncoder::writeValue(const StreamValue &value)
{
    switch (value.type()) {
    case ValueType::Int8:
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Int64:
        writeIntegerOfType(value.type(), value.integer());
        return;
    case ValueType::Extended:
        writeExtended(value.extended());
        return;
    case ValueType::Single:
    case ValueType::Date:
        writeFloatBits(value.type(), value.floatBits());
        return;
    case ValueType::Currency:
        writeType(value.type());
        addLittleEndian(int64_t(value.integer()));
        return;
    case ValueType::String:
        // A text too long for one length byte is kept whole in the long form rather than cut.
        if (value.bytes().size() > shortStringMaximum) {
            writeType(ValueType::LString);
            writeInt32PrefixedBytes(value.bytes());
        } else {
            writeType(ValueType::String);
            writeShortBytes(value.bytes());
        }
        return;
    // An Ident has no long form, so one over the limit is cut, unlike a String.
    case ValueType::Ident:
        writeType(value.type());
        writeShortBytes(value.bytes());
        return;
    // The stored type is kept: a short LString is not turned into a String.
    case ValueType::LString:
    case ValueType::Utf8String:
    case ValueType::Binary:
        writeType(value.type());
        writeInt32PrefixedBytes(value.bytes());
        return;
    case ValueType::WString:
        writeType(value.type());
        writeWide(value.wide());
        return;
    case ValueType::Set:
    case ValueType::List:
    case ValueType::Collection:
        writeCompound(value);
        return;
    default: // Null, False, True, Nil: the type byte alone
        writeType(value.type());
        return;
    }
}
