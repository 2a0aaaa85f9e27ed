// BoardFiller: a notebook's children as cards.
#include "boardfiller.h"

#include "document/outlinenode.h"
#include "pagecontent/board/itemfont.h"
#include "pagecontent/board/mindscape.h"
#include "platform/graphics/picturedecoder.h"
#include "ui/themecolors.h"

namespace BoardFiller {

namespace {

// Turns a notebook's record into a board: fill empties the board, sets the model's background,
// then walks the direct children and hands those of a listed kind to addCard. addCard makes a cell
// and has one helper set its place, one its look and one its content. Text and preview reach a
// card only when the options count its item as open. The cards are arranged after the last one is
// added, and the view is updated at the end.
constexpr int kMaxFontSize = 499;
// Images and paintings show their picture above the text.
constexpr int kPictureAbove = 2;

// An item of another kind gets no card and takes no card number, so it leaves no gap in the
// fallback column.
bool showsAsCard(int32_t kind)
{
    return kind == ItemKind::Notebook || kind == ItemKind::Note || kind == ItemKind::Image || kind == ItemKind::Painting
        || kind == ItemKind::Drawing;
}

void placeCard(TmmObjectBase &card, const TOutlineItem &item, int cardNumber)
{
    card.Width = item.CardWidth;
    card.Height = item.CardHeight;
    card.Left = item.CardLeft;
    card.Top = item.CardTop;
    // One coordinate below 1 discards both. The third card (cardNumber 2) with height 100 then
    // gets top (100 + 10) * 2 + 5 = 225.
    if (card.Left < 1 || card.Top < 1) {
        card.Top = (item.CardHeight + ColumnGap) * cardNumber + ColumnTop;
        card.Left = ColumnLeft;
    }
}

void lookOfCard(TmmObjectBase &card, const TOutlineItem &item)
{
    card.ShowTitle = item.CardTitleHidden == 0;
    card.TitleColor = item.CardTitleBackColor;
    card.BodyColor = item.CardBackColor;
    card.BorderColor = item.CardBorderColor;
    card.BorderWidth = item.CardBorderWidth;
    card.HasBorder = item.CardBorderShown != 0;
    card.HasShadow = item.CardShadowShown != 0;
    card.ShadowColor = item.ShadowColor;
    card.ShadowOffsetX = item.ShadowOffsetX;
    card.ShadowOffsetY = item.ShadowOffsetY;
    card.ShadowBlur = item.ShadowBlur;
    card.ShadowOpacity = item.ShadowOpacity;
    // Makes the painter build the shadow picture anew from the values just set.
    card.ShadowValid = false;
}

void contentOfCard(TmmObjectBase &card, const TOutlineItem &item, bool open)
{
    card.Title = item.Name;
    card.ImageIndex = item.ImageIndex;
    if (item.Kind == ItemKind::Image || item.Kind == ItemKind::Painting)
        card.PicturePosition = kPictureAbove;
    // Kept on the card so that storing the board can tell a withheld text from an empty one.
    card.ContentShown = open;
    if (!open)
        return;
    card.Text = item.Comments;
    if (!item.PreviewStream.isEmpty()) {
        const QImage preview = PictureDecoder::decodeAny(item.PreviewStream).image;
        if (!preview.isNull()) {
            card.Picture = preview;
            card.ShowPicture = true;
        }
    }
}

void fillBackground(MindscapeModel &model, const TOutlineItem &notebook)
{
    model.AutoArrange = notebook.BoardAutoArrange == 1;
    // Colour 0 stands for "none set"; BoardStorer makes the same choice to see whether the colour
    // changed.
    model.BackgroundColor = notebook.BoardColor != 0 ? notebook.BoardColor : colorToColor32(ThemeColors.Window);
    model.BackgroundMode = notebook.SelLength;
    if (!notebook.ContentStream.isEmpty()) {
        const QImage picture = PictureDecoder::decodeAny(notebook.ContentStream).image;
        if (!picture.isNull()) {
            model.BackgroundPicture = picture;
            model.ShowBackgroundPicture = true;
        }
    }
}

} // namespace

TmmObjectBase *addCard(TMindscape &board, const TOutlineItem &item, const BoardFillOptions &options, int cardNumber)
{
    TmmObjectBase *card = board.AddCell(-1, -1);
    card->Id = item.Id;
    placeCard(*card, item, cardNumber);
    card->TitleFont = ItemFont::of(item, options.treeFont, kMaxFontSize);
    // "No colour of its own" would paint an invisible title: such a card keeps the window's text colour.
    if (item.FontColor != NoItemFontColor)
        card->TitleFontColor = TColor(item.FontColor);
    lookOfCard(*card, item);
    // Testing for an unset isOpen first matters, as calling an empty std::function throws.
    contentOfCard(*card, item, !options.isOpen || options.isOpen(item));
    return card;
}

void fill(TMindscape &board, const TOutlineNode &notebook, const BoardFillOptions &options)
{
    board.Clear();
    MindscapeModel &model = board.board();
    fillBackground(model, notebook.item);
    int cardNumber = 0;
    for (const auto &child : notebook.children()) {
        if (showsAsCard(child->item.Kind))
            addCard(board, child->item, options, cardNumber++);
    }
    // Runs after the loop because arranging needs all cards on the board.
    if (model.AutoArrange)
        board.ArrangeCells();
    board.UpdateView();
}

} // namespace BoardFiller
