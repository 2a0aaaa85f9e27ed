// RGBGradient: line colours, lightness ramp, blending and bevel of the gradient panel.
#include "rgbgradient.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr int kWeightScale = 256;
constexpr int kFull = 255;
constexpr int kPercent = 100;

// Rounds to nearest, so 0.5 gives 128, and clamps so that a slight float overshoot cannot leave
// the byte range.
int channel(float value)
{
    return std::clamp(int(std::lround(value * kFull)), 0, kFull);
}

// The channel climbs from p to q over the first sixth of the hue circle, holds q up to one half,
// falls back to p by two thirds and rests there.
float hueToChannel(float p, float q, float t)
{
    // One wrap is enough: the hue is 0..1 and the caller shifts it by at most a third.
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0f / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3)
        return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}
} // namespace

TColor32 RGBGradient::combine(TColor32 a, TColor32 b, int w)
{
    w = std::clamp(w, 0, kFull);
    // Adding half the divisor rounds to nearest. Weight 0 returns exactly b and weight 255 exactly
    // a.
    const auto mix = [w](int x, int y) { return (x * w + y * (kFull - w) + kFull / 2) / kFull; };
    return color32(mix(redComponent(a), redComponent(b)), mix(greenComponent(a), greenComponent(b)),
        mix(blueComponent(a), blueComponent(b)), mix(alphaComponent(a), alphaComponent(b)));
}

TColor32 RGBGradient::blend(TColor32 foreground, TColor32 background)
{
    const int alpha = alphaComponent(foreground);
    // The mix covers the alpha channel as well, so the background's alpha is put back and the
    // picture's opacity does not change.
    return withAlpha(combine(foreground, background, alpha), alphaComponent(background));
}

TColor32 RGBGradient::hslToColor(float hue, float saturation, float lightness)
{
    if (saturation <= 0)
        return color32(channel(lightness), channel(lightness), channel(lightness));
    // At saturation 1 and lightness 0.5, q is 1 and p is 0, so hue 0 gives full red without green
    // or blue.
    const float q = lightness < 0.5f ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const float p = 2 * lightness - q;
    return color32(channel(hueToChannel(p, q, hue + 1.0f / 3)), channel(hueToChannel(p, q, hue)),
        channel(hueToChannel(p, q, hue - 1.0f / 3)));
}

std::vector<TColor32> RGBGradient::lineColors(const Settings &settings, int n)
{
    std::vector<TColor32> lines(size_t(std::max(0, n)));
    for (int i = 0; i < n; ++i) {
        if (isSpectrum(settings.gradType)) {
            // Flipped, the hue falls from 1 to 1/n. Hue 1 is the same red as hue 0, so both
            // directions start on red.
            const float hue = settings.flipGradient ? float(n - i) / float(n) : float(i) / float(n);
            lines[size_t(i)] = hslToColor(hue, settings.saturation, 0.5f);
        } else {
            // The first line is pure colorFrom. With n = 4 the weights are 0, 64, 128 and 192; the
            // last line reaches 255, pure colorTo, only from 256 lines up.
            lines[size_t(i)] = combine(settings.colorTo, settings.colorFrom, i * kWeightScale / n);
        }
    }
    return lines;
}

std::vector<uint8_t> RGBGradient::lightnessRamp(int m)
{
    std::vector<uint8_t> ramp;
    // Below 2 pixels m / 2 would be zero, and it is the divisor in the loop.
    if (m < 2)
        return ramp;
    ramp.resize(size_t(m));
    for (int i = 0; i < m; ++i) {
        const int a = i * kFull / (m / 2);
        // Falls from 255 to 0 at the middle, then rises again: m = 10 gives 255, 204, 153, 102,
        // 51, 0, 50, 101, 152, 203. For odd m the last a is 510, so the result still fits a byte.
        ramp[size_t(i)] = uint8_t(a <= kFull ? kFull - a : a - 256);
    }
    return ramp;
}

int RGBGradient::bevelRings(int bevelSize, QSize size)
{
    // Half the smaller side is the limit, so opposite edges of a ring never share a pixel.
    return std::max(0, std::min(bevelSize, std::min(size.width(), size.height()) / 2));
}

QImage RGBGradient::render(const Settings &settings, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    if (size.isEmpty())
        return image;
    const bool down = linesRunDown(settings.gradType);
    const int n = down ? size.height() : size.width();
    const int m = down ? size.width() : size.height();
    const std::vector<TColor32> lines = lineColors(settings, n);
    const std::vector<uint8_t> ramp = isSpectrum(settings.gradType) ? lightnessRamp(m) : std::vector<uint8_t>();
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<TColor32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int along = down ? y : x;
            const int across = down ? x : y;
            TColor32 pixel = lines[size_t(along)];
            if (!ramp.empty()) {
                // The overlay changes colour just past the middle, where the ramp is at its
                // lowest, so the switch leaves no visible seam.
                const TColor32 overlay = across <= m / 2 ? settings.colorFrom : settings.colorTo;
                pixel = blend(withAlpha(overlay, ramp[size_t(across)]), pixel);
            }
            row[x] = pixel;
        }
    }
    paintBevel(image, settings);
    return image;
}

// Raised rings: light on the top and left, dark on the bottom and right; a negative contrast sinks them.
void RGBGradient::paintBevel(QImage &image, const Settings &settings)
{
    if (settings.bevelContrast == 0)
        return;
    // A contrast of 50 gives alpha 127; 100 or more, of either sign, gives opaque rings.
    const int alpha = std::min(kPercent, std::abs(settings.bevelContrast)) * kFull / kPercent;
    const TColor32 light = withAlpha(clWhite32, alpha);
    const TColor32 dark = withAlpha(clBlack32, alpha);
    const TColor32 topLeft = settings.bevelContrast > 0 ? light : dark;
    const TColor32 bottomRight = settings.bevelContrast > 0 ? dark : light;
    // Blends with what the pixel already holds, so a ring must visit each pixel once or it would
    // be tinted twice.
    const auto shade = [&image](int x, int y, TColor32 colour) {
        auto *row = reinterpret_cast<TColor32 *>(image.scanLine(y));
        row[x] = blend(colour, row[x]);
    };
    const int width = image.width();
    const int height = image.height();
    for (int k = 0; k < bevelRings(settings.bevelSize, image.size()); ++k) {
        const int right = width - k - 1;
        const int bottom = height - k - 1;
        // The top run stops before the right corner and the bottom run starts after the left one;
        // those two corners are shaded separately below.
        for (int x = k; x < right; ++x) {
            shade(x, k, topLeft);
            shade(x + 1, bottom, bottomRight);
        }
        for (int y = k + 1; y < bottom; ++y) {
            shade(k, y, topLeft);
            shade(right, y, bottomRight);
        }
        shade(right, k, bottomRight);
        shade(k, bottom, topLeft);
    }
}
