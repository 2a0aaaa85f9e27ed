// TBackColorTarget and ApplyBackColor: where a background colour from the colour bar goes.
#pragma once

#include "platform/graphics/color.h"

// What has the focus, as the window sees it; each colouring marks the document modified and repaints.
class TBackColorTarget
{
public:
    virtual ~TBackColorTarget() = default;

    virtual bool outlineHasFocus() const = 0;
    // A focused node and one or more selected nodes.
    virtual bool outlineHasSelection() const = 0;
    virtual void colorSelectedItems(TColor color) = 0;
    virtual bool boardHasFocus() const = 0;
    virtual bool boardHasSelectedCells() const = 0;
    virtual void colorSelectedCells(TColor color) = 0;
    // `TMainEditor.ActiveRichEditor` is set.
    virtual bool richEditorActive() const = 0;
    // The current drawing editor's focused shape has a text part.
    virtual bool drawingTextShapeFocused() const = 0;
    virtual void fillFocusedShape(TColor color) = 0;
    // The note editor or an editor nested in it has the focus.
    virtual bool noteEditorHasFocus() const = 0;
    virtual void applyNoteFontBackColor(TColor color) = 0;
};

// The colour is remembered as "LastItemsTextBackColor", then given to the first target that takes it: the
// outline's selected items, the board's selected cells, the focused drawing shape with text (only while no rich
// text editor is active), the note's text. A focused target with nothing selected takes nothing.
void ApplyBackColor(TColor color, qint32 &lastItemsTextBackColor, TBackColorTarget &target);
