// Outline nodes: adding children and walking the outline in order.
#include "outlinenode.h"

#include <algorithm>

// Keeps both directions of the tree in step: a node owns its children, each child points back to
// its parent, and adding or taking a child updates both. Nodes live on the heap, so their
// addresses survive changes to the child lists; rows do not, and are searched for when asked.
TOutlineNode *TOutlineNode::appendChild(TOutlineItem childItem)
{
    auto child = std::make_unique<TOutlineNode>();
    child->item = std::move(childItem);
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

TOutlineNode *TOutlineNode::insertChild(size_t index, std::unique_ptr<TOutlineNode> child)
{
    child->m_parent = this;
    // An index past the end appends.
    const auto place = m_children.begin() + std::ptrdiff_t(std::min(index, m_children.size()));
    return m_children.insert(place, std::move(child))->get();
}

std::unique_ptr<TOutlineNode> TOutlineNode::takeChild(size_t index)
{
    // at() throws on a bad index before anything has changed.
    std::unique_ptr<TOutlineNode> child = std::move(m_children.at(index));
    m_children.erase(m_children.begin() + std::ptrdiff_t(index));
    child->m_parent = nullptr;
    return child;
}

size_t TOutlineNode::row() const
{
    if (!m_parent)
        return 0;
    const auto &siblings = m_parent->m_children;
    const auto found
        = std::find_if(siblings.begin(), siblings.end(), [this](const auto &sibling) { return sibling.get() == this; });
    return size_t(found - siblings.begin());
}

bool TOutlineNode::isInside(const TOutlineNode *ancestor) const
{
    // Starts at the node itself, so a node counts as inside itself; a null ancestor gives false.
    for (const TOutlineNode *node = this; node; node = node->m_parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}

void TOutlineNode::sortChildren(const std::function<bool(const TOutlineNode &, const TOutlineNode &)> &less)
{
    // Stable, so children that compare equal keep their order. Deeper levels are not sorted.
    std::stable_sort(m_children.begin(), m_children.end(),
        [&less](
            const std::unique_ptr<TOutlineNode> &a, const std::unique_ptr<TOutlineNode> &b) { return less(*a, *b); });
}

void TOutlineNode::forEachDescendant(const std::function<void(TOutlineNode &, int32_t depth)> &visit)
{
    // An explicit stack: a deep outline from a file must not exhaust the call stack.
    std::vector<std::pair<TOutlineNode *, int32_t>> pending;
    // Pushed in reverse because the stack gives back the last one first: children A, B, C are
    // visited as A, B, C.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        pending.emplace_back(it->get(), 0);
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        visit(*node, depth);
        // Read after the visit, so children that visit adds to this node are walked too. It must
        // not delete this node or one still waiting on the stack.
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            pending.emplace_back(it->get(), depth + 1);
    }
}

void TOutlineNode::forEachDescendant(const std::function<void(const TOutlineNode &, int32_t depth)> &visit) const
{
    // The cast only shares the walk above; visit still gets each node as const.
    const_cast<TOutlineNode *>(this)->forEachDescendant([&](TOutlineNode &node, int32_t depth) { visit(node, depth); });
}
