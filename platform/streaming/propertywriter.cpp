// Writing an object's properties as stream values, collected or straight into the stream.
#include "propertywriter.h"

#include "platform/streaming/countedbytes.h"

namespace {
constexpr size_t kTypicalPropertyCount = 24;
} // namespace

void PropertyWriter::writeValue(const QString &name, StreamValue value)
{
    if (m_direct) {
        m_direct->writeName(name);
        m_direct->writeValue(value);
        return;
    }
    // Objects write a dozen or two properties; growing one at a time would move them all again and again.
    if (m_properties.empty())
        m_properties.reserve(kTypicalPropertyCount);
    m_properties.push_back({ name, std::move(value) });
}

void PropertyWriter::writeInteger(const QString &name, int64_t value)
{
    if (!m_direct)
        return writeValue(name, StreamValue::fromInteger(value));
    m_direct->writeName(name);
    m_direct->writeInteger(value);
}

void PropertyWriter::writeDouble(const QString &name, double value)
{
    if (!m_direct)
        return writeValue(name, StreamValue::fromExtended(value));
    m_direct->writeName(name);
    m_direct->writeExtended(ExtendedFloat::fromDouble(value));
}

void PropertyWriter::writeSingle(const QString &name, float value)
{
    writeValue(name, StreamValue::fromSingle(value));
}

void PropertyWriter::writeText(const QString &name, const QString &text)
{
    if (!m_direct)
        return writeValue(name, StreamValue::fromText(text));
    m_direct->writeName(name);
    m_direct->writeText(text);
}

void PropertyWriter::writeBool(const QString &name, bool value)
{
    if (!m_direct)
        return writeValue(name, StreamValue::fromBool(value));
    m_direct->writeName(name);
    m_direct->writeBool(value);
}

void PropertyWriter::writeIdent(const QString &name, const QString &ident)
{
    if (!m_direct)
        return writeValue(name, StreamValue::fromIdent(ident));
    m_direct->writeName(name);
    m_direct->writeIdent(ident);
}

void PropertyWriter::writeSet(const QString &name, const QStringList &members)
{
    if (!m_direct)
        return writeValue(name, StreamValue::fromSet(members));
    m_direct->writeName(name);
    m_direct->writeSet(members);
}

void PropertyWriter::writeBinary(const QString &name, const QByteArray &bytes)
{
    if (!m_direct)
        return writeValue(name, StreamValue::fromBinary(bytes));
    m_direct->writeName(name);
    m_direct->writeBinary(bytes);
}

void PropertyWriter::writeCountedBinary(const QString &name, QByteArrayView payload)
{
    if (!m_direct)
        return writeBinary(name, CountedBytes::wrap(payload));
    m_direct->writeName(name);
    m_direct->writeCountedBinary(payload);
}

void PropertyWriter::writeCollection(
    const QString &name, qsizetype count, const std::function<void(qsizetype, PropertyWriter &)> &writeItem)
{
    if (m_direct) {
        writeCollectionDirect(name, count, writeItem);
        return;
    }
    std::vector<CollectionItem> items;
    items.reserve(size_t(count));
    for (qsizetype index = 0; index < count; ++index) {
        PropertyWriter item;
        writeItem(index, item);
        items.push_back({ std::nullopt, item.takeProperties() });
    }
    writeValue(name, StreamValue::fromCollection(std::move(items)));
}

void PropertyWriter::writeCollectionDirect(
    const QString &name, qsizetype count, const std::function<void(qsizetype, PropertyWriter &)> &writeItem)
{
    m_direct->writeName(name);
    m_direct->writeCollectionStart();
    PropertyWriter item(*m_direct);
    for (qsizetype index = 0; index < count; ++index) {
        m_direct->writeCollectionItemStart();
        writeItem(index, item);
        m_direct->writeEnd();
    }
    m_direct->writeEnd();
}
