// Helpers of the picture tests: pixels compared within a stated tolerance, bytes spelled as numbers.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>

// Compares colours channel by channel, alpha included, and builds byte arrays from plain numbers.
// pixelNear checks the position, passes the pixel to rgbaNear and adds the coordinates to
// whichever result comes back.
inline ::testing::AssertionResult rgbaNear(QRgb actual, QRgb expected, int tolerance)
{
    const int differences[4] = { qRed(actual) - qRed(expected), qGreen(actual) - qGreen(expected),
        qBlue(actual) - qBlue(expected), qAlpha(actual) - qAlpha(expected) };
    for (const int difference : differences) {
        // The limit itself still passes: with tolerance 0 only equal channels do.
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

// Hand-written file bytes, one number per byte.
inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    // The cast keeps the low eight bits, so 0x89 arrives as the byte 0x89 even where char is
    // signed and the stored value is negative.
    for (const int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}
