// TOutlineNode: one node of a document's outline, owning its item record and its child nodes.
#pragma once

#include "document/outlineitem.h"

#include <functional>
#include <memory>
#include <vector>

class TOutlineNode
{
public:
    TOutlineNode() = default;
    TOutlineNode(const TOutlineNode &) = delete;
    TOutlineNode &operator=(const TOutlineNode &) = delete;

    TOutlineItem item;

    TOutlineNode *parent() const { return m_parent; }
    const std::vector<std::unique_ptr<TOutlineNode>> &children() const { return m_children; }
    TOutlineNode *appendChild(TOutlineItem childItem);
    // Puts child (with its subtree) at index among the children; an index past the end appends it.
    TOutlineNode *insertChild(size_t index, std::unique_ptr<TOutlineNode> child);
    // Takes the child at index out of the outline, with its subtree.
    std::unique_ptr<TOutlineNode> takeChild(size_t index);
    void clearChildren() { m_children.clear(); }
    // The place of this node among its parent's children (0 without a parent).
    size_t row() const;
    // This node is ancestor or lies somewhere below it.
    bool isInside(const TOutlineNode *ancestor) const;
    // Reorders the children so that none comes after one it is less than; equal children keep their order.
    void sortChildren(const std::function<bool(const TOutlineNode &, const TOutlineNode &)> &less);

    // Visits every node below this one, parents before their children, with its depth (0 = a child of this).
    void forEachDescendant(const std::function<void(TOutlineNode &, int32_t depth)> &visit);
    void forEachDescendant(const std::function<void(const TOutlineNode &, int32_t depth)> &visit) const;

private:
    TOutlineNode *m_parent = nullptr;
    std::vector<std::unique_ptr<TOutlineNode>> m_children;
};
