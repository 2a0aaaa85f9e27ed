// ViewGeometry: where a drawing lies in its view: extent, paper origin, scroll position, conversions and rulers.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"

#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <vector>

namespace drawing {

enum TViewKind { vkPage, vkBlank };

// The pixel/unit arithmetic of the drawing view, kept apart from the widget so it can be checked without a
// window. Page coordinates are those of the document (origin at the paper's top-left corner); screen
// coordinates are client pixels.
class ViewGeometry
{
public:
    static constexpr int kRulerPixels = 18;
    // Scroll-bar values are document units times this.
    static constexpr double kScrollBarFactor = 100;
    // The special distances of scrollBy.
    static constexpr int kScrollPage = 0xFFFF;
    static constexpr int kScrollEnd = 0xFFFFFF;

    struct Settings
    {
        UnitType unit = Inch;
        double scale = 1.0;
        bool showRulers = true;
        TViewKind viewKind = vkPage;
    };

    struct RulerTick
    {
        int pixel; // along the strip
        bool major;
        QString label; // major ticks only
    };

    struct ScrollBarValues
    {
        bool visible = false;
        int maximum = 0;
        int page = 0;
        int position = 0;
    };

    // Recomputes extent, paper origin and view size for the paper and the client size; the scroll position stays.
    void update(const Settings &settings, QSizeF paper, QSize client);
    const Settings &settings() const { return m_settings; }

    QSizeF extent() const { return m_extent; }
    QPointF paperOrigin() const { return m_paperOrigin; }
    QSizeF paperSize() const { return m_paper; }
    QSizeF viewSize() const { return m_view; }
    QPointF scroll() const { return m_scroll; }
    // The scroll position of a fresh view: the paper's corner in vkPage, (0, 0) in vkBlank.
    void resetScroll();
    void setScroll(QPointF scroll);

    // Pixels per document unit at the unit and zoom; 0 when the zoom is not positive.
    double pixelsPerUnit() const;
    double pixelsToUnits(double pixels) const;
    int unitsToPixels(double length) const;
    int rulerPixels() const { return m_settings.showRulers ? kRulerPixels : 0; }
    // Page space (paper origin at 0) to client pixels, and back.
    QTransform pageToScreen() const;
    QPoint documentToScreen(QPointF page) const;
    QPointF screenToDocument(QPointF screen) const;
    // Extent space (in which the background is drawn) to client pixels.
    QTransform extentToScreen() const;

    // The ruler step in document units: the smallest whole number of units that is more than 49 pixels, in tens
    // above 10, at least 10 in centimetre drawings (which hold millimetres).
    double rulerStep() const;
    // The major and minor ticks of the top (horizontal) or left ruler that fall inside length pixels of the strip.
    std::vector<RulerTick> rulerTicks(Qt::Orientation orientation, int length) const;

    // Moves one axis: 0 stays, +-kScrollPage a view, +-kScrollEnd to an end, any other value that many units.
    // False when the position did not change.
    bool scrollBy(Qt::Orientation orientation, double distance);
    // Takes a scroll-bar value (units x 100).
    bool scrollTo(Qt::Orientation orientation, int barValue);
    ScrollBarValues scrollBar(Qt::Orientation orientation) const;

private:
    double maxScroll(Qt::Orientation orientation) const;
    double clampScroll(Qt::Orientation orientation, double value) const;

    Settings m_settings;
    QSizeF m_extent;
    QPointF m_paperOrigin;
    QSizeF m_paper;
    QSizeF m_view;
    QPointF m_scroll;
};

} // namespace drawing
