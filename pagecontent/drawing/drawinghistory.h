// DrawingHistory: snapshot undo of one drawing document, restoring the focused block by its name.
#pragma once

#include "pagecontent/drawing/snapshotundo.h"

namespace drawing {

class DrawingContent;

// Undo and redo read a snapshot back into the shared content, so every holder of it (the view, the page object)
// sees the restored drawing. The caller attaches the document again afterwards.
class DrawingHistory
{
public:
    explicit DrawingHistory(DrawingContent &content);

    bool saveUndo(const std::function<void()> &beforeStore = {});
    bool undo();
    bool redo();
    bool canUndo() const { return m_snapshots.canUndo(); }
    bool canRedo() const { return m_snapshots.canRedo(); }
    void clear() { m_snapshots.clear(); }
    const SnapshotUndo &snapshots() const { return m_snapshots; }

private:
    bool restore(std::optional<DrawingSnapshot> snapshot, const QString &focusedName);
    QString focusedBlockName() const;

    DrawingContent &m_content;
    SnapshotUndo m_snapshots;
};

} // namespace drawing
