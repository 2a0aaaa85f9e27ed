// Typed reads of one stream property.
#include "propertyreader.h"

#include "platform/io/binarywriter.h"
#include "platform/io/cp1252.h"
#include "platform/streaming/componentstream.h"
#include "platform/streaming/countedbytes.h"

namespace {
constexpr qsizetype kFirstItemOffset = 1; // after the collection's type byte

// The end of the collection item whose first byte is at offset: its order value, list byte and entries.
qsizetype itemEntriesStart(QByteArrayView collection, qsizetype offset)
{
    // An order value is optional: an item that begins with the List byte has none. With the item
    // at offset 1 and an order value of 2 bytes, the list byte is at 3 and the entries start at 4.
    if (offset < collection.size() && uint8_t(collection[offset]) != uint8_t(ValueType::List))
        offset += StreamValueView::extent(collection.sliced(offset));
    // The result can lie past the end of the collection, so callers compare it with the size
    // before slicing.
    return offset + 1;
}

qsizetype itemEnd(QByteArrayView collection, qsizetype offset)
{
    offset = itemEntriesStart(collection, offset);
    // An entry with an empty name closes the item. The offset has already moved past it by then,
    // so the result is where the next item would start.
    while (offset < collection.size()) {
        StreamPropertyView entry;
        offset += StreamPropertyView::read(collection.sliced(offset), entry);
        if (entry.name.isEmpty())
            break;
    }
    return offset;
}

bool itemStartsAt(QByteArrayView collection, qsizetype offset)
{
    // A zero byte in place of an item ends the collection.
    return offset < collection.size() && collection[offset] != 0;
}
} // namespace

PropertyReader::PropertyReader(const StreamProperty &property)
{
    BinaryWriter writer;
    ComponentStream::writeValue(writer, property.value);
    const QByteArray name = Cp1252::encode(property.name);
    // Name and value share one buffer that this reader owns. It has to be filled before the two
    // views below are taken, and must stay unchanged as long as they are used.
    m_encoded = std::make_unique<const QByteArray>(name + writer.takeBytes());
    m_name = QByteArrayView(*m_encoded).first(name.size());
    m_value = StreamValueView(QByteArrayView(*m_encoded).sliced(name.size()));
}

QString PropertyReader::name() const
{
    return Cp1252::decode(m_name);
}

bool PropertyReader::startsWithNameOutsideAscii(QByteArrayView stored, QStringView wanted)
{
    // One stored byte is one character, so the prefix has as many bytes as wanted has characters.
    // Callers must have checked that stored is at least that long, as is() and hasPrefix() do.
    return QStringView(Cp1252::decode(stored.first(wanted.size()))).compare(wanted, Qt::CaseInsensitive) == 0;
}

void PropertyReader::fail(const QString &reason)
{
    // The first error is kept; later ones often only follow from it.
    if (m_error.isEmpty())
        m_error = reason;
}

void PropertyReader::failWrongType()
{
    fail(QStringLiteral("its value has the wrong type (value type %1)").arg(int(m_value.type())));
}

int32_t PropertyReader::toInt32()
{
    // The type is tested before converting, so an Int64 is an error here and never gets cut to 32
    // bits.
    const ValueType type = m_value.type();
    if (type == ValueType::Int8 || type == ValueType::Int16 || type == ValueType::Int32)
        return int32_t(*m_value.toInteger());
    failWrongType();
    return 0;
}

int64_t PropertyReader::toInt64()
{
    if (const auto integer = m_value.toInteger())
        return *integer;
    failWrongType();
    return 0;
}

double PropertyReader::toDouble()
{
    // An Int64 is refused even if the value could convert it, since a double can't hold every
    // 64-bit integer exactly.
    if (m_value.type() != ValueType::Int64) {
        if (const auto number = m_value.toDouble())
            return *number;
    }
    failWrongType();
    return 0;
}

float PropertyReader::toSingle()
{
    if (const auto single = m_value.toSingle())
        return *single;
    return float(toDouble());
}

int64_t PropertyReader::toCurrency()
{
    if (const auto currency = m_value.toCurrency())
        return *currency;
    failWrongType();
    return 0;
}

QString PropertyReader::toText()
{
    if (auto text = m_value.toText())
        return *text;
    failWrongType();
    return {};
}

bool PropertyReader::toBool()
{
    if (const auto flag = m_value.toBool())
        return *flag;
    failWrongType();
    return false;
}

QString PropertyReader::toIdent()
{
    if (auto ident = m_value.toIdent())
        return *ident;
    failWrongType();
    return {};
}

int PropertyReader::toEnum(std::initializer_list<QStringView> names)
{
    const QString ident = toIdent();
    // This also stops on an error noted by an earlier read. 0 is the index of the first name too,
    // so only failed() tells an error from a real match. With the names alNone and alTop, "ALTOP"
    // gives 1.
    if (failed())
        return 0;
    int index = 0;
    for (QStringView name : names) {
        if (ident.compare(name, Qt::CaseInsensitive) == 0)
            return index;
        ++index;
    }
    fail(QStringLiteral("\"%1\" is not one of its values").arg(ident));
    return 0;
}

QStringList PropertyReader::toSet()
{
    if (auto members = m_value.toSet())
        return *members;
    failWrongType();
    return {};
}

QByteArrayView PropertyReader::nextSetMember(qsizetype &cursor)
{
    if (m_value.type() != ValueType::Set) {
        failWrongType();
        return {};
    }
    // A caller's starting cursor of 0 becomes 1; later calls go on from where setMemberAt left it.
    cursor = std::max<qsizetype>(cursor, 1); // past the type byte
    return m_value.setMemberAt(cursor);
}

QByteArray PropertyReader::toBinary()
{
    if (auto bytes = m_value.toBinary())
        return *bytes;
    failWrongType();
    return {};
}

QByteArray PropertyReader::toCountedBinary()
{
    // The copy makes the result independent of the stream's bytes, unlike the view it is made
    // from.
    return countedBinaryBytes().toByteArray();
}

QByteArrayView PropertyReader::countedBinaryBytes()
{
    if (m_value.type() != ValueType::Binary) {
        failWrongType();
        return {};
    }
    if (auto payload = CountedBytes::payloadOf(m_value.storedBytes()))
        return *payload;
    fail(QStringLiteral("its byte count goes past the end of its value"));
    return {};
}

bool PropertyReader::isCollection()
{
    if (m_value.type() == ValueType::Collection)
        return true;
    failWrongType();
    return false;
}

qsizetype PropertyReader::collectionSize()
{
    if (!isCollection())
        return 0;
    const QByteArrayView collection = m_value.bytes();
    qsizetype count = 0;
    // Items have no stored length, so counting walks through every entry of each one. The item
    // cursor stays where it was; a caller looping over items should ask for the size once.
    for (qsizetype offset = kFirstItemOffset; itemStartsAt(collection, offset); offset = itemEnd(collection, offset))
        ++count;
    return count;
}

bool PropertyReader::seekItem(qsizetype index)
{
    const QByteArrayView collection = m_value.bytes();
    // Items can only be walked forwards, so an earlier index starts over from the first. With the
    // cursor at 5, item 7 takes two steps, but item 3 goes back to 0 and takes three.
    if (index < m_itemIndex) {
        m_itemIndex = 0;
        m_itemOffset = kFirstItemOffset;
    }
    for (; m_itemIndex < index && itemStartsAt(collection, m_itemOffset); ++m_itemIndex)
        m_itemOffset = itemEnd(collection, m_itemOffset);
    // The walk also stops when the items run out, so both the index and the presence of an item
    // are checked.
    return m_itemIndex == index && itemStartsAt(collection, m_itemOffset);
}

bool PropertyReader::hasItem(qsizetype index)
{
    // A value of another type is noted as an error, while an index without an item just gives
    // false.
    return isCollection() && index >= 0 && seekItem(index);
}

bool PropertyReader::startItem(qsizetype index, qsizetype &offset)
{
    // Once an error is noted, no further item is read.
    if (failed() || !hasItem(index))
        return false;
    offset = itemEntriesStart(m_value.bytes(), m_itemOffset);
    return true;
}

bool PropertyReader::nextItemEntry(qsizetype &offset, StreamPropertyView &entry) const
{
    const QByteArrayView collection = m_value.bytes();
    if (offset >= collection.size())
        return false;
    // The offset moves past the closing entry as well. readItem() relies on this: after the last
    // entry it stores the offset as the start of the next item, so reading in order needs no new
    // search.
    offset += StreamPropertyView::read(collection.sliced(offset), entry);
    return !entry.name.isEmpty();
}

bool PropertyReader::acceptItemProperty(qsizetype index, const PropertyReader &itemProperty, bool known)
{
    // A failed read is tested first, so its own reason is reported even when the property was also
    // unknown. The item's index and property name are put in front, which builds up a path through
    // nested collections.
    if (itemProperty.failed()) {
        fail(QStringLiteral("item %1, property \"%2\": %3").arg(index).arg(itemProperty.name(), itemProperty.error()));
        return false;
    }
    if (!known) {
        fail(QStringLiteral("item %1 has no property \"%2\"").arg(index).arg(itemProperty.name()));
        return false;
    }
    return true;
}
