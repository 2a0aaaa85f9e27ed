// Walking a checked component stream in place.
#include "checkedcomponentwalker.h"

#include "platform/io/cp1252.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {
// Children read apart are handed out to the threads this many at a time; fewer children than two handfuls are
// not worth a thread.
constexpr size_t kChildrenPerHandout = 16;
constexpr size_t kFewestChildrenApart = 2 * kChildrenPerHandout;
constexpr unsigned kMostThreads = 16;

// Runs job(first, end) over the ranges of 0 to count on this thread and as many others as the machine has cores
// for, and returns once all have run.
template <typename Job> void runSpread(size_t count, const Job &job)
{
    const size_t handouts = (count + kChildrenPerHandout - 1) / kChildrenPerHandout;
    const size_t threadCount
        = std::min<size_t>({ std::max(1u, std::thread::hardware_concurrency()), kMostThreads, handouts });
    std::atomic<size_t> nextHandout { 0 };
    const auto work = [&] {
        for (size_t handout = nextHandout++; handout < handouts; handout = nextHandout++)
            job(handout * kChildrenPerHandout, std::min(count, (handout + 1) * kChildrenPerHandout));
    };
    std::vector<std::jthread> helpers;
    for (size_t helper = 1; helper < threadCount; ++helper)
        helpers.emplace_back(work);
    work();
}
} // namespace

CheckedComponentWalker::CheckedComponentWalker(QByteArrayView bytes, const ComponentStreamMap *map, Position start)
    : m_bytes(bytes)
    , m_map(map)
{
    moveTo(start);
}

StreamStatus CheckedComponentWalker::walk(ComponentVisitor &visitor)
{
    if (!walkComponent(visitor))
        return StreamError { m_error };
    return streamSuccess();
}

void CheckedComponentWalker::moveTo(Position position)
{
    m_at = position.offset;
    m_nextValueSize = position.valueSizes;
    m_nextComponent = position.components;
}

bool CheckedComponentWalker::walkComponent(ComponentVisitor &visitor)
{
    ++m_nextComponent;
    skipPrefix();
    m_component.className = StreamValueView::decodeShared(readShortString());
    m_component.name = Cp1252::decode(readShortString());
    readProperties();
    const StreamStatus started = visitor.componentStarted(m_component);
    if (!started) {
        m_error = started.errorMessage();
        return false;
    }
    const bool apart = m_map && visitor.readsChildrenApart();
    if (!(apart ? walkChildrenApart(visitor) : walkChildren(visitor)))
        return false;
    visitor.componentEnded();
    return true;
}

bool CheckedComponentWalker::walkChildren(ComponentVisitor &visitor)
{
    while (childFollows()) {
        if (!walkComponent(visitor))
            return false;
    }
    return true;
}

std::vector<CheckedComponentWalker::Position> CheckedComponentWalker::skipChildren()
{
    std::vector<Position> children;
    while (childFollows()) {
        children.push_back(position());
        const ComponentStreamMap::ComponentEnd &end = m_map->componentEnds.at(m_nextComponent);
        moveTo({ end.offset, end.valueSizes, end.components });
    }
    return children;
}

bool CheckedComponentWalker::walkChildrenApart(ComponentVisitor &visitor)
{
    const std::vector<Position> children = skipChildren();
    const Position after = position();
    if (children.size() < kFewestChildrenApart) {
        for (const Position &child : children) {
            moveTo(child);
            if (!walkComponent(visitor))
                return false;
        }
        moveTo(after);
        return true;
    }
    std::vector<std::unique_ptr<ComponentVisitor>> visitors(children.size());
    for (auto &childVisitor : visitors)
        childVisitor = visitor.visitorForChildApart();
    std::vector<StreamStatus> outcomes(children.size(), streamSuccess());
    runSpread(children.size(), [&](size_t first, size_t end) {
        CheckedComponentWalker walker(m_bytes, m_map, children[first]);
        for (size_t index = first; index < end; ++index) {
            walker.moveTo(children[index]);
            if (!walker.walkComponent(*visitors[index]))
                outcomes[index] = StreamError { walker.m_error };
        }
    });
    for (size_t index = 0; index < children.size(); ++index) {
        const StreamStatus taken
            = outcomes[index] ? visitor.takeChildReadApart(std::move(visitors[index])) : outcomes[index];
        if (!taken) {
            m_error = taken.errorMessage();
            return false;
        }
    }
    moveTo(after);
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
        || StreamValueView::hasSimpleSize(ValueType(uint8_t(m_bytes[valueStart]))) || !m_map
        || m_nextValueSize >= m_map->valueSizes.size()) {
        StreamPropertyView entry;
        m_at += StreamPropertyView::read(rest(), entry);
        return entry;
    }
    const QByteArrayView name = m_bytes.sliced(m_at + 1, nameLength);
    const qsizetype valueSize = std::min(m_map->valueSizes[m_nextValueSize++], m_bytes.size() - valueStart);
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
