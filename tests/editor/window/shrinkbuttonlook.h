// The shrink button of a splitter in a shown window: its gradient, arrow and grip sampled in the theme's colours, and
// real clicks around its edge, where a press up to two pixels outside the drawn button still collapses the panel.
#pragma once

#include "ui/drawroutines.h"
#include "ui/exsplitter.h"
#include "ui/pixelsampling.h"
#include "ui/themecolors.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace ShrinkButtonLook {

inline QColor entry(TColor c)
{
    return colorToQColor(c);
}

// The points of the button's picture, in the handle's coordinates, with the colour each one shows: the face just
// before the button, the gradient's two ends across it, an arrow at its start and a dot of the grip.
inline std::vector<PixelSample> samples(const TExSplitter &splitter)
{
    const QRect r = splitter.ButtonRect().adjusted(-1, -1, 1, 1);
    const QColor face = entry(ThemeColors.BtnFace), hilite = entry(ThemeColors.BtnHighlight);
    const QColor faceShade = entry(ThemeColors.BtnFaceShade), shadow = entry(ThemeColors.BtnShadow);
    const QColor dkShadow = entry(ThemeColors.DkShadow3D);
    if (splitter.orientation() == Qt::Horizontal) { // a left or right splitter: the button runs down the handle
        const int cx = (r.x() + r.x() + r.width()) / 2;
        const int arrowBase = splitter.arrowDirection() == Qt::RightArrow ? cx - 2 : cx;
        return {
            { "face before the button", { cx, r.top() - 2 }, face },
            { "gradient, first column", { r.left(), r.top() + 10 }, hilite },
            { "gradient, last column", { r.right(), r.top() + 10 }, faceShade },
            { "arrow at the button's start", { arrowBase, r.top() + 6 }, shadow },
            { "grip, shadow dot", { cx - 2, r.top() + 15 }, shadow },
            { "grip, dark dot", { cx - 1, r.top() + 15 }, dkShadow },
        };
    }
    const int cy = (r.y() + r.y() + r.height()) / 2;
    return {
        { "face before the button", { r.left() - 2, cy }, face },
        { "gradient, first row", { r.left() + 12, r.top() }, hilite },
        { "gradient, last row", { r.left() + 12, r.bottom() }, faceShade },
        { "arrow at the button's start", { r.left() + 6, cy }, shadow },
        { "grip, light dot", { r.left() + 15, cy - 1 }, hilite },
        { "grip, shadow dot", { r.left() + 15, cy }, shadow },
        { "grip, dark dot", { r.left() + 15, cy + 1 }, dkShadow },
    };
}

// The handle as it shows inside the picture of its window, sampled at the points above.
inline void expectLook(const QImage &windowPicture, const TExSplitter &splitter)
{
    const QWidget &handle = *splitter.splitterHandle();
    const QPoint origin = handle.mapTo(handle.window(), QPoint(0, 0));
    for (const PixelSample &s : samples(splitter))
        EXPECT_TRUE(pixelIs(windowPicture, origin + s.point, s.expected)) << s.part;
}

// Clicks with the real mouse at points along the handle, measured from the drawn button's start and end: each one
// within two pixels collapses the panel and a second click there gives it back its exact size; one pixel further
// out the press is the start of a drag that moves nothing.
inline void expectClicksAroundTheButton(TExSplitter &splitter)
{
    QWidget &handle = *splitter.splitterHandle();
    const bool sideways = splitter.orientation() == Qt::Horizontal;
    const QRect button = splitter.ButtonRect();
    const int start = sideways ? button.top() : button.left();
    const int end = sideways ? button.bottom() : button.right();
    const int across = (sideways ? handle.width() : handle.height()) / 2;
    const auto point
        = [sideways, across](int along) { return sideways ? QPoint(across, along) : QPoint(along, across); };
    const struct
    {
        const char *where;
        int along;
        bool toggles;
    } clicks[] = {
        { "three pixels before the button", start - 3, false },
        { "two pixels before the button", start - 2, true },
        { "on the button's first pixel", start, true },
        { "in the button's middle", (start + end) / 2, true },
        { "two pixels past the button's end", end + 2, true },
    };
    ASSERT_FALSE(splitter.Shrunk());
    const int openSize = splitter.neighbourSize();
    ASSERT_GT(openSize, splitter.CollapsedSize() + 20);
    for (const auto &click : clicks) {
        SCOPED_TRACE(click.where);
        QTest::mouseClick(&handle, Qt::LeftButton, {}, point(click.along));
        QCoreApplication::processEvents();
        EXPECT_EQ(splitter.Shrunk(), click.toggles);
        EXPECT_EQ(splitter.neighbourSize(), click.toggles ? splitter.CollapsedSize() : openSize);
        if (!splitter.Shrunk())
            continue;
        QTest::mouseClick(&handle, Qt::LeftButton, {}, point(click.along));
        QCoreApplication::processEvents();
        EXPECT_FALSE(splitter.Shrunk());
        EXPECT_EQ(splitter.neighbourSize(), openSize);
    }
}

} // namespace ShrinkButtonLook
