// TColor, the colour of control painting: $00BBGGRR, or a reference $800000xx to system colour xx.
#include "color.h"

#include <array>

namespace {

// The Windows classic scheme: what system colours look like before the ui layer installs its theme.
constexpr std::array<QRgb, SystemColorCount> ClassicSystemColors = {
    qRgb(212, 208, 200), // 0 scroll bar
    qRgb(58, 110, 165), // 1 desktop background
    qRgb(10, 36, 106), // 2 active caption
    qRgb(128, 128, 128), // 3 inactive caption
    qRgb(212, 208, 200), // 4 menu
    qRgb(255, 255, 255), // 5 window
    qRgb(0, 0, 0), // 6 window frame
    qRgb(0, 0, 0), // 7 menu text
    qRgb(0, 0, 0), // 8 window text
    qRgb(255, 255, 255), // 9 caption text
    qRgb(212, 208, 200), // 10 active border
    qRgb(212, 208, 200), // 11 inactive border
    qRgb(128, 128, 128), // 12 application work space
    qRgb(10, 36, 106), // 13 highlight
    qRgb(255, 255, 255), // 14 highlight text
    qRgb(212, 208, 200), // 15 button face
    qRgb(128, 128, 128), // 16 button shadow
    qRgb(128, 128, 128), // 17 grey text
    qRgb(0, 0, 0), // 18 button text
    qRgb(212, 208, 200), // 19 inactive caption text
    qRgb(255, 255, 255), // 20 button highlight
    qRgb(64, 64, 64), // 21 3-D dark shadow
    qRgb(212, 208, 200), // 22 3-D light
    qRgb(0, 0, 0), // 23 tooltip text
    qRgb(255, 255, 225), // 24 tooltip background
    qRgb(181, 181, 181), // 25 alternate button face
    qRgb(0, 0, 128), // 26 hot-tracked item
    qRgb(166, 202, 240), // 27 active caption gradient
    qRgb(192, 192, 192), // 28 inactive caption gradient
    qRgb(10, 36, 106), // 29 menu highlight
    qRgb(212, 208, 200), // 30 menu bar
    qRgb(0, 0, 0), // 31 not defined
};

SystemColorResolver &installedResolver()
{
    static SystemColorResolver resolver;
    return resolver;
}

QColor opaque(QColor color)
{
    if (!color.isValid())
        return QColor(Qt::black);
    color.setAlpha(255);
    return color;
}

} // namespace

QColor classicSystemColor(int index)
{
    if (index < 0 || index >= SystemColorCount)
        return QColor(Qt::black);
    return QColor(ClassicSystemColors[static_cast<std::size_t>(index)]);
}

void setSystemColorResolver(SystemColorResolver resolver)
{
    installedResolver() = std::move(resolver);
}

QColor resolveSystemColor(int index)
{
    const SystemColorResolver &resolver = installedResolver();
    if (!resolver || index < 0 || index >= SystemColorCount)
        return classicSystemColor(index);
    return opaque(resolver(index));
}

TColor colorToRgb(TColor color)
{
    if (!isSystemColor(color))
        return color;
    const QColor resolved = resolveSystemColor(systemColorIndex(color));
    return rgbColor(resolved.red(), resolved.green(), resolved.blue());
}

QColor colorToQColor(TColor color)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return QColor();
    if (isSystemColor(color))
        return resolveSystemColor(systemColorIndex(color));
    return QColor(colorRed(color), colorGreen(color), colorBlue(color));
}

TColor qColorToColor(const QColor &color)
{
    if (!color.isValid() || color.alpha() == 0)
        return clNone;
    return rgbColor(color.red(), color.green(), color.blue());
}

QRgb colorToQRgb(TColor color)
{
    const QColor converted = colorToQColor(color);
    return converted.isValid() ? converted.rgba() : qRgba(0, 0, 0, 0);
}

TColor qRgbToColor(QRgb rgb)
{
    return qColorToColor(QColor::fromRgba(rgb));
}
