// TColorTargets: the editor window's parts that take a colour from the colour bar or the font toolbar: the outline's
// selected items, the board's selected cards, the focused note's text, the focused drawing shape and the painting
// at hand.
#pragma once

#include "editor/format/backcolortarget.h"
#include "editor/format/textcolortarget.h"

#include <functional>
#include <vector>

class RichViewEdit;
class TBoardFormatTarget;
class TOutlineNode;
class TOutlineTreeView;
struct TOutlineItem;

struct TColorTargetsContext
{
    TOutlineTreeView &tree;
    std::function<std::vector<TOutlineNode *>()> selectedNodes;
    // The rich-text editor with the focus (`ActiveRichEditor`), none while none has it.
    std::function<RichViewEdit *()> activeEditor;
    std::function<void(TOutlineNode *)> nodeChanged;
    std::function<void()> markModified;
    // The current drawing's focused shape has a text part; its text takes a colour, its fill a background colour
    // (each one undo step, opaque).
    std::function<bool()> drawingTextShapeFocused;
    std::function<void(TColor)> colorShapeText;
    std::function<void(TColor)> fillShape;
    // A painting's canvas is at hand (the painting shown, or one in the note at the caret); it takes the colour as
    // its paint colour.
    std::function<bool()> paintingAvailable;
    // A painting item is the shown item (its canvas in the page).
    std::function<bool()> paintingShown;
    std::function<void(TColor)> setPaintColor;
    // The notebook board's selected cards, none while no board page is in the window.
    std::function<TBoardFormatTarget *()> board;
};

class TColorTargets : public TTextColorTarget, public TBackColorTarget
{
public:
    explicit TColorTargets(TColorTargetsContext context);

    bool outlineHasFocus() const override;
    bool outlineHasSelection() const override;
    void colorSelectedItemNames(TColor color) override;
    void colorSelectedItems(TColor color) override;
    bool boardHasFocus() const override;
    bool boardHasSelectedCells() const override;
    void colorSelectedCardTitles(TColor color) override;
    void colorSelectedCells(TColor color) override;
    bool richEditorActive() const override;
    bool drawingTextShapeFocused() const override { return m_context.drawingTextShapeFocused(); }
    void colorFocusedShapeText(TColor color) override { m_context.colorShapeText(color); }
    void fillFocusedShape(TColor color) override { m_context.fillShape(color); }
    bool paintingAvailable() const override { return m_context.paintingAvailable(); }
    bool paintingShown() const override { return m_context.paintingShown(); }
    void setPaintColor(TColor color) override { m_context.setPaintColor(color); }
    bool noteEditorHasFocus() const override;
    void applyNoteFontColor(TColor color) override;
    void applyNoteFontBackColor(TColor color) override;

private:
    void colorSelected(uint32_t TOutlineItem::*field, TColor color);

    TColorTargetsContext m_context;
};
