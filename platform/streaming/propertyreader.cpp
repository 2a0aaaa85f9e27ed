// Typed reads of one stream property.
#include "propertyreader.h"

#include "platform/streaming/countedbytes.h"

#include <bit>

PropertyReader::PropertyReader(const StreamProperty &property)
    : m_property(property)
{
}

bool PropertyReader::is(QStringView propertyName) const
{
    // Readers ask for many names in turn, so a mismatch must cost little. Case folding maps one code unit to one:
    // names of different lengths never match; plain letters that differ at the start never match either.
    const QString &name = m_property.name;
    if (name.size() != propertyName.size())
        return false;
    if (QStringView(name) == propertyName)
        return true;
    if (!name.isEmpty() && name.front().unicode() < 0x80 && propertyName.front().unicode() < 0x80
        && name.front().toCaseFolded() != propertyName.front().toCaseFolded())
        return false;
    return name.compare(propertyName, Qt::CaseInsensitive) == 0;
}

void PropertyReader::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
}

void PropertyReader::failWrongType()
{
    fail(QStringLiteral("its value has the wrong type (value type %1)").arg(int(value().type())));
}

int32_t PropertyReader::toInt32()
{
    const ValueType type = value().type();
    if (type == ValueType::Int8 || type == ValueType::Int16 || type == ValueType::Int32)
        return int32_t(value().integer());
    failWrongType();
    return 0;
}

int64_t PropertyReader::toInt64()
{
    if (const auto integer = value().toInteger())
        return *integer;
    failWrongType();
    return 0;
}

double PropertyReader::toDouble()
{
    if (value().type() != ValueType::Int64) {
        if (const auto number = value().toDouble())
            return *number;
    }
    failWrongType();
    return 0;
}

float PropertyReader::toSingle()
{
    if (value().type() == ValueType::Single)
        return std::bit_cast<float>(uint32_t(value().floatBits()));
    return float(toDouble());
}

int64_t PropertyReader::toCurrency()
{
    if (const auto currency = value().toCurrency())
        return *currency;
    failWrongType();
    return 0;
}

QString PropertyReader::toText()
{
    if (auto text = value().toText())
        return *text;
    failWrongType();
    return {};
}

bool PropertyReader::toBool()
{
    if (const auto flag = value().toBool())
        return *flag;
    failWrongType();
    return false;
}

QString PropertyReader::toIdent()
{
    if (auto ident = value().toIdent())
        return *ident;
    failWrongType();
    return {};
}

int PropertyReader::toEnum(std::initializer_list<QStringView> names)
{
    const QString ident = toIdent();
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
    if (auto members = value().toSet())
        return *members;
    failWrongType();
    return {};
}

QByteArray PropertyReader::toBinary()
{
    if (auto bytes = value().toBinary())
        return *bytes;
    failWrongType();
    return {};
}

QByteArray PropertyReader::toCountedBinary()
{
    const QByteArray bytes = toBinary();
    if (failed())
        return {};
    if (auto payload = CountedBytes::unwrap(bytes))
        return *payload;
    fail(QStringLiteral("its byte count goes past the end of its value"));
    return {};
}

qsizetype PropertyReader::collectionSize()
{
    if (value().type() == ValueType::Collection)
        return qsizetype(value().collectionItems().size());
    failWrongType();
    return 0;
}

void PropertyReader::readItem(qsizetype index, const std::function<bool(PropertyReader &)> &readItemProperty)
{
    if (failed() || index < 0 || index >= collectionSize())
        return;
    for (const StreamProperty &property : value().collectionItems()[size_t(index)].properties) {
        PropertyReader itemProperty(property);
        const bool known = readItemProperty(itemProperty);
        if (itemProperty.failed()) {
            fail(QStringLiteral("item %1, property \"%2\": %3").arg(index).arg(property.name, itemProperty.error()));
            return;
        }
        if (!known) {
            fail(QStringLiteral("item %1 has no property \"%2\"").arg(index).arg(property.name));
            return;
        }
    }
}
