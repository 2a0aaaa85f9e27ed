// GripPictures: the SVG grip pictures, loaded once.
#include "grippictures.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <memory>

// Outside any namespace: the resource's initialiser is declared where this is called.
static void initGripResources()
{
    // Registers the embedded resources at run time, which is needed when they are linked from a
    // static library. Calling it once per list does no harm.
    Q_INIT_RESOURCE(grips);
}

namespace {

// Valid indexes are 0 to 7, and the numbers in the file names match them.
constexpr int kPictureCount = 8;
using Renderers = std::array<std::unique_ptr<QSvgRenderer>, kPictureCount>;

Renderers loadList(const char *kind)
{
    // Must come before the loop: the ":/grips/" paths resolve once the resources are registered.
    // For kind "rotate" and index 5 the loop opens ":/grips/rotate5.svg".
    initGripResources();
    Renderers renderers;
    for (int index = 0; index < kPictureCount; ++index)
        renderers[size_t(index)]
            = std::make_unique<QSvgRenderer>(QStringLiteral(":/grips/%1%2.svg").arg(QLatin1String(kind)).arg(index));
    return renderers;
}

void draw(const Renderers &renderers, QPainter &painter, int index, const QRectF &rect)
{
    // An index outside 0 to 7 draws nothing, so the array is not read out of bounds.
    if (index < 0 || index >= kPictureCount)
        return;
    renderers[size_t(index)]->render(&painter, rect);
}

} // namespace

namespace GripPictures {

void drawResize(QPainter &painter, int index, const QRectF &rect)
{
    // Loaded by the first call and kept until the program ends; the rotate pictures have their own
    // list and load separately.
    static const Renderers renderers = loadList("resize");
    draw(renderers, painter, index, rect);
}

void drawRotate(QPainter &painter, int index, const QRectF &rect)
{
    static const Renderers renderers = loadList("rotate");
    draw(renderers, painter, index, rect);
}

} // namespace GripPictures
