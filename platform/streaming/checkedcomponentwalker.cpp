// Walking a checked component stream in place.
#include "checkedcomponentwalker.h"

#include "platform/io/cp1252.h"
#include "platform/streaming/componentreadahead.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {
// Fewer children than two runs are not worth a thread.
constexpr size_t kFewestChildrenApart = 2 * CheckedComponentWalker::kChildrenPerRun;

// Runs job(0) to job(count - 1) on this thread and as many others as the machine has cores for, and returns once
// all have run.
template <typename Job> void runSpread(size_t count, const Job &job)
{
    // With no jobs threadCount would be 0, and threadCount - 1 below would wrap round to a huge
    // number of helpers.
    if (count == 0)
        return;
    const size_t threadCount = std::min(CheckedComponentWalker::threadsToUse(), count);
    std::atomic<size_t> next { 0 };
    const auto work = [&] {
        // The shared counter gives each index to exactly one thread, and a thread held up by a
        // long job does not keep the others from taking the rest.
        for (size_t index = next++; index < count; index = next++)
            job(index);
    };
    // Declared after next and work, so that leaving the function joins the helpers before the
    // variables they refer to are gone.
    const std::vector<std::jthread> helpers = CheckedComponentWalker::startHelpers(threadCount - 1, work);
    work();
}
} // namespace

size_t CheckedComponentWalker::threadsToUse()
{
    constexpr unsigned kMostThreads = 16;
    // hardware_concurrency may return 0 when the number is unknown; the lower bound of 1 keeps
    // callers that subtract their own thread from wrapping below zero.
    return std::min(std::max(1u, std::thread::hardware_concurrency()), kMostThreads);
}

std::vector<std::jthread> CheckedComponentWalker::startHelpers(size_t count, const std::function<void()> &work)
{
    std::vector<std::jthread> helpers;
    try {
        while (helpers.size() < count)
            helpers.emplace_back(work);
    } catch (const std::system_error &) {
        // The threads started do the work between them.
    }
    return helpers;
}

// Leaves m_readAhead null: a walker made for a run never looks for runs that were read ahead.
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

// The three values belong together. Moving the offset alone would pair later values with the sizes
// of others and look up the wrong component ends.
void CheckedComponentWalker::moveTo(Position position)
{
    m_at = position.offset;
    m_nextValueSize = position.valueSizes;
    m_nextComponent = position.components;
}

bool CheckedComponentWalker::walkComponent(ComponentVisitor &visitor)
{
    // Components are numbered in stream order, parents before children, so the top one is 0. The
    // number is kept here because walking the children moves the counter on.
    const size_t index = m_nextComponent++;
    skipPrefix();
    m_component.className = StreamValueView::decodeShared(readShortString());
    m_component.name = Cp1252::decode(readShortString());
    readProperties();
    // The visitor has to take what it needs from m_component now, since the first child walked
    // overwrites it.
    const StreamStatus started = visitor.componentStarted(m_component);
    if (!started) {
        m_error = started.errorMessage();
        return false;
    }
    const bool apart = m_map && !m_map->componentEnds.empty() && visitor.readsChildrenApart();
    if (!(apart ? walkChildrenApart(visitor, index) : walkChildren(visitor)))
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

std::vector<CheckedComponentWalker::Position> CheckedComponentWalker::skipChildren(size_t parent)
{
    // Counted by the map: the bytes between the children, a big stream's worth apart, are not read.
    std::vector<Position> children(m_map->componentEnds.at(parent).children);
    for (Position &child : children) {
        child = position();
        const ComponentStreamMap::ComponentEnd &end = m_map->componentEnds.at(m_nextComponent);
        moveTo({ end.offset, end.valueSizes, end.components });
    }
    childFollows(); // the zero that ends them
    return children;
}

bool CheckedComponentWalker::walkChildrenApart(ComponentVisitor &visitor, size_t parent)
{
    const std::vector<Position> children = skipChildren(parent);
    // Taken behind the zero that ends the children. Every successful way out below returns here,
    // as reading single children leaves the walk elsewhere.
    const Position after = position();
    // Runs already read ahead replace reading the children again; an empty list means that this
    // parent's children still have to be read.
    if (const std::vector<Run *> readAhead = m_readAhead ? m_readAhead->runsOf(parent) : std::vector<Run *>();
        !readAhead.empty()) {
        if (!takeRuns(visitor, readAhead))
            return false;
        moveTo(after);
        return true;
    }
    // Up to 31 children are walked here with the visitor itself; 32 are the first to make two full
    // runs.
    if (children.size() < kFewestChildrenApart) {
        for (const Position &child : children) {
            moveTo(child);
            if (!walkComponent(visitor))
                return false;
        }
        moveTo(after);
        return true;
    }
    // Rounds up, so a remainder gets a run of its own: 40 children give (40 + 15) / 16 = 3 runs,
    // of 16, 16 and 8. The vector has its full size from the start, which keeps the pointers in
    // inOrder valid.
    std::vector<Run> runs((children.size() + kChildrenPerRun - 1) / kChildrenPerRun);
    std::vector<Run *> inOrder;
    for (size_t index = 0; index < runs.size(); ++index) {
        const auto first = children.begin() + qsizetype(index * kChildrenPerRun);
        // Asked for on the calling thread before any helper starts, so the parent visitor is not
        // called from several threads at once.
        runs[index].visitor = visitor.visitorForChildrenApart();
        runs[index].children.assign(
            first, first + qsizetype(std::min(kChildrenPerRun, size_t(children.end() - first))));
        inOrder.push_back(&runs[index]);
    }
    // Each job writes only to its own run. All have been joined when this returns, so takeRuns
    // finds them finished.
    runSpread(runs.size(), [&](size_t index) { readRun(m_bytes, m_map, runs[index]); });
    if (!takeRuns(visitor, inOrder))
        return false;
    moveTo(after);
    return true;
}

void CheckedComponentWalker::readRun(QByteArrayView bytes, const ComponentStreamMap *map, Run &run)
{
    if (run.children.empty())
        return;
    CheckedComponentWalker walker(bytes, map ? map : &run.map, run.children.front());
    // The entries of the thread's last run make room for this one's: a big stream is read in many runs, and
    // growing a list anew for each costs the heap dear.
    thread_local std::vector<StreamPropertyView> entriesOfLastRun;
    // Only the capacity matters: readProperties clears the list before filling it.
    walker.m_component.properties = std::move(entriesOfLastRun);
    for (const Position &child : run.children) {
        walker.moveTo(child);
        // The run stops at its first failure, and whole then counts just the children before it.
        if (!walker.walkComponent(*run.visitor)) {
            run.status = StreamError { walker.m_error };
            break;
        }
        ++run.whole;
    }
    entriesOfLastRun = std::move(walker.m_component.properties);
}

bool CheckedComponentWalker::takeRuns(ComponentVisitor &visitor, std::span<Run *const> runs)
{
    for (Run *run : runs) {
        // The children read whole are handed over before the run's own status is looked at: a run
        // that failed at its third child still delivers two. Later runs are not handed over.
        StreamStatus taken = visitor.takeChildrenReadApart(*run->visitor, run->whole);
        if (taken)
            taken = run->status;
        if (!taken) {
            m_error = taken.errorMessage();
            return false;
        }
    }
    return true;
}

void CheckedComponentWalker::skipPrefix()
{
    if (m_at >= m_bytes.size())
        return;
    // The prefix is optional. A first byte that is none belongs to the class name and is left
    // unread.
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
    // The length byte is cut to the bytes left: at offset 7 of 10, a length of 5 becomes 2, and
    // the walk ends at 10, not past it.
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
        // An entry with an empty name closes the list and is not stored.
        if (entry.name.isEmpty())
            return;
        m_component.properties.push_back(entry);
    }
}

StreamPropertyView CheckedComponentWalker::readEntry()
{
    const qsizetype nameLength = std::min<qsizetype>(uint8_t(m_bytes[m_at]), m_bytes.size() - m_at - 1);
    const qsizetype valueStart = m_at + 1 + nameLength;
    // The order of the tests matters: the type byte is read only once valueStart is known to lie
    // inside the bytes. Values of simple size do not use up a noted size, so the map's sizes must
    // follow the same rule to stay in step.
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

// A byte other than zero is left in place, as the child's own reading starts with it. The end of
// the bytes counts as no child.
bool CheckedComponentWalker::childFollows()
{
    if (m_at >= m_bytes.size())
        return false;
    if (m_bytes[m_at] != 0)
        return true;
    ++m_at;
    return false;
}
