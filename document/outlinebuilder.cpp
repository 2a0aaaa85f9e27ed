// Placing pre-order items by their depths.
#include "outlinebuilder.h"

#include <algorithm>

// Turns a flat run of items into a tree by climbing from the last node placed to the next one's
// parent, so calls must come in pre-order.
TOutlineBuilder::TOutlineBuilder(TOutlineNode &root)
    : m_root(root)
{
}

TOutlineNode *TOutlineBuilder::place(int32_t depth, TOutlineItem item)
{
    TOutlineNode *parent = &m_root;
    int32_t placedDepth = 0;
    if (m_previous) {
        placedDepth = std::clamp(depth, 0, m_previousDepth + 1);
        parent = m_previous;
        // After an item at depth 2, depth 1 climbs two parents, while depth 3 climbs none.
        for (int32_t level = m_previousDepth; level >= placedDepth; --level)
            parent = parent->parent();
    }
    item.Level = placedDepth;
    m_previous = parent->appendChild(std::move(item));
    m_previousDepth = placedDepth;
    return m_previous;
}
