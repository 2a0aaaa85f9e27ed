// The two builds of the balloon tip window.
#include "balloonbuild.h"

// Fills one settings record per build, starting from the defaults in the struct: the editor sets
// only its font, the reader also wrapping, limits and frame.
BalloonBuild BalloonBuild::editor()
{
    BalloonBuild build;
    build.fontName = QStringLiteral("Tahoma");
    return build;
}

BalloonBuild BalloonBuild::reader()
{
    BalloonBuild build;
    build.fontName = QStringLiteral("Segoe UI");
    build.accelerators = false;
    build.minTextWidth = 200;
    build.maxTextWidth = 450;
    build.maxTextHeight = 400;
    build.rightMargin = 20;
    build.cornerSize = 9;
    build.themedFrame = true;
    return build;
}
