// The quick wholeness check of a component stream.
#include "componentstreamscan.h"

#include "platform/streaming/componentstream.h"

#include <QtEndian>

namespace {

// Checks the layout of one component with a single cursor, m_at, that never moves back and stays
// within m_end. component() calls itself for children, while properties() sends property values
// through simpleValue() or value(), which skips fixed sizes and leaves the rest to
// variableValue(). The first breach ends the scan with false. entryFollows() returns false both
// for a proper end and for bytes that run out, so its callers look at m_damaged after their loops.
// With a map, value sizes and component ends are noted on the way.
bool isIntegerType(uint8_t type)
{
    return type == uint8_t(ValueType::Int8) || type == uint8_t(ValueType::Int16) || type == uint8_t(ValueType::Int32)
        || type == uint8_t(ValueType::Int64);
}

} // namespace

// A listener without a map is dropped, since component() hands it a span of the map's sizes.
ComponentStreamScan::ComponentStreamScan(QByteArrayView bytes, ComponentStreamMap *map, GrandchildListener *listener)
    : m_begin(reinterpret_cast<const uint8_t *>(bytes.data()))
    , m_at(m_begin)
    , m_end(m_begin + bytes.size())
    , m_map(map)
    , m_listener(map ? listener : nullptr)
{
}

bool ComponentStreamScan::acceptsComponent(QByteArrayView bytes, ComponentStreamMap *map, GrandchildListener *listener)
{
    ComponentStreamScan scan(bytes, map, listener);
    return scan.component(0, 0) && !scan.m_damaged;
}

bool ComponentStreamScan::entryFollows()
{
    if (m_at == m_end) {
        m_damaged = true;
        return false;
    }
    // The byte stays untaken, as it is already the start of the entry: a prefix, a name length or
    // a value type.
    if (*m_at != 0)
        return true;
    ++m_at;
    return false;
}

bool ComponentStreamScan::component(int depth, size_t parent)
{
    const qsizetype start = m_at - m_begin;
    const size_t index = m_map ? m_map->componentEnds.size() : 0;
    const size_t firstValueSize = m_map ? m_map->valueSizes.size() : 0;
    // The slot is taken before the children are scanned, which keeps the ends in the order
    // components begin. It is filled later by index, because the children may make the vector
    // move. A refused component leaves its slot at zeros.
    if (m_map)
        m_map->componentEnds.emplace_back();
    if (depth >= ComponentStream::maximumNesting || !prefix() || !shortString() || !shortString()
        || !properties(depth, true))
        return false;
    size_t children = 0;
    for (; entryFollows(); ++children) {
        if (!component(depth + 1, index))
            return false;
    }
    if (m_damaged)
        return false;
    // For a top component with two childless children, components is 3 and children is 2.
    if (m_map)
        m_map->componentEnds[index]
            = { m_at - m_begin, m_map->valueSizes.size(), m_map->componentEnds.size(), children };
    constexpr int kGrandchildDepth = 2;
    // The span covers the sizes of the grandchild and everything below it. It points into the
    // map's vector, which may move at the next push_back, so it holds only during the call.
    if (m_listener && depth == kGrandchildDepth)
        m_listener->grandchildScanned(parent, start, std::span(m_map->valueSizes).subspan(firstValueSize));
    return true;
}

bool ComponentStreamScan::prefix()
{
    if (m_at == m_end)
        return false;
    const uint8_t first = *m_at;
    // A byte that is no prefix is left in place: it is the length of the first short string.
    if (!ComponentStream::isPrefix(first))
        return true;
    ++m_at;
    return !(first & ComponentHasChildPosition) || integerValue();
}

bool ComponentStreamScan::integerValue()
{
    return m_at < m_end && isIntegerType(*m_at) && value(0);
}

bool ComponentStreamScan::shortString()
{
    return m_at < m_end && skip(1 + qsizetype(*m_at));
}

bool ComponentStreamScan::properties(int depth, bool ofComponent)
{
    EntryName name;
    while ((name = nextEntryName()) == EntryName::Follows) {
        // simpleValue() takes nothing when it declines, so value() starts at the same byte. The
        // depth test keeps this shortcut from passing a level that value() refuses.
        if (depth + 1 < ComponentStream::maximumNesting && simpleValue())
            continue;
        const uint8_t *start = m_at;
        if (!value(depth + 1))
            return false;
        if (ofComponent && m_map)
            m_map->valueSizes.push_back(m_at - start);
    }
    return name == EntryName::Ended;
}

bool ComponentStreamScan::value(int depth)
{
    if (depth >= ComponentStream::maximumNesting || m_at == m_end)
        return false;
    const uint8_t type = *m_at++;
    if (type > lastValueType)
        return false;
    const qsizetype fixed = StreamValueView::fixedDataSize(ValueType(type));
    if (fixed >= 0)
        return skip(fixed);
    return variableValue(type, depth);
}

bool ComponentStreamScan::variableValue(uint8_t type, int depth)
{
    switch (ValueType(type)) {
    case ValueType::String:
    case ValueType::Ident:
        return shortString();
    case ValueType::LString:
    case ValueType::Utf8String:
    case ValueType::Binary:
        return counted(1);
    case ValueType::WString:
        return counted(2);
    case ValueType::Set:
        return set();
    case ValueType::List:
        return list(depth);
    default:
        return collection(depth);
    }
}

bool ComponentStreamScan::counted(qsizetype unitSize)
{
    if (left() < 4)
        return false;
    const qsizetype count = qFromLittleEndian<int32_t>(m_at);
    m_at += 4;
    // Dividing the bytes left avoids a product that could overflow. With 5 bytes left and 2-byte
    // units, a count of 2 passes and 3 is refused.
    return count >= 0 && count <= left() / unitSize && skip(count * unitSize);
}

bool ComponentStreamScan::set()
{
    EntryName member;
    while ((member = nextEntryName()) == EntryName::Follows) { }
    return member == EntryName::Ended;
}

bool ComponentStreamScan::list(int depth)
{
    while (entryFollows()) {
        if (!value(depth + 1))
            return false;
    }
    return !m_damaged;
}

bool ComponentStreamScan::collection(int depth)
{
    while (entryFollows()) {
        if (*m_at != uint8_t(ValueType::List) && !(isIntegerType(*m_at) && value(depth + 1)))
            return false;
        // The order value may have used up the bytes, so the end is tested again before the list
        // mark is read.
        if (m_at == m_end || *m_at != uint8_t(ValueType::List))
            return false;
        ++m_at;
        if (!properties(depth + 1, false))
            return false;
    }
    return !m_damaged;
}
