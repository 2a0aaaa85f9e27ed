// Outline navigation: expanding and collapsing branches, and the go-to commands.
#include "editor/outline/outlinenavigation.h"

#include "editor/outline/outlinecontext.h"

#include <algorithm>

// Carries out the outline's expand, collapse and go-to commands on the tree view. The expand and
// collapse commands choose a starting node and hand it to setExpandedBelow, which changes the tree
// and the model's expanded record together. The go-to commands look for a target from the focused
// node, upwards through its parents or along a flat list of the outline, and pass it to jumpTo.
// When nothing suitable is found, the focus stays where it is.
TOutlineNavigation::TOutlineNavigation(const TOutlineContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

// Node by node, so that every node's record takes its new state.
void TOutlineNavigation::setExpandedBelow(TOutlineNode &parent, bool expanded)
{
    std::vector<TOutlineNode *> nodes;
    // The root has no row of its own to expand, so only its descendants are collected.
    if (&parent != &m_context.document().root())
        nodes.push_back(&parent);
    parent.forEachDescendant([&](TOutlineNode &node, int32_t) { nodes.push_back(&node); });
    // Collapsing goes from the bottom up, so that no collapse hides a node still to be collapsed.
    if (!expanded)
        std::reverse(nodes.begin(), nodes.end());
    for (TOutlineNode *node : nodes) {
        if (node->children().empty())
            continue;
        const QModelIndex index = m_context.model().indexOf(node);
        if (expanded)
            m_context.tree.expand(index);
        else
            m_context.tree.collapse(index);
        // The tree does not report nodes whose layout is still pending.
        m_context.model().setExpanded(index, expanded);
    }
}

void TOutlineNavigation::qbaExpandAllExecute()
{
    setExpandedBelow(m_context.document().root(), true);
}

void TOutlineNavigation::qbaCollapseAllExecute()
{
    setExpandedBelow(m_context.document().root(), false);
}

void TOutlineNavigation::qbaExpandBranchExecute()
{
    if (TOutlineNode *focused = m_context.focusedNode())
        setExpandedBelow(*focused, true);
}

void TOutlineNavigation::qbaCollapseBranchExecute()
{
    TOutlineNode *focused = m_context.focusedNode();
    if (!focused)
        return;
    // A node without children has nothing to collapse, so its parent is used. For a top-level node
    // that parent is the root, which setExpandedBelow accepts.
    setExpandedBelow(focused->children().empty() ? *focused->parent() : *focused, false);
}

void TOutlineNavigation::jumpTo(TOutlineNode *node)
{
    if (node)
        m_context.tree.focusNode(node);
}

void TOutlineNavigation::qbaGoToNoteBookExecute()
{
    TOutlineNode *focused = m_context.focusedNode();
    const TOutlineNode *root = &m_context.document().root();
    // Parents that are not notebooks are passed over, and the climb ends at the root, which is no
    // jump target.
    for (TOutlineNode *above = focused ? focused->parent() : nullptr; above && above != root; above = above->parent()) {
        if (above->item.Kind == ItemKind::Notebook) {
            jumpTo(above);
            return;
        }
    }
}

void TOutlineNavigation::qbaGoToParentExecute()
{
    TOutlineNode *focused = m_context.focusedNode();
    if (focused && focused->parent() != &m_context.document().root())
        jumpTo(focused->parent());
}

void TOutlineNavigation::goToNote(bool forward)
{
    std::vector<TOutlineNode *> nodes;
    m_context.document().root().forEachDescendant([&](TOutlineNode &node, int32_t) { nodes.push_back(&node); });
    if (!forward)
        std::reverse(nodes.begin(), nodes.end());
    const TOutlineNode *focused = m_context.focusedNode();
    auto from = std::find(nodes.begin(), nodes.end(), focused);
    // Without a focused node the search begins at the first entry, which is the outline's last
    // node when going backwards. Otherwise the focused node itself is skipped: in A, B, C with B
    // focused, forward starts at C and backward at A. There is no wrapping round.
    from = from == nodes.end() ? nodes.begin() : from + 1;
    const auto note
        = std::find_if(from, nodes.end(), [](const TOutlineNode *node) { return node->item.Kind == ItemKind::Note; });
    if (note != nodes.end())
        jumpTo(*note);
}

void TOutlineNavigation::qbaGoToNextNoteExecute()
{
    goToNote(true);
}

void TOutlineNavigation::qbaGoToPrevNoteExecute()
{
    goToNote(false);
}
