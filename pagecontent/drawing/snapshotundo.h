// SnapshotUndo: undo and redo as whole snapshots of a document, taken at most once a second.
#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

namespace drawing {

// A drag sends many before-change notices; the gap folds them into one snapshot. When the undo list already
// holds more than kMaxSnapshots, the whole history is dropped before the next snapshot, which bounds memory.
// Time comes from the process clock, so tests move it by hand.
class SnapshotUndo
{
public:
    static constexpr qint64 kGapMs = 1000;
    static constexpr int kMaxSnapshots = 30;

    // Takes a snapshot unless the last one is less than kGapMs old. beforeStore runs just before the snapshot is
    // stored. True when one was taken.
    bool save(const std::function<QByteArray()> &snapshot, const std::function<void()> &beforeStore = {});
    // The newest undo snapshot, taken off its list, with current kept for redo; nothing when the list is empty.
    std::optional<QByteArray> undo(const QByteArray &current);
    std::optional<QByteArray> redo(const QByteArray &current);
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }
    void clear();

private:
    QList<QByteArray> m_undo;
    QList<QByteArray> m_redo;
    // None before the first snapshot, so the first change is always kept whatever the clock says.
    std::optional<qint64> m_lastSnapshot;
};

} // namespace drawing
