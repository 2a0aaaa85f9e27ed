// Walks the components of a stream that ComponentStream::check has accepted, reading them in place.
#pragma once

#include "platform/streaming/componentstream.h"
#include "platform/streaming/componentstreamscan.h"

#include <QByteArrayView>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <vector>

// Hands each component to a visitor, parents before their children, with its property entries as views of the
// bytes: no value is decoded or copied until the visitor reads it. The bytes start at the top component (after
// the signature); they were checked, so the walk looks for no damage, but it never reads past them either.
class ComponentReadAhead;

class CheckedComponentWalker
{
public:
    // Where a component begins, and how far the map's notes have come there.
    struct Position
    {
        qsizetype offset = 0;
        size_t valueSizes = 0;
        size_t components = 0;
    };
    // Children read apart are read in runs of this many, on as many threads as threadsToUse says.
    static constexpr size_t kChildrenPerRun = 16;
    static size_t threadsToUse();
    // Starts up to count threads running work; fewer when the system will not start more, as the caller's own
    // thread does the work too.
    static std::vector<std::jthread> startHelpers(size_t count, const std::function<void()> &work);
    // Consecutive siblings read apart from the rest of the walk, by a visitor of their own.
    struct Run
    {
        std::unique_ptr<ComponentVisitor> visitor;
        ComponentStreamMap map; // the sizes of their values, when they are not the whole walk's
        std::vector<Position> children;
        size_t whole = 0; // children read whole
        StreamStatus status = streamSuccess();
    };

    // map: what ComponentStreamScan noted of the bytes, or nothing. Values are measured where it holds none, and
    // children are read apart (ComponentVisitor::readsChildrenApart) only with it; with readAhead, those read
    // ahead are taken instead.
    CheckedComponentWalker(
        QByteArrayView component, const ComponentStreamMap *map, ComponentReadAhead *readAhead = nullptr)
        : m_bytes(component)
        , m_map(map)
        , m_readAhead(readAhead)
    {
    }

    StreamStatus walk(ComponentVisitor &visitor);
    // Reads the run's children one after another, up to the first that fails; map: run.map when null.
    static void readRun(QByteArrayView bytes, const ComponentStreamMap *map, Run &run);

private:
    CheckedComponentWalker(QByteArrayView bytes, const ComponentStreamMap *map, Position start);
    Position position() const { return { m_at, m_nextValueSize, m_nextComponent }; }
    void moveTo(Position position);

    bool walkComponent(ComponentVisitor &visitor);
    bool walkChildren(ComponentVisitor &visitor);
    // The positions of the children of the component numbered parent, found through the map without reading
    // them; the walk stands after them then.
    std::vector<Position> skipChildren(size_t parent);
    bool walkChildrenApart(ComponentVisitor &visitor, size_t parent);
    // Hands the runs' children to the visitor in order; false at the first that failed.
    bool takeRuns(ComponentVisitor &visitor, std::span<Run *const> runs);
    void skipPrefix();
    QByteArrayView readShortString();
    void readProperties();
    StreamPropertyView readEntry();
    // Whether a child follows; the zero that ends the children is taken.
    bool childFollows();
    QByteArrayView rest() const { return m_bytes.sliced(m_at); }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    const ComponentStreamMap *m_map;
    ComponentReadAhead *m_readAhead = nullptr;
    size_t m_nextValueSize = 0;
    size_t m_nextComponent = 0;
    // One component's names and entries at a time; reused, as a stream holds a great many components.
    ComponentEntries m_component;
    QString m_error;
};
