// TFontInfo: one text style of a style sheet (font, size, colours, effects, hyperlink flag).
#pragma once

#include "platform/graphics/color.h"

#include <QString>
#include <QtGlobal>

// Font style bits as the stored files keep them.
namespace RichFontStyle {
constexpr int Bold = 1;
constexpr int Italic = 2;
constexpr int Underline = 4;
constexpr int StrikeOut = 8;
} // namespace RichFontStyle

// Extra effects (StyleEx).
namespace RichFontEffect {
constexpr int Overline = 1;
constexpr int AllCaps = 2;
} // namespace RichFontEffect

class TFontInfo
{
public:
    QString StyleName = QStringLiteral("Normal");
    QString FontName = QStringLiteral("Arial");
    int Size = 10; // points
    TColor Color = clWindowText;
    TColor BackColor = clNone;
    TColor HoverColor = clNone;
    TColor HoverBackColor = clNone;
    int Style = 0; // RichFontStyle bits
    int StyleEx = 0; // RichFontEffect bits
    int Charset = 1; // DEFAULT_CHARSET
    bool Unicode = true;
    bool Jump = false; // a hyperlink style
    bool Standard = true; // kept by "delete unused styles"; appended styles are non-standard
    int VShift = 0; // per cent of the font height, positive raises (superscript)

    bool bold() const { return Style & RichFontStyle::Bold; }
    bool italic() const { return Style & RichFontStyle::Italic; }
    bool underline() const { return Style & RichFontStyle::Underline; }
    bool strikeOut() const { return Style & RichFontStyle::StrikeOut; }

    // Equal in every property that shows in the text; the name and the standard flag are the sheet's
    // bookkeeping and do not count, so applying a shared style twice finds the first copy.
    bool isEqualLook(const TFontInfo &other) const;
    // Every property, name and standard flag included (a saved and loaded sheet).
    bool operator==(const TFontInfo &other) const = default;
};
