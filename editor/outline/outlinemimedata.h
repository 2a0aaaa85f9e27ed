// TOutlineMimeData: copied outline nodes as clipboard or drag data, with the outline they came from.
#pragma once

#include <QMimeData>
#include <QPointer>
#include <vector>

class TOutlineNode;

// The bytes (TOutlineClipboard's formats) are all another program sees. Inside the program the data also names
// the outline it came from, so a drop can tell a move inside one tree from a copy between two.
class TOutlineMimeData : public QMimeData
{
    Q_OBJECT

public:
    // The outline (its transfer object) that made the data; null once that window is gone.
    QPointer<QObject> source;
    // For a drag: the nodes it takes along, while the drag lasts. Empty for the clipboard.
    std::vector<TOutlineNode *> draggedNodes;
};
