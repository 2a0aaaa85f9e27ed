// BoardStorer: a notebook's board back into its records.
#include "pagecontent/board/boardstorer.h"

#include "document/outlineitem.h"
#include "pagecontent/board/itemfont.h"
#include "pagecontent/board/mindscapemodel.h"
#include "platform/graphics/bmpwriter.h"
#include "platform/graphics/pngwriter.h"
#include "ui/themecolors.h"

namespace BoardStorer {

namespace {

// The filler's largest title font size taken from an item.
constexpr int MaxFontSize = 499;
constexpr int PreviewBitsPerPixel = 32;

// Cuts a text to the room a record has for it; a shorter one stays whole.
QString shortString(const QString &text)
{
    return text.left(ItemShortStringRoom);
}

void storeBackground(const MindscapeModel &board, TOutlineItem &notebook, bool pictureChanged)
{
    // Repeats the filler's choice of shown colour. A board still showing the window colour thus
    // keeps BoardColor 0 and goes on following the theme.
    const TColor32 shownColor = notebook.BoardColor != 0 ? notebook.BoardColor : colorToColor32(ThemeColors.Window);
    if (board.BackgroundColor != shownColor)
        notebook.BoardColor = board.BackgroundColor;
    if (pictureChanged) {
        notebook.ContentStream.clear();
        // With no picture on the board, the emptied stream is the result: the filler then shows
        // none.
        if (!board.BackgroundPicture.isNull()) {
            if (const auto png = PngWriter::write(board.BackgroundPicture)) {
                notebook.SelLength = board.BackgroundMode;
                notebook.ContentFormat = 0;
                notebook.ContentStream = *png;
            }
        }
    }
    notebook.BoardAutoArrange = board.AutoArrange ? 1 : 0;
}

// The item's font fields, only when the card's title font is no longer the one the item gives.
void storeTitleFont(const TmmObjectBase &card, TOutlineItem &item, const QFont &treeFont)
{
    // Without a colour of its own, the item's title is expected in the window's text colour.
    const TColor derivedColor = item.FontColor != NoItemFontColor ? TColor(item.FontColor) : clWindowText;
    const bool derived
        = card.TitleFont == ItemFont::of(item, treeFont, MaxFontSize) && card.TitleFontColor == derivedColor;
    // Qt gives a point size of -1 for a font set in pixels. FontSize holds points, so such a font
    // leaves the item's fields alone. The comparison must come before the writes below, which
    // change what the item derives.
    if (derived || card.TitleFont.pointSize() <= 0)
        return;
    const QFont &font = card.TitleFont;
    // An empty name means the outline's family, and ItemFont::of reads it that way.
    item.FontName = font.family() != treeFont.family() ? shortString(font.family()) : QString();
    item.FontColor = uint32_t(card.TitleFontColor);
    item.FontSize = font.pointSize();
    item.Bold = font.bold() ? 1 : 0;
    item.Italic = font.italic() ? 1 : 0;
    item.Underline = font.underline() ? 1 : 0;
    item.StrikeOut = font.strikeOut() ? 1 : 0;
}

void storeLook(const TmmObjectBase &card, TOutlineItem &item)
{
    // Written for every card with an item, so one that the filler put in the fallback column has a
    // position of its own from now on.
    item.CardLeft = card.Left;
    item.CardTop = card.Top;
    item.CardWidth = card.Width;
    item.CardHeight = card.Height;
    item.CardTitleHidden = card.ShowTitle ? 0 : 1;
    item.Name = card.Title;
    item.ImageIndex = card.ImageIndex;
    item.CardTitleBackColor = card.TitleColor;
    item.CardBackColor = card.BodyColor;
    item.CardBorderColor = card.BorderColor;
    item.CardBorderWidth = card.BorderWidth;
    item.CardBorderShown = card.HasBorder ? 1 : 0;
    item.CardShadowShown = card.HasShadow ? 1 : 0;
    item.ShadowColor = card.ShadowColor;
    item.ShadowOffsetX = card.ShadowOffsetX;
    item.ShadowOffsetY = card.ShadowOffsetY;
    item.ShadowBlur = card.ShadowBlur;
    item.ShadowOpacity = card.ShadowOpacity;
}

void storeTextFont(const TmmObjectBase &card, TOutlineItem &item)
{
    // Written without a comparison, unlike the title font: these fields always take the card's
    // present body font.
    const QFont &font = card.TextFont;
    item.CardFontName = shortString(font.family());
    item.CardFontColor = uint32_t(card.TextFontColor);
    item.CardFontSize = font.pointSize();
    item.CardFontBold = font.bold() ? 1 : 0;
    item.CardFontItalic = font.italic() ? 1 : 0;
    item.CardFontUnderline = font.underline() ? 1 : 0;
    item.CardFontStrikeOut = font.strikeOut() ? 1 : 0;
}

void storeContent(const TmmObjectBase &card, TOutlineItem &item)
{
    // The filler leaves the text of a closed card unset, so writing it back would erase the item's
    // comments.
    if (!card.ContentShown)
        return;
    item.Comments = card.Text;
    if (card.PictureChanged && !card.Picture.isNull()) {
        // When the picture cannot be encoded, the item keeps its earlier preview.
        if (const auto preview = BmpWriter::write(card.Picture, PreviewBitsPerPixel))
            item.PreviewStream = *preview;
    }
}

} // namespace

void store(const MindscapeModel &board, TOutlineItem &notebook, const BoardStoreOptions &options)
{
    storeBackground(board, notebook, options.pictureChanged);
    for (const auto &card : board.Cells()) {
        // Finds the record by the card's id, which the filler took from the item. With no lookup
        // set or no item found, the card is passed over and the rest are still stored.
        TOutlineItem *item = options.findItem ? options.findItem(card->Id) : nullptr;
        if (!item)
            continue;
        storeTitleFont(*card, *item, options.treeFont);
        storeLook(*card, *item);
        storeTextFont(*card, *item);
        storeContent(*card, *item);
    }
}

} // namespace BoardStorer
