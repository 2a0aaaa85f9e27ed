// Walking a checked component stream in place.
#include "checkedcomponentwalker.h"

#include "platform/io/cp1252.h"

#include <algorithm>

StreamStatus CheckedComponentWalker::walk(ComponentVisitor &visitor)
{
    if (!walkComponent(visitor))
        return StreamError { m_error };
    return streamSuccess();
}

bool CheckedComponentWalker::walkComponent(ComponentVisitor &visitor)
{
    skipPrefix();
    m_component.className = StreamValueView::decodeShared(readShortString());
    m_component.name = Cp1252::decode(readShortString());
    readProperties();
    const StreamStatus started = visitor.componentStarted(m_component);
    if (!started) {
        m_error = started.errorMessage();
        return false;
    }
    while (childFollows()) {
        if (!walkComponent(visitor))
            return false;
    }
    visitor.componentEnded();
    return true;
}

void CheckedComponentWalker::skipPrefix()
{
    if (m_at >= m_bytes.size())
        return;
    const uint8_t first = uint8_t(m_bytes[m_at]);
    if (!ComponentStream::isPrefix(first))
        return;
    ++m_at;
    if (first & ComponentHasChildPosition)
        m_at += StreamValueView::extent(rest());
}

QByteArrayView CheckedComponentWalker::readShortString()
{
    if (m_at >= m_bytes.size())
        return {};
    const qsizetype length = std::min<qsizetype>(uint8_t(m_bytes[m_at]), m_bytes.size() - m_at - 1);
    const QByteArrayView text = m_bytes.sliced(m_at + 1, length);
    m_at += 1 + length;
    return text;
}

void CheckedComponentWalker::readProperties()
{
    m_component.properties.clear();
    while (m_at < m_bytes.size()) {
        const StreamPropertyView entry = readEntry();
        if (entry.name.isEmpty())
            return;
        m_component.properties.push_back(entry);
    }
}

StreamPropertyView CheckedComponentWalker::readEntry()
{
    const qsizetype nameLength = std::min<qsizetype>(uint8_t(m_bytes[m_at]), m_bytes.size() - m_at - 1);
    const qsizetype valueStart = m_at + 1 + nameLength;
    if (nameLength == 0 || valueStart >= m_bytes.size()
        || StreamValueView::hasSimpleSize(ValueType(uint8_t(m_bytes[valueStart])))
        || m_nextValueSize >= m_valueSizes.size()) {
        StreamPropertyView entry;
        m_at += StreamPropertyView::read(rest(), entry);
        return entry;
    }
    const QByteArrayView name = m_bytes.sliced(m_at + 1, nameLength);
    const qsizetype valueSize = std::min(m_valueSizes[m_nextValueSize++], m_bytes.size() - valueStart);
    m_at = valueStart + valueSize;
    return { name, StreamValueView(m_bytes.sliced(valueStart, valueSize)) };
}

bool CheckedComponentWalker::childFollows()
{
    if (m_at >= m_bytes.size())
        return false;
    if (m_bytes[m_at] != 0)
        return true;
    ++m_at;
    return false;
}
