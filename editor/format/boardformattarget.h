// TBoardFormatTarget: the notebook board's selected cards as a formatting target.
#pragma once

#include "platform/graphics/color.h"

#include <QString>
#include <functional>
#include <optional>

struct TOutlineItem;

// A card's title font; style holds the font style bits (1 bold, 2 italic, 4 underline, 8 strike-out).
struct TCardFont
{
    QString name;
    int size = 8;
    TColor color = clWindowText;
    int style = 0;
};

// The board page implements this; until a window has a board page it has no board target.
class TBoardFormatTarget
{
public:
    virtual ~TBoardFormatTarget() = default;

    // The board has the focus and one or more cards are selected.
    virtual bool hasSelectedCards() const = 0;
    // The title font of the current card; none without one.
    virtual std::optional<TCardFont> currentCardFont() const = 0;
    // Calls change for every selected card whose item is in the outline, with the card's title font and that item,
    // then repaints the board.
    virtual void changeSelectedCards(const std::function<void(TCardFont &, TOutlineItem &)> &change) = 0;
    // Every selected card whose item is in the outline takes the colour (system colours resolved, opaque) as its
    // background; then the board is repainted.
    virtual void colorSelectedCards(TColor color) = 0;
};
