// RVStyle: a style sheet of rich text (text, paragraph and list styles addressed by number).
#pragma once

#include "platform/richtext/fontinfo.h"
#include "platform/richtext/listinfo.h"
#include "platform/richtext/parainfo.h"

#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <vector>

// Old style number -> new style number (-1: the style was removed), as handed back by deleteUnusedStyles.
struct StyleRenumbering
{
    std::vector<int> text;
    std::vector<int> para;
    std::vector<int> list;
    bool changesAnything() const;
};

// Each editor has a sheet of its own; the program's shared sheet is another RVStyle whose styles are copied into
// a note's sheet when applied (findOrAppend...). Text and paragraphs refer to styles by number, so removing a
// style renumbers the ones after it.
class RVStyle
{
public:
    // One text style "Normal" and one paragraph style "Left", as a new editor starts.
    RVStyle();

    QList<TFontInfo> TextStyles;
    QList<TParaInfo> ParaStyles;
    QList<TListInfo> ListStyles;

    TColor HoverColor = clNone;
    TColor SelColor = 0x8000000D; // clHighlight
    TColor SelTextColor = 0x8000000E; // clHighlightText
    TColor InactiveSelColor = 0x8000000F;
    TColor CheckpointColor = 0x0000FF00; // clLime

    // The first style from index `from` on (then from 0) that looks equal; -1 when there is none.
    int findTextStyle(const TFontInfo &style, int from = 0) const;
    int findParaStyle(const TParaInfo &style, int from = 0) const;
    int findListStyle(const TListInfo &style, int from = 0) const;

    // Appends a copy marked non-standard and gives its number.
    int appendTextStyle(TFontInfo style);
    int appendParaStyle(TParaInfo style);
    int appendListStyle(TListInfo style);

    // An equal style's number, or the number of the appended copy.
    int findOrAppendTextStyle(const TFontInfo &style, int from = 0);
    int findOrAppendParaStyle(const TParaInfo &style, int from = 0);
    int findOrAppendListStyle(const TListInfo &style, int from = 0);

    // Removes the styles that are neither used nor standard (style 0 always stays) and gives the renumbering.
    // used* are indexed by style number; a number beyond them counts as unused.
    StyleRenumbering deleteUnusedStyles(
        const std::vector<bool> &usedText, const std::vector<bool> &usedPara, const std::vector<bool> &usedList);

    // A valid text or paragraph style number for any number (unknown numbers become 0).
    int validTextStyle(int styleNo) const;
    int validParaStyle(int paraNo) const;

    // Qt formats derived from a style; the style number is carried in the format (see richformat.h).
    QTextCharFormat charFormat(int styleNo) const;
    QTextBlockFormat blockFormat(int paraNo) const;

    bool operator==(const RVStyle &other) const = default;
};
