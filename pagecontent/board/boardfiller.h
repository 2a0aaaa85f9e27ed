// BoardFiller: shows a notebook as a board: one card per child item, laid out as the items keep them.
#pragma once

#include <QFont>
#include <functional>

class TMindscape;
class TmmObjectBase;
class TOutlineNode;
struct TOutlineItem;

struct BoardFillOptions
{
    // The outline's font: the cards' title font where an item sets none.
    QFont treeFont;
    // Whether an item's card may show its comments and preview picture (a password-protected item whose password
    // was not given shows neither). All are open when unset.
    std::function<bool(const TOutlineItem &)> isOpen;
};

namespace BoardFiller {

// Cards are laid out in one column at left 50 where an item keeps no position (left or top below 1).
constexpr int ColumnLeft = 50;
constexpr int ColumnTop = 5;
constexpr int ColumnGap = 10;

// Empties the board and fills it from the notebook's record (auto-arrange, colour, background picture and its
// mode) and its direct children that are notebooks, notes, images, paintings or drawings, in tree order.
// A card for the item, set from its record as fill sets each card; cardNumber places it in the column when the
// item keeps no position.
TmmObjectBase *addCard(TMindscape &board, const TOutlineItem &item, const BoardFillOptions &options, int cardNumber);

void fill(TMindscape &board, const TOutlineNode &notebook, const BoardFillOptions &options);

} // namespace BoardFiller
