// A quick pass over a component stream that tells whether it is whole, without saying what is wrong.
#pragma once

#include "platform/streaming/streamvalueview.h"

#include <QByteArrayView>
#include <cstdint>
#include <span>
#include <vector>

// What a scan notes of a whole stream, for a walk over the same bytes that follows it.
struct ComponentStreamMap
{
    // Where a component ends, and how far the notes had come there.
    struct ComponentEnd
    {
        qsizetype offset = 0; // of the byte after the zero that ends the component's children
        size_t valueSizes = 0; // noted before that byte
        size_t components = 0; // begun before that byte
        size_t children = 0;
    };
    // The byte sizes of the values of components' properties that have no simple size
    // (StreamValueView::hasSimpleSize), in stream order: a walk need not measure them a second time.
    std::vector<qsizetype> valueSizes;
    // Every component's end, in the order the components begin: a walk can step over a component whole.
    std::vector<ComponentEnd> componentEnds;
};

// Told by a scan with a map of each grandchild of the top component as soon as it has passed it whole: where it
// starts, and the sizes the map noted of its values.
class GrandchildListener
{
public:
    virtual ~GrandchildListener() = default;
    virtual void grandchildScanned(size_t parent, qsizetype start, std::span<const qsizetype> valueSizes) = 0;
};

// Follows the layout of ComponentStream (componentstream.h) with the same limits: lengths within the bytes, known
// value types, integer order values and child positions, at most ComponentStream::maximumNesting levels. It
// accepts nothing the full parser refuses, and it is several times faster, as it keeps and decodes nothing. On a
// refusal the full parser reads the bytes again to find and word the fault.
class ComponentStreamScan
{
public:
    // Whether the bytes start with one whole component (the signature already taken). With a map, what a walk
    // can use is noted in it; offsets count from the start of the bytes.
    static bool acceptsComponent(
        QByteArrayView bytes, ComponentStreamMap *map = nullptr, GrandchildListener *listener = nullptr);

private:
    ComponentStreamScan(QByteArrayView bytes, ComponentStreamMap *map, GrandchildListener *listener);

    // parent: the number of the parent component in the map.
    bool component(int depth, size_t parent);
    bool prefix();
    bool shortString();
    // A property name or a set member: an empty one ends the entries.
    enum class EntryName { Follows, Ended, Damaged };
    // The scan's steps for every property: kept in line, as a big stream holds millions of properties.
    EntryName nextEntryName()
    {
        if (m_at == m_end)
            return EntryName::Damaged;
        const uint8_t length = *m_at;
        if (!skip(1 + qsizetype(length)))
            return EntryName::Damaged;
        return length == 0 ? EntryName::Ended : EntryName::Follows;
    }
    // A component's property entries note the sizes of their values; a collection item's do not.
    bool properties(int depth, bool ofComponent);
    // A number, a flag or a short text, taken at once; false for other values (nothing taken).
    bool simpleValue()
    {
        const qsizetype size = StreamValueView::simpleSize(m_at, left());
        if (size < 0)
            return false;
        m_at += size;
        return true;
    }
    bool value(int depth);
    bool integerValue();
    bool variableValue(uint8_t type, int depth);
    bool counted(qsizetype unitSize);
    bool set();
    bool list(int depth);
    bool collection(int depth);
    // Whether another entry follows; the zero that ends the entries is taken. False at the end of the bytes too,
    // which is then noted as damage.
    bool entryFollows();
    bool skip(qsizetype count)
    {
        if (count < 0 || count > left())
            return false;
        m_at += count;
        return true;
    }
    qsizetype left() const { return m_end - m_at; }

    const uint8_t *m_begin;
    const uint8_t *m_at;
    const uint8_t *m_end;
    ComponentStreamMap *m_map;
    GrandchildListener *m_listener;
    bool m_damaged = false;
};
