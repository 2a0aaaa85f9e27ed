// TParaInfo: one paragraph style of a style sheet (alignment, indents, spacing, border, background).
#pragma once

#include "platform/richtext/fontinfo.h"

#include <QString>

enum class RichAlignment { Left = 0, Right = 1, Center = 2, Justify = 3 };

// Which sides of a paragraph border are drawn.
namespace RichBorderSide {
constexpr int Left = 1;
constexpr int Top = 2;
constexpr int Right = 4;
constexpr int Bottom = 8;
constexpr int All = Left | Top | Right | Bottom;
} // namespace RichBorderSide

enum class RichLineSpacing { Percent = 0, Pixels = 1 };

class TParaInfo
{
public:
    QString StyleName = QStringLiteral("Left");
    RichAlignment Alignment = RichAlignment::Left;
    int FirstIndent = 0; // pixels
    int LeftIndent = 0;
    int RightIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int LineSpacing = 100;
    RichLineSpacing LineSpacingType = RichLineSpacing::Percent;
    int BorderWidth = 0;
    TColor BorderColor = clWindowText;
    int BorderStyle = 0; // 0 none, 1 solid, 2 double, 3 dotted, 4 dashed
    int BorderSides = RichBorderSide::All;
    TColor BackgroundColor = clNone;
    bool Standard = true;

    // Equal in every property that shows; name and standard flag do not count.
    bool isEqualLook(const TParaInfo &other) const;
    bool operator==(const TParaInfo &other) const = default;
};
