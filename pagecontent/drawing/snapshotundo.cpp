// SnapshotUndo: the two snapshot lists and the gap between snapshots.
#include "snapshotundo.h"

#include "platform/clock/clock.h"

namespace drawing {

// Keeps history as two stacks with the newest entry at the back. save feeds the undo list and
// empties the redo list, while undo and redo take one entry off their own list and put the
// caller's current state on the other.
bool SnapshotUndo::save(const std::function<DrawingSnapshot()> &snapshot, const std::function<void()> &beforeStore)
{
    const qint64 now = Clock::current().tickCount();
    if (m_lastSnapshot && now - *m_lastSnapshot < kGapMs)
        return false;
    // Set before beforeStore runs, so a save called from inside it falls within the gap.
    m_lastSnapshot = now;
    if (beforeStore)
        beforeStore();
    // Tested before the push: the list can reach 31 entries, and the next snapshot starts over
    // with one.
    if (m_undo.size() > kMaxSnapshots)
        clear();
    push(m_undo, snapshot());
    m_redo.clear();
    return true;
}

std::optional<DrawingSnapshot> SnapshotUndo::undo(DrawingSnapshot current)
{
    if (m_undo.empty())
        return std::nullopt;
    push(m_redo, std::move(current));
    return take(m_undo);
}

std::optional<DrawingSnapshot> SnapshotUndo::redo(DrawingSnapshot current)
{
    if (m_redo.empty())
        return std::nullopt;
    push(m_undo, std::move(current));
    return take(m_redo);
}

void SnapshotUndo::push(std::vector<DrawingSnapshot> &list, DrawingSnapshot snapshot)
{
    if (!list.empty())
        list.back().compact();
    list.push_back(std::move(snapshot));
}

std::optional<DrawingSnapshot> SnapshotUndo::take(std::vector<DrawingSnapshot> &list)
{
    std::optional<DrawingSnapshot> newest(std::move(list.back()));
    list.pop_back();
    return newest;
}

void SnapshotUndo::clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace drawing
