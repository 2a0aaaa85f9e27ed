// The fill of a drawing block and the brushes it makes.
#include "fillstyle.h"

#include "pagecontent/drawing/hatchpatterns.h"

#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace drawing {

namespace {
constexpr int kRectGradientSize = 64;
// Just past the ellipse the path gradient stops painting, as the area outside its path is not filled.
constexpr double kBeyondEllipse = 1.0001;

QColor argb(uint32_t value)
{
    return QColor::fromRgba(value);
}

QBrush linearGradientBrush(const QRectF &box, uint32_t from, uint32_t to, double angleDegrees)
{
    // The gradient runs along the angle; its first and last lines touch the box's outermost corners.
    const double radians = qDegreesToRadians(angleDegrees);
    const QPointF direction(std::cos(radians), std::sin(radians));
    const QPointF corners[] = { box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight() };
    double low = 0, high = 0;
    bool first = true;
    for (const QPointF &corner : corners) {
        const double projection = QPointF::dotProduct(corner - box.center(), direction);
        low = first ? projection : std::min(low, projection);
        high = first ? projection : std::max(high, projection);
        first = false;
    }
    QLinearGradient gradient(box.center() + direction * low, box.center() + direction * high);
    gradient.setColorAt(0, argb(from));
    gradient.setColorAt(1, argb(to));
    return QBrush(gradient);
}

QBrush ellipseGradientBrush(const QRectF &box, uint32_t centre, uint32_t surround)
{
    QRadialGradient gradient(QPointF(0, 0), kBeyondEllipse);
    gradient.setColorAt(0, argb(centre));
    gradient.setColorAt(1 / kBeyondEllipse, argb(surround));
    gradient.setColorAt(1, Qt::transparent);
    QBrush brush(gradient);
    brush.setTransform(QTransform(box.width() / 2, 0, 0, box.height() / 2, box.center().x(), box.center().y()));
    return brush;
}

// A rectangle gradient: the colour depends on how far a pixel lies from the centre towards the nearest side.
QImage rectGradientPicture(uint32_t centre, uint32_t surround)
{
    static QHash<QPair<uint32_t, uint32_t>, QImage> cache;
    const auto key = qMakePair(centre, surround);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QImage picture(kRectGradientSize, kRectGradientSize, QImage::Format_ARGB32);
    const QColor inner = argb(centre), outer = argb(surround);
    const double half = kRectGradientSize / 2.0;
    for (int y = 0; y < kRectGradientSize; ++y) {
        for (int x = 0; x < kRectGradientSize; ++x) {
            const double t = std::max(std::abs(x + 0.5 - half), std::abs(y + 0.5 - half)) / half;
            auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
            picture.setPixelColor(x, y,
                QColor(mix(inner.red(), outer.red()), mix(inner.green(), outer.green()),
                    mix(inner.blue(), outer.blue()), mix(inner.alpha(), outer.alpha())));
        }
    }
    if (cache.size() > 256)
        cache.clear();
    cache.insert(key, picture);
    return picture;
}

// One black pixel, shared by every fill until it is given a texture of its own.
const QImage &defaultTexture()
{
    static const QImage texture = [] {
        QImage black(1, 1, QImage::Format_RGB888);
        black.fill(Qt::black);
        return black;
    }();
    return texture;
}

QBrush rectGradientBrush(const QRectF &box, uint32_t centre, uint32_t surround)
{
    QBrush brush(rectGradientPicture(centre, surround));
    brush.setTransform(QTransform::fromScale(box.width() / kRectGradientSize, box.height() / kRectGradientSize)
        * QTransform::fromTranslate(box.left(), box.top()));
    return brush;
}
} // namespace

FillStyle::FillStyle()
    : m_texture(defaultTexture())
{
}

QBrush FillStyle::makeBrush(double x1, double y1, double x2, double y2, const QTransform &toDevice) const
{
    const QRectF box(x1, y1, x2 - x1, y2 - y1);
    switch (style) {
    case FillSolid:
        return QBrush(argb(color));
    case FillPattern: {
        QBrush brush(HatchPatterns::image(pattern, patternColor, color));
        brush.setTransform(toDevice.inverted());
        return brush;
    }
    case FillLinearGradient:
        return linearGradientBrush(box, color, gradientColor, gradientAngle);
    case FillPathGradient:
        return ellipseGradientBrush(box, color, gradientColor);
    case FillTexture: {
        QBrush brush(m_texture);
        brush.setTransform(textureMatrix());
        return brush;
    }
    case FillNone:
        return QBrush(QColor(Qt::transparent));
    case FillPathGradientRect:
        return rectGradientBrush(box, color, gradientColor);
    }
    return QBrush(argb(color));
}

void FillStyle::setTexture(const QImage &picture)
{
    if (picture.isNull())
        return;
    // The blocks of a drawing read from a file share a few textures: each is converted once. A picture's cache
    // key names its very pixels.
    thread_local std::pair<qint64, QImage> lastConverted;
    if (lastConverted.second.isNull() || lastConverted.first != picture.cacheKey())
        lastConverted = { picture.cacheKey(), picture.convertToFormat(QImage::Format_RGB888) };
    m_texture = lastConverted.second;
}

QTransform FillStyle::textureMatrix() const
{
    return QTransform(textureScaleX, textureShearX, textureShearY, textureScaleY, textureOffsetX, textureOffsetY);
}

bool FillStyle::operator==(const FillStyle &other) const
{
    return color == other.color && style == other.style && pattern == other.pattern
        && patternColor == other.patternColor && gradientColor == other.gradientColor
        && gradientAngle == other.gradientAngle && textureWrapStyle == other.textureWrapStyle
        && textureScaleX == other.textureScaleX && textureScaleY == other.textureScaleY
        && textureOffsetX == other.textureOffsetX && textureOffsetY == other.textureOffsetY
        && textureShearX == other.textureShearX && textureShearY == other.textureShearY && m_texture == other.m_texture;
}

} // namespace drawing
