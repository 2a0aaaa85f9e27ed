// Writing an object's properties as stream values, collected or straight into the stream.
#include "propertywriter.h"

#include "platform/streaming/countedbytes.h"

namespace {
// Sends each property one of two ways. With an encoder set, name and value go out as bytes at once
// and nothing is kept; without one, they are appended to m_properties in call order. A collection
// repeats this choice for its items, whose properties come from the caller's writeItem.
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

void PropertyWriter::writeSingle(const QString &name, float value)
{
    // Passes through a StreamValue in both modes; writeValue then picks the way.
    writeValue(name, StreamValue::fromSingle(value));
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
    // The direct way makes no counted copy of the payload: the encoder writes the counts itself.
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
    // count must not be negative: as a size_t, -1 becomes a huge number and reserve throws.
    items.reserve(size_t(count));
    for (qsizetype index = 0; index < count; ++index) {
        // Each item needs its own collecting writer, since takeProperties moves the list out.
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
    // One writer serves all items, because in direct mode it keeps no properties between them.
    PropertyWriter item(*m_direct);
    for (qsizetype index = 0; index < count; ++index) {
        m_direct->writeCollectionItemStart();
        writeItem(index, item);
        // Closes the item; the end after the loop closes the collection and is written even when
        // count is 0.
        m_direct->writeEnd();
    }
    m_direct->writeEnd();
}
