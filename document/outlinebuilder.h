// TOutlineBuilder: places items read in pre-order, each with its depth, into an outline.
#pragma once

#include "document/outlinenode.h"

// The first item goes to the top level; an item one level deeper than the one before becomes its child; an item
// at the same or a smaller depth becomes a sibling of the nearest node above at that depth. An item more than one
// level deeper is taken as a child of the item before, and a negative depth as the top level, so every record
// read becomes a node and none overwrites another.
class TOutlineBuilder
{
public:
    explicit TOutlineBuilder(TOutlineNode &root);

    // Adds the item and sets its Level to the depth it was placed at.
    TOutlineNode *place(int32_t depth, TOutlineItem item);

private:
    TOutlineNode &m_root;
    TOutlineNode *m_previous = nullptr;
    int32_t m_previousDepth = 0;
};
