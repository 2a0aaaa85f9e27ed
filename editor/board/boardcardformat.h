// TBoardCardFormat: the notebook board's selected cards as the formatting commands' board target.
#pragma once

#include "editor/format/boardformattarget.h"

#include <functional>

class MindscapeModel;
class TBoardCommands;
class TmmObjectBase;

class TBoardCardFormat : public TBoardFormatTarget
{
public:
    // boardFocused tells whether the shown board has the keyboard focus.
    TBoardCardFormat(TBoardCommands &commands, const MindscapeModel &board, std::function<bool()> boardFocused);

    bool hasSelectedCards() const override;
    std::optional<TCardFont> currentCardFont() const override;
    void changeSelectedCards(const std::function<void(TCardFont &, TOutlineItem &)> &change) override;
    void colorSelectedCards(TColor color) override;

    // A card's title font as the formatting commands see it, and back.
    static TCardFont cardFontOf(const TmmObjectBase &card);
    static void applyCardFont(const TCardFont &font, TmmObjectBase &card);

private:
    TBoardCommands &m_commands;
    const MindscapeModel &m_board;
    std::function<bool()> m_boardFocused;
};
