// The shared style sheet's built-in styles, used until the user's styles file is read.
#include "core/controller/textstyles.h"

namespace {

constexpr TColor clInfoBk = TColor(0x80000018);

TFontInfo verdanaStyle(const QString &name, int fontStyle, TColor color)
{
    TFontInfo style;
    style.StyleName = name;
    style.FontName = QStringLiteral("Verdana");
    style.Size = 8;
    style.Style = fontStyle;
    style.Color = color;
    style.Unicode = true;
    return style;
}

TParaInfo paragraphStyle(const QString &name, RichAlignment alignment)
{
    TParaInfo style;
    style.StyleName = name;
    style.Alignment = alignment;
    return style;
}

TParaInfo outlinedStyle()
{
    TParaInfo style = paragraphStyle(QStringLiteral("Centered Outline"), RichAlignment::Center);
    style.LeftIndent = 5;
    style.RightIndent = 5;
    style.SpaceBefore = 5;
    style.SpaceAfter = 5;
    style.BorderWidth = 1;
    style.BorderStyle = 1;
    style.BorderColor = clMaroon;
    style.BackgroundColor = clInfoBk;
    return style;
}

} // namespace

RVStyle BuiltInTextStyles()
{
    RVStyle sheet;
    sheet.TextStyles = {
        verdanaStyle(QStringLiteral("Normal text"), 0, clWindowText),
        verdanaStyle(QStringLiteral("Heading"), RichFontStyle::Bold, clBlue),
        verdanaStyle(QStringLiteral("Subheading"), RichFontStyle::Bold, clNavy),
        verdanaStyle(QStringLiteral("Keywords"), RichFontStyle::Italic, clMaroon),
    };
    sheet.ParaStyles = {
        paragraphStyle(QStringLiteral("Normal Left"), RichAlignment::Left),
        paragraphStyle(QStringLiteral("Centered"), RichAlignment::Center),
        outlinedStyle(),
    };
    return sheet;
}
