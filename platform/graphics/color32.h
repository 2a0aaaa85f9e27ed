// TColor32, the colour of 32-bit bitmap painting: $AARRGGBB, not premultiplied (the layout of QRgb).
#pragma once

#include "platform/graphics/color.h"

#include <QColor>
#include <QRgb>
#include <cstdint>

using TColor32 = std::uint32_t;

constexpr TColor32 color32(int red, int green, int blue, int alpha = 255)
{
    return (static_cast<TColor32>(alpha & 0xFF) << 24) | (static_cast<TColor32>(red & 0xFF) << 16)
        | (static_cast<TColor32>(green & 0xFF) << 8) | static_cast<TColor32>(blue & 0xFF);
}

constexpr int alphaComponent(TColor32 color)
{
    return static_cast<int>(color >> 24);
}
constexpr int redComponent(TColor32 color)
{
    return static_cast<int>((color >> 16) & 0xFFu);
}
constexpr int greenComponent(TColor32 color)
{
    return static_cast<int>((color >> 8) & 0xFFu);
}
constexpr int blueComponent(TColor32 color)
{
    return static_cast<int>(color & 0xFFu);
}

constexpr TColor32 withAlpha(TColor32 color, int alpha)
{
    return (color & 0x00FFFFFFu) | (static_cast<TColor32>(alpha & 0xFF) << 24);
}

constexpr TColor32 clBlack32 = color32(0, 0, 0);
constexpr TColor32 clWhite32 = color32(255, 255, 255);
constexpr TColor32 clTransparent32 = color32(0, 0, 0, 0);

// A TColor as an opaque TColor32 (system colours resolved); clNone and clDefault are transparent black.
TColor32 colorToColor32(TColor color);
// The RGB part as a TColor; alpha is dropped.
constexpr TColor color32ToColor(TColor32 color)
{
    return rgbColor(redComponent(color), greenComponent(color), blueComponent(color));
}

inline QColor color32ToQColor(TColor32 color)
{
    return QColor::fromRgba(color);
}
// An invalid QColor is transparent black.
inline TColor32 qColorToColor32(const QColor &color)
{
    return color.isValid() ? color.rgba() : clTransparent32;
}
