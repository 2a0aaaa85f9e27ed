// RulerPainter: the ruler strips with their ticks, labels and the mouse marker.
#include "rulerpainter.h"

#include "pagecontent/drawing/viewgeometry.h"
#include "platform/graphics/color.h"
#include "ui/themecolors.h"

#include <QPainter>

namespace drawing {

namespace {
// Draws a horizontal and a vertical ruler along the top and left of the client area, then fills
// the square where they meet. Both strips share one routine that takes the ticks from the view
// geometry and swaps the axes, so the constants measure across the strip for either direction.
constexpr int kMajorTickStart = 2;
constexpr int kMinorTickStart = 6;
constexpr int kTickEnd = 16;
constexpr int kLabelOffset = 2;
constexpr int kLabelWidth = 60;
constexpr int kRulerFontSize = 6;
const QColor kMarkerColor(0, 0x80, 0);
} // namespace

void RulerPainter::paint(QPainter &painter, const ViewGeometry &geometry, QSize client, std::optional<QPoint> marker)
{
    paintRuler(painter, geometry, Qt::Horizontal, client.width(), marker);
    paintRuler(painter, geometry, Qt::Vertical, client.height(), marker);
    const int rulers = ViewGeometry::kRulerPixels;
    // The strips begin beyond this square, so neither of them paints it.
    painter.fillRect(QRect(0, 0, rulers, rulers), colorToQColor(ThemeColors.BtnFace));
}

void RulerPainter::paintRuler(QPainter &painter, const ViewGeometry &geometry, Qt::Orientation orientation, int length,
    std::optional<QPoint> marker)
{
    const bool horizontal = orientation == Qt::Horizontal;
    const int rulers = ViewGeometry::kRulerPixels;
    const QRect strip
        = horizontal ? QRect(rulers, 0, length - rulers, rulers) : QRect(0, rulers, rulers, length - rulers);
    painter.save();
    // Keeps labels inside the strip: in the vertical ruler their box can reach into the drawing.
    // save and restore confine the clip, pen and font to this call.
    painter.setClipRect(strip);
    painter.fillRect(strip, colorToQColor(ThemeColors.BtnFace));
    painter.setPen(colorToQColor(ThemeColors.BtnShadow));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(kRulerFontSize);
    painter.setFont(font);
    // Takes a position along the ruler and two across it: a major tick at 100 runs from (100, 2)
    // to (100, 16), or from (2, 100) to (16, 100) when vertical.
    const auto line = [&](int along, int from, int to) {
        if (horizontal)
            painter.drawLine(along, from, along, to);
        else
            painter.drawLine(from, along, to, along);
    };
    for (const ViewGeometry::RulerTick &tick : geometry.rulerTicks(orientation, length)) {
        line(tick.pixel, tick.major ? kMajorTickStart : kMinorTickStart, kTickEnd);
        if (!tick.major)
            continue;
        const QPoint at = horizontal ? QPoint(tick.pixel + kLabelOffset, kLabelOffset)
                                     : QPoint(kLabelOffset, tick.pixel + kLabelOffset);
        painter.drawText(QRect(at, QSize(kLabelWidth, rulers)), Qt::AlignLeft | Qt::AlignTop, tick.label);
    }
    // Drawn last so that the marker lies over the ticks and labels.
    if (marker) {
        painter.setPen(kMarkerColor);
        line(horizontal ? marker->x() : marker->y(), kMajorTickStart, kTickEnd);
    }
    painter.restore();
}

} // namespace drawing
