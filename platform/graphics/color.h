// TColor, the colour of control painting: $00BBGGRR, or a reference $800000xx to system colour xx.
#pragma once

#include <QColor>
#include <QRgb>
#include <cstdint>
#include <functional>

// Signed like the 32-bit fields that store colours in files; a system colour reference is negative.
using TColor = std::int32_t;

namespace ColorBits {
constexpr std::uint32_t SystemColorFlag = 0x80000000u;
constexpr std::uint32_t FlagMask = 0xFF000000u;
constexpr std::uint32_t RgbMask = 0x00FFFFFFu;
} // namespace ColorBits

// Windows system colour indices (the xx of $800000xx).
enum SystemColorIndex : int {
    ColorScrollBar = 0,
    ColorBackground = 1,
    ColorActiveCaption = 2,
    ColorInactiveCaption = 3,
    ColorMenu = 4,
    ColorWindow = 5,
    ColorWindowFrame = 6,
    ColorMenuText = 7,
    ColorWindowText = 8,
    ColorCaptionText = 9,
    ColorActiveBorder = 10,
    ColorInactiveBorder = 11,
    ColorAppWorkSpace = 12,
    ColorHighlight = 13,
    ColorHighlightText = 14,
    ColorBtnFace = 15,
    ColorBtnShadow = 16,
    ColorGrayText = 17,
    ColorBtnText = 18,
    ColorInactiveCaptionText = 19,
    ColorBtnHighlight = 20,
    Color3DDkShadow = 21,
    Color3DLight = 22,
    ColorInfoText = 23,
    ColorInfoBk = 24,
    ColorHotLight = 26,
    ColorGradientActiveCaption = 27,
    ColorGradientInactiveCaption = 28,
    ColorMenuHighlight = 29,
    ColorMenuBar = 30,
};
// Indices 0 .. SystemColorCount - 1 may be referenced.
constexpr int SystemColorCount = 32;

constexpr TColor systemColor(int index)
{
    return static_cast<TColor>(ColorBits::SystemColorFlag | (static_cast<std::uint32_t>(index) & 0xFFu));
}

constexpr bool isSystemColor(TColor color)
{
    return (static_cast<std::uint32_t>(color) & ColorBits::FlagMask) == ColorBits::SystemColorFlag;
}

constexpr int systemColorIndex(TColor color)
{
    return static_cast<int>(static_cast<std::uint32_t>(color) & 0xFFu);
}

constexpr TColor rgbColor(int red, int green, int blue)
{
    return static_cast<TColor>((static_cast<std::uint32_t>(blue & 0xFF) << 16)
        | (static_cast<std::uint32_t>(green & 0xFF) << 8) | static_cast<std::uint32_t>(red & 0xFF));
}

// Channels of an RGB value (resolve a system colour with colorToRgb first).
constexpr int colorRed(TColor color)
{
    return static_cast<int>(static_cast<std::uint32_t>(color) & 0xFFu);
}
constexpr int colorGreen(TColor color)
{
    return static_cast<int>((static_cast<std::uint32_t>(color) >> 8) & 0xFFu);
}
constexpr int colorBlue(TColor color)
{
    return static_cast<int>((static_cast<std::uint32_t>(color) >> 16) & 0xFFu);
}

// "No colour" and "the control's default colour": neither is an RGB value.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clBlack = rgbColor(0x00, 0x00, 0x00);
constexpr TColor clMaroon = rgbColor(0x80, 0x00, 0x00);
constexpr TColor clGreen = rgbColor(0x00, 0x80, 0x00);
constexpr TColor clOlive = rgbColor(0x80, 0x80, 0x00);
constexpr TColor clNavy = rgbColor(0x00, 0x00, 0x80);
constexpr TColor clPurple = rgbColor(0x80, 0x00, 0x80);
constexpr TColor clTeal = rgbColor(0x00, 0x80, 0x80);
constexpr TColor clGray = rgbColor(0x80, 0x80, 0x80);
constexpr TColor clSilver = rgbColor(0xC0, 0xC0, 0xC0);
constexpr TColor clRed = rgbColor(0xFF, 0x00, 0x00);
constexpr TColor clLime = rgbColor(0x00, 0xFF, 0x00);
constexpr TColor clYellow = rgbColor(0xFF, 0xFF, 0x00);
constexpr TColor clBlue = rgbColor(0x00, 0x00, 0xFF);
constexpr TColor clFuchsia = rgbColor(0xFF, 0x00, 0xFF);
constexpr TColor clAqua = rgbColor(0x00, 0xFF, 0xFF);
constexpr TColor clWhite = rgbColor(0xFF, 0xFF, 0xFF);

constexpr TColor clScrollBar = systemColor(ColorScrollBar);
constexpr TColor clBackground = systemColor(ColorBackground);
constexpr TColor clActiveCaption = systemColor(ColorActiveCaption);
constexpr TColor clInactiveCaption = systemColor(ColorInactiveCaption);
constexpr TColor clMenu = systemColor(ColorMenu);
constexpr TColor clWindow = systemColor(ColorWindow);
constexpr TColor clWindowFrame = systemColor(ColorWindowFrame);
constexpr TColor clMenuText = systemColor(ColorMenuText);
constexpr TColor clWindowText = systemColor(ColorWindowText);
constexpr TColor clCaptionText = systemColor(ColorCaptionText);
constexpr TColor clActiveBorder = systemColor(ColorActiveBorder);
constexpr TColor clInactiveBorder = systemColor(ColorInactiveBorder);
constexpr TColor clAppWorkSpace = systemColor(ColorAppWorkSpace);
constexpr TColor clHighlight = systemColor(ColorHighlight);
constexpr TColor clHighlightText = systemColor(ColorHighlightText);
constexpr TColor clBtnFace = systemColor(ColorBtnFace);
constexpr TColor clBtnShadow = systemColor(ColorBtnShadow);
constexpr TColor clGrayText = systemColor(ColorGrayText);
constexpr TColor clBtnText = systemColor(ColorBtnText);
constexpr TColor clInactiveCaptionText = systemColor(ColorInactiveCaptionText);
constexpr TColor clBtnHighlight = systemColor(ColorBtnHighlight);
constexpr TColor cl3DDkShadow = systemColor(Color3DDkShadow);
constexpr TColor cl3DLight = systemColor(Color3DLight);
constexpr TColor clInfoText = systemColor(ColorInfoText);
constexpr TColor clInfoBk = systemColor(ColorInfoBk);
constexpr TColor clHotLight = systemColor(ColorHotLight);
constexpr TColor clGradientActiveCaption = systemColor(ColorGradientActiveCaption);
constexpr TColor clGradientInactiveCaption = systemColor(ColorGradientInactiveCaption);
constexpr TColor clMenuHighlight = systemColor(ColorMenuHighlight);
constexpr TColor clMenuBar = systemColor(ColorMenuBar);

// The Windows classic scheme's colour of a system colour index; black for an index it does not define.
QColor classicSystemColor(int index);

// Resolves system colour index 0 .. SystemColorCount - 1 to an opaque colour. The ui layer installs one
// that reads its theme colours; until then (and after an empty resolver is installed) the classic scheme
// answers. A resolver must not resolve its own index through colorToRgb: use classicSystemColor instead.
using SystemColorResolver = std::function<QColor(int index)>;
void setSystemColorResolver(SystemColorResolver resolver);
QColor resolveSystemColor(int index);

// A system colour reference becomes its current RGB value; every other value is returned unchanged.
TColor colorToRgb(TColor color);

// clNone is transparent, clDefault an invalid QColor (the caller supplies its default); other values are
// opaque. Palette flags in the top byte of an RGB value are ignored.
QColor colorToQColor(TColor color);
// An invalid or fully transparent QColor is clNone; otherwise the RGB value (alpha is dropped).
TColor qColorToColor(const QColor &color);
QRgb colorToQRgb(TColor color);
TColor qRgbToColor(QRgb rgb);
