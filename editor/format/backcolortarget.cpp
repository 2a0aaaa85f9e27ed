// ApplyBackColor: where a background colour from the colour bar goes.
#include "editor/format/backcolortarget.h"

// Remembers the colour in every case, then gives it to the first match: outline, board with
// selected cells, text shape while no rich editor is active, note editor.
void ApplyBackColor(TColor color, qint32 &lastItemsTextBackColor, TBackColorTarget &target)
{
    lastItemsTextBackColor = color;
    if (target.outlineHasFocus()) {
        if (target.outlineHasSelection())
            target.colorSelectedItems(color);
        // A focused outline ends the search even without a selection; a focused board without
        // selected cells does not.
        return;
    }
    if (target.boardHasFocus() && target.boardHasSelectedCells()) {
        target.colorSelectedCells(colorToRgb(color));
        return;
    }
    if (!target.richEditorActive()) {
        if (target.drawingTextShapeFocused())
            target.fillFocusedShape(colorToRgb(color));
        return;
    }
    if (target.noteEditorHasFocus())
        target.applyNoteFontBackColor(color);
}
