// DrawingHistory: snapshots of the document stream and the focus carried across a restore.
#include "drawinghistory.h"

#include "pagecontent/drawing/block.h"
#include "pagecontent/drawing/drawingcontent.h"
#include "pagecontent/drawing/root.h"

namespace drawing {

DrawingHistory::DrawingHistory(DrawingContent &content)
    : m_content(content)
{
}

bool DrawingHistory::saveUndo(const std::function<void()> &beforeStore)
{
    return m_snapshots.save(
        [this] { return DrawingSnapshot(m_content.document().writeDocumentStream()); }, beforeStore);
}

bool DrawingHistory::undo()
{
    if (!canUndo())
        return false;
    const QString focused = focusedBlockName();
    return restore(m_snapshots.undo(DrawingSnapshot(m_content.document().takeContent())), focused);
}

bool DrawingHistory::redo()
{
    if (!canRedo())
        return false;
    const QString focused = focusedBlockName();
    return restore(m_snapshots.redo(DrawingSnapshot(m_content.document().takeContent())), focused);
}

QString DrawingHistory::focusedBlockName() const
{
    Root *root = m_content.document().root();
    Block *focused = root ? root->focusedBlock() : nullptr;
    return focused && focused != root ? focused->blockName() : QString();
}

bool DrawingHistory::restore(std::optional<DrawingSnapshot> snapshot, const QString &focusedName)
{
    if (!snapshot)
        return false;
    // A snapshot is our own stream of this very document; should it ever not read, what was read is kept.
    m_content.document().loadFromStream(snapshot->stream());
    if (Root *root = m_content.document().root(); root && !focusedName.isEmpty()) {
        if (Block *block = root->findBlock(focusedName); block && block != root)
            block->setState(block->state() | Block::kFocused);
    }
    return true;
}

} // namespace drawing
