// Sampling named pixels of a rendered picture against expected colours, with the stated tolerance.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <gtest/gtest.h>

// Pixel tests compare each sampled pixel within 2 levels per channel.
constexpr int PixelTolerance = 2;

inline ::testing::AssertionResult pixelIs(const QImage &image, QPoint point, const QColor &expected)
{
    if (!image.rect().contains(point))
        return ::testing::AssertionFailure() << "(" << point.x() << "," << point.y() << ") lies outside the picture";
    const QColor actual = image.pixelColor(point);
    const bool close = std::abs(actual.red() - expected.red()) <= PixelTolerance
        && std::abs(actual.green() - expected.green()) <= PixelTolerance
        && std::abs(actual.blue() - expected.blue()) <= PixelTolerance;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << point.x() << "," << point.y() << ") is "
                                         << actual.name().toStdString() << ", expected "
                                         << expected.name().toStdString();
}

// One named sample: where, what colour, and the part's name for the failure message.
struct PixelSample
{
    const char *part;
    QPoint point;
    QColor expected;
};

inline void expectSamples(const QImage &image, std::initializer_list<PixelSample> samples)
{
    for (const PixelSample &s : samples)
        EXPECT_TRUE(pixelIs(image, s.point, s.expected)) << s.part;
}

// A picture of the given size filled with one colour, to paint on.
inline QImage canvas(QSize size, const QColor &background)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    return image;
}
