// TOutlineNavigation: expanding and collapsing the outline, and jumping to related items.
#pragma once

#include <QObject>

struct TOutlineContext;
class TOutlineNode;

class TOutlineNavigation : public QObject
{
    Q_OBJECT

public:
    explicit TOutlineNavigation(const TOutlineContext &context, QObject *parent = nullptr);

    void qbaExpandAllExecute();
    void qbaCollapseAllExecute();
    // The focused node and every node below it.
    void qbaExpandBranchExecute();
    // The focused node and every node below it; for a node without children, its parent's subtree (the whole
    // outline for a top-level one).
    void qbaCollapseBranchExecute();

    // The nearest notebook above the focused node.
    void qbaGoToNoteBookExecute();
    // The focused node's parent, when it is an item.
    void qbaGoToParentExecute();
    // The first note after (before) the focused node in outline order, inside collapsed notebooks too.
    void qbaGoToNextNoteExecute();
    void qbaGoToPrevNoteExecute();

private:
    // Every node with children from parent down (parent itself too unless it is the invisible root).
    void setExpandedBelow(TOutlineNode &parent, bool expanded);
    void jumpTo(TOutlineNode *node);
    void goToNote(bool forward);

    const TOutlineContext &m_context;
};
