// TBoardCardFormat: the notebook board's selected cards as the formatting commands' board target.
#include "editor/board/boardcardformat.h"

#include "editor/board/boardcommands.h"
#include "pagecontent/board/mindscapemodel.h"
#include "pagecontent/board/mmobjectbase.h"
#include "platform/graphics/color32.h"

namespace {

// The style bits of a card font: 1 bold, 2 italic, 4 underline, 8 strike-out.
constexpr int BoldBit = 1;
constexpr int ItalicBit = 2;
constexpr int UnderlineBit = 4;
constexpr int StrikeOutBit = 8;

} // namespace

TBoardCardFormat::TBoardCardFormat(
    TBoardCommands &commands, const MindscapeModel &board, std::function<bool()> boardFocused)
    : m_commands(commands)
    , m_board(board)
    , m_boardFocused(std::move(boardFocused))
{
}

// A selection alone is not enough: without the keyboard focus on the board, the cards are not
// offered as the target.
bool TBoardCardFormat::hasSelectedCards() const
{
    return m_boardFocused() && m_commands.hasSelection();
}

// The focused card's font, else the first selected card's.
std::optional<TCardFont> TBoardCardFormat::currentCardFont() const
{
    // The focused card wins even when it is not selected itself.
    if (const TmmObjectBase *focused = m_board.FocusedCell())
        return cardFontOf(*focused);
    for (const auto &card : m_board.Cells())
        if (card->Selected)
            return cardFontOf(*card);
    return std::nullopt;
}

void TBoardCardFormat::changeSelectedCards(const std::function<void(TCardFont &, TOutlineItem &)> &change)
{
    m_commands.changeSelectedCards([&change](TmmObjectBase &card, TOutlineItem *item) {
        // The callback needs a real item, so a card whose Id finds none keeps its font.
        if (!item)
            return;
        // The change works on a copy, which is then written back to the card.
        TCardFont font = cardFontOf(card);
        change(font, *item);
        applyCardFont(font, card);
    });
}

void TBoardCardFormat::colorSelectedCards(TColor color)
{
    const TColor32 background = colorToColor32(color);
    m_commands.changeSelectedCards([background](TmmObjectBase &card, TOutlineItem *item) {
        if (item)
            card.BodyColor = background;
    });
}

TCardFont TBoardCardFormat::cardFontOf(const TmmObjectBase &card)
{
    const QFont &title = card.TitleFont;
    // Bold and underline together give 1 + 4 = 5.
    int style = 0;
    style |= title.bold() ? BoldBit : 0;
    style |= title.italic() ? ItalicBit : 0;
    style |= title.underline() ? UnderlineBit : 0;
    style |= title.strikeOut() ? StrikeOutBit : 0;
    // Qt reports a point size of -1 for a font sized in pixels; applyCardFont then leaves the size
    // alone.
    return { title.family(), title.pointSize(), card.TitleFontColor, style };
}

void TBoardCardFormat::applyCardFont(const TCardFont &font, TmmObjectBase &card)
{
    // Starting from the card's own font keeps the properties that TCardFont does not carry. An
    // empty name or a size of 0 or less means no change.
    QFont title = card.TitleFont;
    if (!font.name.isEmpty())
        title.setFamily(font.name);
    if (font.size > 0)
        title.setPointSize(font.size);
    // The style has no such "no change" value: a style of 0 clears all four.
    title.setBold(font.style & BoldBit);
    title.setItalic(font.style & ItalicBit);
    title.setUnderline(font.style & UnderlineBit);
    title.setStrikeOut(font.style & StrikeOutBit);
    card.TitleFont = title;
    card.TitleFontColor = font.color;
}
