// The benchmarks' big drawing: 10,000 blocks of every kind on a 20 x 20 unit page, made once per process.
#pragma once

#include "pagecontent/drawing/arrow.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/drawingglobals.h"
#include "pagecontent/drawing/ellipse.h"
#include "pagecontent/drawing/image.h"
#include "pagecontent/drawing/line.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/roundrect.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawing/vertexshape.h"
#include "pagecontent/drawing/zarnmetaimage.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace DrawingBench {

using namespace drawing;

// Fills a square grid: 10,000 blocks at kColumns a row make 100 rows of 100.
constexpr int kBlockCount = 10000;
// Holds the whole page: 20 units at 100 pixels each are 2000 pixels a side. A change to
// kPixelsPerUnit needs the same change here.
constexpr int kCanvasSide = 2000;
constexpr double kPixelsPerUnit = 100; // the page is 20 x 20 units
constexpr int kColumns = 100;
// The cases of makeBlock: every kind that paints, with gradient, hatch and texture fills.
constexpr int kKinds = 16;

inline QByteArray smallPng()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Returns a new block whose kind depends on index alone, so the mix repeats every kKinds blocks:
// 0, 16 and 32 are all gradient rectangles. Position, size and angle are left to bigDrawing.
inline Block *makeBlock(int index)
{
    // Encoded on the first call and kept, so the later meta images don't pay for another PNG
    // encoding.
    static const QByteArray png = smallPng();
    QImage texture(4, 4, QImage::Format_RGB32);
    texture.fill(Qt::yellow);
    switch (index % kKinds) {
    case 0: {
        auto *rect = new Rect;
        rect->fill().style = FillLinearGradient;
        rect->fill().gradientAngle = 45;
        return rect;
    }
    case 1: {
        auto *ellipse = new Ellipse;
        ellipse->fill().style = FillPattern;
        ellipse->fill().pattern = FillPatternDiagonalCross;
        return ellipse;
    }
    case 2: {
        auto *round = new RoundRect;
        round->fill().style = FillTexture;
        round->fill().setTexture(texture);
        return round;
    }
    case 3: {
        auto *rect = new Rect;
        rect->fill().style = FillPathGradient;
        return rect;
    }
    case 4:
        return new Line;
    case 5:
        return new Arrow;
    case 6: {
        auto *text = new TextBlock;
        text->setText(QStringLiteral("Block %1").arg(index));
        return text;
    }
    case 7: {
        auto *image = new Image;
        image->setImage(texture);
        return image;
    }
    case 8: {
        auto *meta = new ZarnMetaImage;
        meta->setBytes(png);
        return meta;
    }
    case 15: {
        auto *rect = new Rect;
        rect->fill().style = FillPathGradientRect;
        return rect;
    }
    // Takes the remainders 9 to 14, which share the vertex code below; 15 has its own case above.
    // The inner default therefore stands for 14 alone: index 30 gives 30 % 16 = 14, a FillBezier.
    default: {
        VertexShape *shape = nullptr;
        switch (index % kKinds) {
        case 9:
            shape = new Polygon;
            break;
        case 10:
            shape = new Polyline;
            break;
        case 11:
            shape = new Spline;
            break;
        case 12:
            shape = new FillSpline;
            break;
        case 13:
            shape = new Bezier;
            break;
        default:
            shape = new FillBezier;
            break;
        }
        for (const QPointF &vertex : { QPointF(0, 0), QPointF(0.1, 0.05), QPointF(0.05, 0.15), QPointF(0.15, 0.1) })
            shape->addVertex(vertex.x(), vertex.y());
        shape->fitToPoints();
        return shape;
    }
    }
}

// Fills the drawing on the first call and returns the same document by reference afterwards.
// Callers share it, so a benchmark that loads or undoes works on a copy made from its stream. The
// child count is the guard: an emptied document would be filled again.
inline BlockDocument &bigDrawing()
{
    static BlockDocument document;
    if (document.root()->childCount() == 0) {
        DrawingGlobals::setPixelSize(1 / kPixelsPerUnit);
        for (int index = 0; index < kBlockCount; ++index) {
            Block *block = makeBlock(index);
            document.addBlock(block);
            // The row comes from integer division: index 1234 is column 34, row 12, so x = 6.8 and
            // y = 2.4.
            const double x = (index % kColumns) * 0.2, y = (index / kColumns) * 0.2;
            // Smaller than its 0.2 unit cell: 18 x 15 pixels in a cell of 20 x 20, the same layout
            // as the plain rectangles that QPainter draws for comparison.
            block->setBlockBounds(false, x, y, 0.18, 0.15, 0);
            // Neither 3 nor 5 shares a factor with the 16 kinds, so the turned blocks and the
            // candidates for a text come round to every kind.
            if (index % 3 == 0)
                block->setAngle(15);
            // A block that is its own inner text block is passed over and keeps the text it has.
            if (index % 5 == 0 && block->innerTextBlock() != block)
                block->setText(QStringLiteral("T%1").arg(index));
        }
    }
    return document;
}

} // namespace DrawingBench
