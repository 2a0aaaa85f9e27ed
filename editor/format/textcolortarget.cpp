// ApplyTextColor: where a text colour goes.
#include "editor/format/textcolortarget.h"

// Remembers the colour, then walks a chain of focus checks that ends at the first match. A shown
// painting is coloured before the chain, so no early return can skip it.
void ApplyTextColor(TColor color, qint32 &lastItemsTextColor, TTextColorTarget &target)
{
    lastItemsTextColor = qint32(color);
    if (target.paintingShown())
        target.setPaintColor(colorToRgb(color));
    if (target.outlineHasFocus()) {
        if (target.outlineHasSelection())
            target.colorSelectedItemNames(color);
        // Returns even without a selection, so a focused outline never lets the colour reach the
        // targets below.
        return;
    }
    if (target.boardHasFocus() && target.boardHasSelectedCells()) {
        target.colorSelectedCardTitles(color);
        return;
    }
    if (!target.richEditorActive()) {
        if (target.drawingTextShapeFocused())
            target.colorFocusedShapeText(colorToRgb(color));
        else if (target.paintingAvailable() && !target.paintingShown())
            target.setPaintColor(colorToRgb(color));
        return;
    }
    if (target.noteEditorHasFocus())
        target.applyNoteFontColor(color);
}
