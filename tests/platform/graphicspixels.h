// Pixel comparison for the picture tests: channels within a stated tolerance.
#pragma once

#include <QImage>
#include <QRgb>
#include <cstdlib>
#include <gtest/gtest.h>

// Compares two colours channel by channel and gives a gtest result, so a failing EXPECT_TRUE
// prints both colours in hexadecimal. pixelNear rejects positions outside the image, then hands
// the pixel on and adds the coordinates.
inline ::testing::AssertionResult rgbaNear(QRgb actual, QRgb expected, int tolerance)
{
    const int differences[4] = { qRed(actual) - qRed(expected), qGreen(actual) - qGreen(expected),
        qBlue(actual) - qBlue(expected), qAlpha(actual) - qAlpha(expected) };
    for (const int difference : differences) {
        // A difference equal to the tolerance passes: with tolerance 2, 102 against 100 is near
        // and 103 is not.
        if (std::abs(difference) > tolerance) {
            return ::testing::AssertionFailure() << "actual #" << std::hex << actual << " expected #" << expected
                                                 << std::dec << " (tolerance " << tolerance << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult pixelNear(const QImage &image, int x, int y, QRgb expected, int tolerance)
{
    if (!image.valid(x, y))
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the picture";
    return rgbaNear(image.pixel(x, y), expected, tolerance) << " at (" << x << ", " << y << ")";
}
