// The fill of a drawing block: solid colour, hatch, gradients, texture or none.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"

#include <QBrush>
#include <QImage>
#include <QTransform>

namespace drawing {

class FillStyle
{
public:
    static constexpr uint32_t kDefaultColor = 0xFFFFFFFF;
    static constexpr uint32_t kDefaultPatternColor = 0xFF000000;
    static constexpr uint32_t kDefaultGradientColor = 0xFF000000;

    FillStyle();

    // A brush for the box (x1, y1)-(x2, y2) of the space it fills in. Hatches are laid out in device
    // pixels whatever the zoom, so the brush needs the painter's current mapping to the device.
    QBrush makeBrush(double x1, double y1, double x2, double y2, const QTransform &toDevice = QTransform()) const;

    const QImage &texture() const { return m_texture; }
    // Takes the picture's size and pixels into the own 24-bit texture; a null picture changes nothing.
    void setTexture(const QImage &picture);
    QTransform textureMatrix() const;

    bool operator==(const FillStyle &other) const;

    uint32_t color = kDefaultColor;
    FillStyleType style = FillSolid;
    FillPatternType pattern = FillPatternHorizontal;
    uint32_t patternColor = kDefaultPatternColor;
    uint32_t gradientColor = kDefaultGradientColor;
    double gradientAngle = 0;
    // Stored and copied; textures always tile when drawn.
    TextureWrapModeType textureWrapStyle = TexWrapModeTile;
    double textureScaleX = 1.0;
    double textureScaleY = 1.0;
    double textureOffsetX = 0;
    double textureOffsetY = 0;
    double textureShearX = 0;
    double textureShearY = 0;

private:
    QImage m_texture;
};

} // namespace drawing
