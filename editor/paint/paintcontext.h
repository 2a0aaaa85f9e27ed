// TPaintContext: what the painting commands reach of the window: the current canvas, the prompts, and a few steps.
#pragma once

#include <QString>
#include <functional>

class TEditorPrompts;
class TZarnPaint;
struct TBoardPrompts;
struct TOutlineItem;

struct TPaintContext
{
    TEditorPrompts &prompts;
    TBoardPrompts &formPrompts;
    // The canvas the commands act on, found anew at every call: the window's while a painting or image item
    // shows, or the painting at the note's caret; nullptr for none.
    std::function<TZarnPaint *()> currentDoodle;
    // The window's own canvas.
    TZarnPaint &windowCanvas;
    // The kind of the shown item (3 image, 4 painting, 2 note, ...).
    std::function<int()> shownItemKind;
    // The focused outline item, after the shown item was stored back; nullptr for none.
    std::function<const TOutlineItem *()> storedFocusedItem;
    std::function<void()> markModified;
    // "Resize to Painting" of a canvas inside a note: the note gives the control the canvas's size.
    std::function<void(TZarnPaint &)> fitEmbedded;
    // Where stamps are loaded from while the program runs.
    QString &stampFolder;
    // The painting panel: shown (forced or toggled) and its colour shown again.
    std::function<void(bool force)> showPanel;
    std::function<void()> refreshPanel;
};
