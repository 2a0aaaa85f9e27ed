// SnapshotUndo: the two snapshot lists and the gap between snapshots.
#include "snapshotundo.h"

#include "platform/clock/clock.h"

namespace drawing {

bool SnapshotUndo::save(const std::function<QByteArray()> &snapshot, const std::function<void()> &beforeStore)
{
    const qint64 now = Clock::current().tickCount();
    if (m_lastSnapshot && now - *m_lastSnapshot < kGapMs)
        return false;
    m_lastSnapshot = now;
    if (beforeStore)
        beforeStore();
    if (m_undo.size() > kMaxSnapshots)
        clear();
    m_undo.append(snapshot());
    m_redo.clear();
    return true;
}

std::optional<QByteArray> SnapshotUndo::undo(const QByteArray &current)
{
    if (m_undo.isEmpty())
        return std::nullopt;
    m_redo.append(current);
    return m_undo.takeLast();
}

std::optional<QByteArray> SnapshotUndo::redo(const QByteArray &current)
{
    if (m_redo.isEmpty())
        return std::nullopt;
    m_undo.append(current);
    return m_redo.takeLast();
}

void SnapshotUndo::clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace drawing
