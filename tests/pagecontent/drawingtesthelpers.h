// Shared set-up of the drawing tests: a document with known pixel and grid sizes, and pixel sampling.
#pragma once

#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/drawingglobals.h"
#include "pagecontent/drawing/root.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace drawingtest {

// One pixel is 0.01 document units, the grid 0.125, as a view at 100 pixels per unit would set them.
class DrawingTest : public ::testing::Test
{
protected:
    static constexpr double kPixel = 0.01;

    void SetUp() override
    {
        drawing::DrawingGlobals::setPixelSize(kPixel);
        drawing::DrawingGlobals::setGridSize(0.125);
    }

    drawing::Root *root() const { return document.root(); }

    template <typename Kind> Kind *add(double left = 0, double top = 0, double width = 1, double height = 1)
    {
        auto *block = new Kind;
        root()->addChild(block);
        block->setBlockBounds(false, left, top, width, height, 0);
        return block;
    }

    drawing::BlockDocument document;
};

// Renders the document at the given pixels per unit onto white.
inline QImage render(drawing::BlockDocument &document, int width, int height, double pixelsPerUnit)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    document.paint(painter);
    return image;
}

// True when every channel of the pixel is within tolerance of the expected colour.
inline ::testing::AssertionResult pixelNear(const QImage &image, int x, int y, QColor expected, int tolerance = 2)
{
    const QColor actual = image.pixelColor(x, y);
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << qPrintable(actual.name())
                                         << ", expected " << qPrintable(expected.name());
}

} // namespace drawingtest
