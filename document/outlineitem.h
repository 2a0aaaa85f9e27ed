// TOutlineItem: the record every outline node carries, with its kinds, content formats and defaults.
#pragma once

#include "core/utils/itemkinds.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ContentFormat {
constexpr int32_t RichText = 0;
constexpr int32_t CompressedRichText = 25;
constexpr int32_t Rtf = 35;
} // namespace ContentFormat

// A font colour meaning "the outline's own colour".
constexpr uint32_t NoItemFontColor = 0x1FFFFFFF;
// Room of the item's short-string fields (font names and the scrambled password).
constexpr qsizetype ItemShortStringRoom = 64;

// The icon an item of a kind gets in the outline's built-in image list.
int32_t DefaultIconOfKind(int32_t kind);

struct TOutlineItem
{
    uint8_t Expanded = 0;
    int32_t Id = 0;
    QString Name;
    QString Author;
    QString Keywords;
    QString Comments;
    int32_t SummaryLength = 0;
    int32_t Level = 0;
    int32_t Kind = ItemKind::Notebook;
    int32_t ImageIndex = 0;
    int32_t FlagId = 0;
    int32_t ChildSortMode = 0;
    int32_t Reserved1 = 0;
    int32_t CardTitleHidden = 0;
    uint32_t BoardColor = 0;
    int32_t BoardAutoArrange = 1;
    int32_t CardWidth = 100;
    int32_t CardHeight = 90;
    uint32_t CardTitleBackColor = 0xFFFFFFAA;
    uint32_t CardBackColor = 0xFFFFFFFF;
    uint32_t CardBorderColor = 0xFF000000;
    int32_t CardBorderWidth = 1;
    uint8_t CardBorderShown = 1;
    uint8_t CardShadowShown = 0;
    uint32_t ShadowColor = 0xFF7F7F7F;
    int32_t ShadowOffsetX = 5;
    int32_t ShadowOffsetY = 5;
    int32_t ShadowBlur = 10;
    int32_t ShadowOpacity = 128;
    uint32_t BackColor = 0;
    QString CardFontName;
    uint32_t CardFontColor = 0;
    int32_t CardFontSize = 8;
    uint8_t CardFontBold = 0;
    uint8_t CardFontItalic = 0;
    uint8_t CardFontUnderline = 0;
    uint8_t CardFontStrikeOut = 0;
    int32_t ScrollPos = 0;
    int32_t HScrollPos = 0;
    int32_t SelStart = 0;
    int32_t SelLength = 0;
    int32_t CardLeft = 0;
    int32_t CardTop = 0;
    int32_t CaretPosition = 0;
    int32_t CaretItemOffset = 0;
    int32_t Reserved2 = 0;
    QString FontName;
    uint32_t FontColor = NoItemFontColor;
    int32_t FontSize = 0;
    uint8_t Bold = 0;
    uint8_t Italic = 0;
    uint8_t Underline = 0;
    uint8_t StrikeOut = 0;
    // Scrambled item password (single-byte text); empty = none.
    QByteArray Password;
    double Created = 0;
    double CustomDate = 0;
    double ReservedDate = 0;
    int32_t ContentFormat = ContentFormat::RichText;
    int32_t ImageFormat = 0;
    QByteArray IconStream;
    QByteArray PreviewStream;
    QByteArray ContentStream;

    bool operator==(const TOutlineItem &) const = default;
};
