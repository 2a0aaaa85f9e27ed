// TBoardContext: what the board commands reach of the window: the board, the prompts and a few of its steps.
#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

class MindscapeModel;
class TEditorPrompts;
struct TBoardPrompts;
struct TOutlineItem;

struct TBoardContext
{
    TEditorPrompts &prompts;
    TBoardPrompts &boardPrompts;
    // The window's board and whether its background changed since the notebook was shown.
    MindscapeModel &board;
    bool &pictureChanged;
    // "LastOpenPicturePath": where the picture dialog starts and what it remembers.
    QString &lastPicturePath;
    // Repaints the board, recomputes its extent and sets its bars.
    std::function<void()> updateView;
    // Moves the board's bars to a scroll offset (already clamped to the board).
    std::function<void(QPoint)> scrollTo;
    std::function<void()> markModified;
    // The item of a card id; nullptr when no item has it.
    std::function<TOutlineItem *(int32_t id)> findItem;
    // Makes the item with that id the focused and only selected outline item, which shows it.
    std::function<void(int32_t id)> goToItem;
    // Keyboard focus: to the outline; to the note editor (false when it could not take it); to the board.
    std::function<void()> focusOutline;
    std::function<bool()> focusNote;
    std::function<void()> focusBoard;
    // A random whole number from 0 to bound - 1 (bound > 0).
    std::function<int(int bound)> random;
};
