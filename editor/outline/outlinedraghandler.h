// TOutlineDragHandler: what the outline tree asks when its nodes are dragged and when something is dropped on it.
#pragma once

#include <Qt>

class QMimeData;
class TOutlineNode;

// Where dropped nodes go relative to the node under the pointer.
enum class TAttachMode { NoWhere, InsertBefore, AddChildLast, InsertAfter };

class TOutlineDragHandler
{
public:
    virtual ~TOutlineDragHandler() = default;

    // The data of the nodes a drag takes along (the selected ones); nullptr when there are none.
    virtual QMimeData *dragData() = 0;
    // vstDragOver: whether the data may be dropped on target.
    virtual bool acceptsDrop(const QMimeData *data, const TOutlineNode *target) const = 0;
    // vstDragDrop: the drop is done; returns the effect it had.
    virtual Qt::DropAction drop(const QMimeData *data, TOutlineNode *target, TAttachMode attachMode,
        Qt::KeyboardModifiers modifiers, Qt::DropActions offered)
        = 0;
};
