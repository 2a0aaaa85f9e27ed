// ViewRenderer: draws the drawing view's picture (background, paper, grid, blocks) into an image.
#pragma once

#include "pagecontent/drawing/viewgeometry.h"

#include <QImage>
#include <QRegion>

namespace drawing {

class BlockDocument;

enum TGridKind { gkAuto, gkFixed };

class ViewRenderer
{
public:
    struct Options
    {
        bool showGrid = false;
        TGridKind gridKind = gkAuto;
        double gridHSize = 0.05;
        double gridVSize = 0.05;
        bool smooth = true;
    };

    // Draws into target, whose pixels are the view's client pixels. With a clip only the clip's pixels change:
    // the background, grid and blocks outside it are not drawn.
    static void render(QImage &target, const ViewGeometry &geometry, BlockDocument &document, const Options &options,
        const QRegion *clip = nullptr);

private:
    static void paintPage(QPainter &painter, const ViewGeometry &geometry, const Options &options);
    static void paintBlank(QPainter &painter, const ViewGeometry &geometry, const Options &options);
    static void paintGrid(QPainter &painter, const ViewGeometry &geometry, const Options &options, const QRectF &area);
    static void paintAutoGrid(QPainter &painter, const ViewGeometry &geometry, const QRectF &area);
    static void paintFixedGrid(
        QPainter &painter, const ViewGeometry &geometry, const Options &options, const QRectF &area);
};

} // namespace drawing
