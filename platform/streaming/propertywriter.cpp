// Writing an object's properties as stream values.
#include "propertywriter.h"

#include "platform/streaming/countedbytes.h"

namespace {
constexpr size_t kTypicalPropertyCount = 24;
} // namespace

void PropertyWriter::writeValue(const QString &name, StreamValue value)
{
    // Objects write a dozen or two properties; growing one at a time would move them all again and again.
    if (m_properties.empty())
        m_properties.reserve(kTypicalPropertyCount);
    m_properties.push_back({ name, std::move(value) });
}

void PropertyWriter::writeInteger(const QString &name, int64_t value)
{
    writeValue(name, StreamValue::fromInteger(value));
}

void PropertyWriter::writeDouble(const QString &name, double value)
{
    writeValue(name, StreamValue::fromExtended(value));
}

void PropertyWriter::writeSingle(const QString &name, float value)
{
    writeValue(name, StreamValue::fromSingle(value));
}

void PropertyWriter::writeText(const QString &name, const QString &text)
{
    writeValue(name, StreamValue::fromText(text));
}

void PropertyWriter::writeBool(const QString &name, bool value)
{
    writeValue(name, StreamValue::fromBool(value));
}

void PropertyWriter::writeIdent(const QString &name, const QString &ident)
{
    writeValue(name, StreamValue::fromIdent(ident));
}

void PropertyWriter::writeSet(const QString &name, const QStringList &members)
{
    writeValue(name, StreamValue::fromSet(members));
}

void PropertyWriter::writeBinary(const QString &name, const QByteArray &bytes)
{
    writeValue(name, StreamValue::fromBinary(bytes));
}

void PropertyWriter::writeCountedBinary(const QString &name, QByteArrayView payload)
{
    writeBinary(name, CountedBytes::wrap(payload));
}

void PropertyWriter::writeCollection(
    const QString &name, qsizetype count, const std::function<void(qsizetype, PropertyWriter &)> &writeItem)
{
    std::vector<CollectionItem> items;
    items.reserve(size_t(count));
    for (qsizetype index = 0; index < count; ++index) {
        PropertyWriter item;
        writeItem(index, item);
        items.push_back({ std::nullopt, item.takeProperties() });
    }
    writeValue(name, StreamValue::fromCollection(std::move(items)));
}
