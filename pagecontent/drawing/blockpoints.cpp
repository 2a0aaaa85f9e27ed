// The ordered points of one drawing block.
#include "blockpoints.h"

namespace drawing {

BlockPoint *BlockPoints::add()
{
    m_points.push_back(std::make_unique<BlockPoint>(m_owner));
    return m_points.back().get();
}

BlockPoint *BlockPoints::addNamedLater()
{
    m_points.push_back(std::make_unique<BlockPoint>(m_owner, BlockPoint::NameLater {}));
    return m_points.back().get();
}

BlockPoint *BlockPoints::add(const QString &name, PointKind kind, double x, double y, PointAlign align)
{
    BlockPoint *point = add();
    if (!name.isEmpty())
        point->name = name;
    point->kind = kind;
    point->x = x;
    point->y = y;
    point->align = align;
    return point;
}

void BlockPoints::clear()
{
    // Points refer to each other as centre points; drop the references before any point goes.
    for (const auto &point : m_points)
        point->centerPoint = nullptr;
    m_points.clear();
}

int BlockPoints::indexOf(const BlockPoint *point) const
{
    for (size_t index = 0; index < m_points.size(); ++index) {
        if (m_points[index].get() == point)
            return int(index);
    }
    return -1;
}

} // namespace drawing
