// PaintHistory: the paint canvas's undo and redo lists of whole-picture snapshots.
#pragma once

#include <QImage>
#include <vector>

// Snapshots are whole pictures. Saving one when the undo list already holds more than MaxKept empties both lists
// first, so the history never holds more than MaxKept + 1 snapshots.
class PaintHistory
{
public:
    static constexpr int MaxKept = 20;

    // Keeps the picture as it is before a change; the redo list is emptied.
    void SaveUndo(const QImage &picture);
    // Steps back: the current picture goes to the redo list and the newest undo snapshot replaces it. False (and
    // nothing changed) when there is nothing to undo.
    bool Undo(QImage &picture);
    bool Redo(QImage &picture);
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void ClearUndo();

    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }

private:
    static bool step(std::vector<QImage> &from, std::vector<QImage> &to, QImage &picture);

    std::vector<QImage> m_undo;
    std::vector<QImage> m_redo;
};
