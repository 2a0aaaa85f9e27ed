// PaintHistory: snapshot lists with the cap.
#include "painthistory.h"

// Keeps whole-picture copies on two stacks; undo and redo are the same step with the stacks
// swapped.
void PaintHistory::SaveUndo(const QImage &picture)
{
    // With MaxKept at 20 the list can reach 21; the 22nd save drops them all and leaves one
    // snapshot.
    if (int(m_undo.size()) > MaxKept)
        ClearUndo();
    m_undo.push_back(picture.copy());
    m_redo.clear();
}

bool PaintHistory::Undo(QImage &picture)
{
    return step(m_undo, m_redo, picture);
}

bool PaintHistory::Redo(QImage &picture)
{
    return step(m_redo, m_undo, picture);
}

void PaintHistory::ClearUndo()
{
    m_undo.clear();
    m_redo.clear();
}

bool PaintHistory::step(std::vector<QImage> &from, std::vector<QImage> &to, QImage &picture)
{
    if (from.empty())
        return false;
    to.push_back(picture.copy());
    picture = std::move(from.back());
    from.pop_back();
    return true;
}
