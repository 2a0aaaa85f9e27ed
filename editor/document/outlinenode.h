// TOutlineNode: one node of a document's outline, owning its item record and its child nodes.
#pragma once

#include "editor/document/outlineitem.h"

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
    void clearChildren() { m_children.clear(); }

    // Visits every node below this one, parents before their children, with its depth (0 = a child of this).
    void forEachDescendant(const std::function<void(TOutlineNode &, int32_t depth)> &visit);
    void forEachDescendant(const std::function<void(const TOutlineNode &, int32_t depth)> &visit) const;

private:
    TOutlineNode *m_parent = nullptr;
    std::vector<std::unique_ptr<TOutlineNode>> m_children;
};
