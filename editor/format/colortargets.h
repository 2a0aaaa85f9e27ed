// TColorTargets: the editor window's parts that take a colour from the colour bar or the font toolbar: the outline's
// selected items and the focused note's text.
#pragma once

#include "editor/format/backcolortarget.h"
#include "editor/format/textcolortarget.h"

#include <functional>
#include <vector>

class RichViewEdit;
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
};

// The notebook board and the drawing editor take colours once their views are in the window; until then they never
// have the focus here.
class TColorTargets : public TTextColorTarget, public TBackColorTarget
{
public:
    explicit TColorTargets(TColorTargetsContext context);

    bool outlineHasFocus() const override;
    bool outlineHasSelection() const override;
    void colorSelectedItemNames(TColor color) override;
    void colorSelectedItems(TColor color) override;
    bool boardHasFocus() const override { return false; }
    bool boardHasSelectedCells() const override { return false; }
    void colorSelectedCardTitles(TColor) override { }
    void colorSelectedCells(TColor) override { }
    bool richEditorActive() const override;
    bool drawingTextShapeFocused() const override { return false; }
    void colorFocusedShapeText(TColor) override { }
    void fillFocusedShape(TColor) override { }
    bool noteEditorHasFocus() const override;
    void applyNoteFontColor(TColor color) override;
    void applyNoteFontBackColor(TColor color) override;

private:
    void colorSelected(uint32_t TOutlineItem::*field, TColor color);

    TColorTargetsContext m_context;
};
