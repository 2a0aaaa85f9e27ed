// The ordered points of one drawing block, kept in slabs.
#include "blockpoints.h"

#include "platform/memory/prefetch.h"

#include <algorithm>
#include <new>

namespace drawing {

namespace {
// Most blocks have between 13 and 20 points (and their inner text blocks 13): a first slab holds them all, and
// every later slab is as big as all before it.
constexpr int kFirstSlabPlaces = 20;
// What comes before a text's characters: its share count among them.
constexpr qsizetype kNameHeaderSize = sizeof(QArrayData) / sizeof(QChar);
} // namespace

// A slab's header; its points follow it.
struct alignas(BlockPoint) BlockPoints::Slab
{
    Slab *previous;
    int places;

    BlockPoint *place(int index) { return reinterpret_cast<BlockPoint *>(this + 1) + index; }
};

BlockPoints::~BlockPoints()
{
    clear();
}

void *BlockPoints::placeForPoint()
{
    if (m_placesLeft == 0) {
        const int places = std::max(kFirstSlabPlaces, count());
        void *memory = ::operator new(sizeof(Slab) + sizeof(BlockPoint) * size_t(places));
        m_lastSlab = new (memory) Slab { m_lastSlab, places };
        m_placesLeft = places;
        m_points.reserve(m_points.size() + size_t(places));
    }
    return m_lastSlab->place(m_lastSlab->places - m_placesLeft--);
}

BlockPoint *BlockPoints::add()
{
    m_points.push_back(new (placeForPoint()) BlockPoint(m_owner));
    return m_points.back();
}

BlockPoint *BlockPoints::addNamedLater()
{
    m_points.push_back(new (placeForPoint()) BlockPoint(m_owner, BlockPoint::NameLater {}));
    return m_points.back();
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
    // Points refer to each other as centre points; drop the references before any point goes. Their names lie
    // elsewhere on the heap: they are fetched meanwhile, as a big drawing's are long out of the cache.
    for (BlockPoint *point : m_points) {
        point->centerPoint = nullptr;
        __builtin_prefetch(point->name.constData() - kNameHeaderSize);
    }
    for (BlockPoint *point : m_points)
        point->~BlockPoint();
    m_points.clear();
    freeSlabs();
}

void BlockPoints::freeSlabs()
{
    while (m_lastSlab) {
        Slab *previous = m_lastSlab->previous;
        ::operator delete(m_lastSlab);
        m_lastSlab = previous;
    }
    m_placesLeft = 0;
}

void BlockPoints::prefetch() const
{
    if (m_lastSlab)
        prefetchBytes(m_lastSlab, sizeof(Slab) + sizeof(BlockPoint) * size_t(m_lastSlab->places - m_placesLeft));
}

int BlockPoints::indexOf(const BlockPoint *point) const
{
    const auto found = std::find(m_points.begin(), m_points.end(), point);
    return found == m_points.end() ? -1 : int(found - m_points.begin());
}

} // namespace drawing
