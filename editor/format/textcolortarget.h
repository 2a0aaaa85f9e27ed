// TTextColorTarget and ApplyTextColor: where a text colour from the colour bar or the font toolbar goes.
#pragma once

#include "platform/graphics/color.h"

// What has the focus, as the window sees it; each colouring marks the document modified and repaints.
class TTextColorTarget
{
public:
    virtual ~TTextColorTarget() = default;

    virtual bool outlineHasFocus() const = 0;
    // A focused node and one or more selected nodes.
    virtual bool outlineHasSelection() const = 0;
    virtual void colorSelectedItemNames(TColor color) = 0;
    virtual bool boardHasFocus() const = 0;
    virtual bool boardHasSelectedCells() const = 0;
    virtual void colorSelectedCardTitles(TColor color) = 0;
    // `TMainEditor.ActiveRichEditor` is set.
    virtual bool richEditorActive() const = 0;
    // The current drawing editor's focused shape has a text part.
    virtual bool drawingTextShapeFocused() const = 0;
    virtual void colorFocusedShapeText(TColor color) = 0;
    // A painting's canvas takes the colour as its paint colour: the painting at hand when no other target has the
    // keys, and a painting item shown in the page in any case.
    virtual bool paintingAvailable() const { return false; }
    virtual bool paintingShown() const { return false; }
    virtual void setPaintColor(TColor) { }
    // The active rich-text editor or its cell editor has the focus.
    virtual bool noteEditorHasFocus() const = 0;
    virtual void applyNoteFontColor(TColor color) = 0;
};

// The colour is remembered as "LastItemsTextColor", then given to the first target that takes it: the outline's
// selected items, the board's selected cards, the focused drawing shape's text or else the painting at hand (only
// while no rich-text editor is active), the note's text. A focused target with nothing selected takes nothing. A
// painting item shown in the page also takes it as its paint colour whichever target has the keys: the user who
// chose the painting in the outline, and a tool for it, paints in the colour chosen next.
void ApplyTextColor(TColor color, qint32 &lastItemsTextColor, TTextColorTarget &target);
