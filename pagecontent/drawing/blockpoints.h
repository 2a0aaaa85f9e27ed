// The ordered points of one drawing block; the collection owns them.
#pragma once

#include "pagecontent/drawing/blockpoint.h"

#include <memory>
#include <vector>

namespace drawing {

class BlockPoints
{
public:
    explicit BlockPoints(Block *owner)
        : m_owner(owner)
    {
    }

    Block *owner() const { return m_owner; }
    int count() const { return int(m_points.size()); }
    bool isEmpty() const { return m_points.empty(); }
    BlockPoint *at(int index) const { return m_points.at(size_t(index)).get(); }
    BlockPoint *last() const { return m_points.empty() ? nullptr : m_points.back().get(); }
    BlockPoint *add();
    BlockPoint *addNamedLater(); // see BlockPoint::NameLater
    // Appends a point with the given values (the other values at their defaults).
    BlockPoint *add(const QString &name, PointKind kind, double x, double y, PointAlign align = paScale);
    void clear();
    int indexOf(const BlockPoint *point) const;

    auto begin() const { return m_points.begin(); }
    auto end() const { return m_points.end(); }

private:
    Block *m_owner;
    std::vector<std::unique_ptr<BlockPoint>> m_points;
};

} // namespace drawing
