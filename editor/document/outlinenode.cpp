// Outline nodes: adding children and walking the outline in order.
#include "outlinenode.h"

TOutlineNode *TOutlineNode::appendChild(TOutlineItem childItem)
{
    auto child = std::make_unique<TOutlineNode>();
    child->item = std::move(childItem);
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

void TOutlineNode::forEachDescendant(const std::function<void(TOutlineNode &, int32_t depth)> &visit)
{
    // An explicit stack: a deep outline from a file must not exhaust the call stack.
    std::vector<std::pair<TOutlineNode *, int32_t>> pending;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        pending.emplace_back(it->get(), 0);
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        visit(*node, depth);
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            pending.emplace_back(it->get(), depth + 1);
    }
}

void TOutlineNode::forEachDescendant(const std::function<void(const TOutlineNode &, int32_t depth)> &visit) const
{
    const_cast<TOutlineNode *>(this)->forEachDescendant([&](TOutlineNode &node, int32_t depth) { visit(node, depth); });
}
