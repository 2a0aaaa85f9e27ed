// RGBGradient: the pictures of the gradient panel: a two-colour gradient or a hue spectrum with a lightness ramp.
#pragma once

#include "platform/graphics/color32.h"

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

enum TGradType { gtHorz, gtVert, gtVertRGB, gtHorzRGB };

class RGBGradient
{
public:
    // The panel's own bevel styles (not those of the themed bevel control).
    enum class TBevelStyle { bsSolid, bsTransient };

    struct Settings
    {
        int bevelContrast = 50;
        int bevelSize = 2;
        TColor32 colorFrom = 0xFF000000;
        TColor32 colorTo = 0xFFFFFFFF;
        float saturation = 0.5f;
        TGradType gradType = gtHorz;
        bool flipGradient = false;
        TBevelStyle bevelStyle = TBevelStyle::bsSolid;
    };

    // One colour per pixel along the gradient axis (n pixels).
    static std::vector<TColor32> lineColors(const Settings &settings, int n);
    // One lightness per pixel across the axis (m pixels), for the spectrum types; empty below 2 pixels.
    static std::vector<uint8_t> lightnessRamp(int m);
    // How many bevel rings fit a panel of the size.
    static int bevelRings(int bevelSize, QSize size);
    // The whole picture of a panel of the size, bevel included.
    static QImage render(const Settings &settings, QSize size);

    // The colour channels: w of 255 parts of a, the rest of b.
    static TColor32 combine(TColor32 a, TColor32 b, int w);
    // Foreground (with its alpha) over an opaque background.
    static TColor32 blend(TColor32 foreground, TColor32 background);
    // Hue, saturation and lightness, each 0..1.
    static TColor32 hslToColor(float hue, float saturation, float lightness);

private:
    static bool isSpectrum(TGradType type) { return type == gtVertRGB || type == gtHorzRGB; }
    static bool linesRunDown(TGradType type) { return type == gtVert || type == gtVertRGB; }
    static void paintBevel(QImage &image, const Settings &settings);
};
