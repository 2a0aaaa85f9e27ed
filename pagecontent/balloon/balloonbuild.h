// BalloonBuild: what the editor's and the reader's builds of the balloon tip window differ in.
#pragma once

#include "platform/graphics/color.h"

#include <QString>

struct BalloonBuild
{
    QString fontName;
    // "&" marks an accelerator and is not shown ("&&" shows one "&"); otherwise it shows as it stands.
    bool accelerators = true;
    // The text label's width range (0: sized to its text) and its greatest height (0: no limit).
    int minTextWidth = 0;
    int maxTextWidth = 0;
    int maxTextHeight = 0;
    // Room right of the wider label.
    int rightMargin = 10;
    // Width and height of the ellipse that rounds the corners.
    int cornerSize = 7;
    TColor frameColor = clBlack;
    // The frame colour is read from the theme when the balloon paints.
    bool themedFrame = false;

    static BalloonBuild editor();
    static BalloonBuild reader();
};
