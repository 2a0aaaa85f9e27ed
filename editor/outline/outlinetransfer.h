// TOutlineTransfer: copying, pasting and duplicating outline items, and dragging and dropping them.
#pragma once

#include "document/flagmarker.h"
#include "editor/outline/outlinedraghandler.h"

#include <QObject>
#include <vector>

struct TOutlineContext;
class TOutlineEditing;
class TOutlineMimeData;
class TOutlineNode;
struct TOutlineItem;

class TOutlineTransfer : public QObject, public TOutlineDragHandler
{
    Q_OBJECT

public:
    TOutlineTransfer(const TOutlineContext &context, TOutlineEditing &editing, QObject *parent = nullptr);

    // "Copy": the selected nodes with their subtrees go to the clipboard (nothing while a name is edited).
    void qbaCopyOutlineItemExecute();
    // "Paste": the clipboard's nodes go after the focused node as copies.
    void qbaPasteOutlineItemExecute();
    // "Duplicate Outline Document": copy, then paste.
    void qbaDuplicateExecute();

    // The nodes' data as the clipboard and drags carry it; the caller owns it.
    TOutlineMimeData *mimeDataOf(const std::vector<TOutlineNode *> &nodes) const;
    // The data's nodes as copies (vstLoadNode) placed by the attach mode at target; the new nodes.
    std::vector<TOutlineNode *> insertCopies(const QMimeData *data, TOutlineNode *target, TAttachMode attachMode);

    // The effect of a drop: from a tree, by the modifier keys; from anywhere else, copy when offered.
    static Qt::DropAction dropEffect(
        bool fromTree, bool fromThisTree, Qt::KeyboardModifiers modifiers, Qt::DropActions offered);

    QMimeData *dragData() override;
    bool acceptsDrop(const QMimeData *data, const TOutlineNode *target) const override;
    Qt::DropAction drop(const QMimeData *data, TOutlineNode *target, TAttachMode attachMode,
        Qt::KeyboardModifiers modifiers, Qt::DropActions offered) override;

private:
    std::vector<TOutlineNode *> selectedTopmostNodes() const;
    void vstLoadNode(TOutlineItem &item, const std::vector<TvFlags> &markers);
    int32_t flagIdInDocument(int32_t flagId, const std::vector<TvFlags> &markers);
    void moveNodes(const std::vector<TOutlineNode *> &nodes, TOutlineNode *target, TAttachMode attachMode);
    // Nodes taken by a drag that moved them into another outline.
    void removeMovedNodes(const std::vector<TOutlineNode *> &nodes);

    const TOutlineContext &m_context;
    TOutlineEditing &m_editing;
};
