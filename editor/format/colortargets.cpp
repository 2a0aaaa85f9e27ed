// The window's colour targets: outline items, board cards and note text.
#include "editor/format/colortargets.h"

#include "document/outlinenode.h"
#include "editor/format/boardformattarget.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/window/workingplace.h"
#include "platform/richtext/richfontchange.h"
#include "platform/richtext/richviewedit.h"

TColorTargets::TColorTargets(TColorTargetsContext context)
    : m_context(std::move(context))
{
}

bool TColorTargets::outlineHasFocus() const
{
    return TWorkingPlace::of(m_context.tree) == &m_context.tree;
}

bool TColorTargets::outlineHasSelection() const
{
    return m_context.tree.focusedNode() && !m_context.selectedNodes().empty();
}

void TColorTargets::colorSelected(uint32_t TOutlineItem::*field, TColor color)
{
    for (TOutlineNode *node : m_context.selectedNodes()) {
        node->item.*field = uint32_t(color);
        m_context.nodeChanged(node);
    }
    m_context.markModified();
}

void TColorTargets::colorSelectedItemNames(TColor color)
{
    colorSelected(&TOutlineItem::FontColor, color);
}

void TColorTargets::colorSelectedItems(TColor color)
{
    colorSelected(&TOutlineItem::BackColor, color);
}

// The board target answers for focus and selection at once: a board with the focus but no selected card takes no
// colour either way.
bool TColorTargets::boardHasFocus() const
{
    const TBoardFormatTarget *board = m_context.board ? m_context.board() : nullptr;
    return board && board->hasSelectedCards();
}

bool TColorTargets::boardHasSelectedCells() const
{
    return boardHasFocus();
}

void TColorTargets::colorSelectedCardTitles(TColor color)
{
    m_context.board()->changeSelectedCards([color](TCardFont &font, TOutlineItem &item) {
        font.color = color;
        item.FontColor = uint32_t(color);
    });
    m_context.markModified();
}

void TColorTargets::colorSelectedCells(TColor color)
{
    m_context.board()->colorSelectedCards(color);
    m_context.markModified();
}

bool TColorTargets::richEditorActive() const
{
    return m_context.activeEditor() != nullptr;
}

bool TColorTargets::noteEditorHasFocus() const
{
    // The active editor is the one with the focus, or the annotation pop-up the user typed in last.
    return m_context.activeEditor() != nullptr;
}

void TColorTargets::applyNoteFontColor(TColor color)
{
    TFontInfo values;
    values.Color = color;
    m_context.activeEditor()->applyFontChange(RichFontChange(RichFontProperty::Color, values));
}

void TColorTargets::applyNoteFontBackColor(TColor color)
{
    TFontInfo values;
    values.BackColor = color;
    m_context.activeEditor()->applyFontChange(RichFontChange(RichFontProperty::BackColor, values));
}
