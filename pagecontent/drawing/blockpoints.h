// The ordered points of one drawing block; the collection owns them.
#pragma once

#include "pagecontent/drawing/blockpoint.h"

#include <vector>

namespace drawing {

// A block's points are made a slab of several at a time and stay where they are made until the collection is
// cleared: points refer to each other by address, and a big drawing holds hundreds of thousands of them, which
// one allocation each would make slow to read and to free.
class BlockPoints
{
public:
    explicit BlockPoints(Block *owner)
        : m_owner(owner)
    {
    }
    ~BlockPoints();
    BlockPoints(const BlockPoints &) = delete;
    BlockPoints &operator=(const BlockPoints &) = delete;

    Block *owner() const { return m_owner; }
    int count() const { return int(m_points.size()); }
    bool isEmpty() const { return m_points.empty(); }
    BlockPoint *at(int index) const { return m_points.at(size_t(index)); }
    BlockPoint *last() const { return m_points.empty() ? nullptr : m_points.back(); }
    BlockPoint *add();
    BlockPoint *addNamedLater(); // see BlockPoint::NameLater
    // Appends a point with the given values (the other values at their defaults).
    BlockPoint *add(const QString &name, PointKind kind, double x, double y, PointAlign align = paScale);
    void clear();
    // Asks for the points' memory ahead of a walk over them.
    void prefetch() const;
    int indexOf(const BlockPoint *point) const;

    auto begin() const { return m_points.begin(); }
    auto end() const { return m_points.end(); }

private:
    struct Slab;
    // Room for one more point, in the last slab or a new one.
    void *placeForPoint();
    void freeSlabs();

    Block *m_owner;
    std::vector<BlockPoint *> m_points;
    Slab *m_lastSlab = nullptr;
    int m_placesLeft = 0; // in the last slab
};

} // namespace drawing
