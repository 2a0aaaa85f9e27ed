// SnapshotUndo: undo and redo as whole snapshots of a document, taken at most once a second.
#pragma once

#include "pagecontent/drawing/drawingsnapshot.h"

#include <functional>
#include <optional>
#include <vector>

namespace drawing {

// A drag sends many before-change notices; the gap folds them into one snapshot. When the undo list already
// holds more than kMaxSnapshots, the whole history is dropped before the next snapshot, which bounds memory.
// Time comes from the process clock, so tests move it by hand. Of each list only the newest entry may be a kept
// document: the one below it is written to its stream when another comes on top.
class SnapshotUndo
{
public:
    static constexpr qint64 kGapMs = 1000;
    static constexpr int kMaxSnapshots = 30;

    // Takes a snapshot unless the last one is less than kGapMs old. beforeStore runs just before the snapshot is
    // stored. True when one was taken.
    bool save(const std::function<DrawingSnapshot()> &snapshot, const std::function<void()> &beforeStore = {});
    // The newest undo snapshot, taken off its list, with current kept for redo; nothing when the list is empty
    // (current is then dropped: check canUndo first where making it costs).
    std::optional<DrawingSnapshot> undo(DrawingSnapshot current);
    std::optional<DrawingSnapshot> redo(DrawingSnapshot current);
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }
    void clear();

private:
    static void push(std::vector<DrawingSnapshot> &list, DrawingSnapshot snapshot);
    static std::optional<DrawingSnapshot> take(std::vector<DrawingSnapshot> &list);

    std::vector<DrawingSnapshot> m_undo;
    std::vector<DrawingSnapshot> m_redo;
    // None before the first snapshot, so the first change is always kept whatever the clock says.
    std::optional<qint64> m_lastSnapshot;
};

} // namespace drawing
