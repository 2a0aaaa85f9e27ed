// Paints a range bar in either of its two styles from its state and a set of resolved colours.
#include "ui/rangebarpainter.h"

#include "ui/controlsbuild.h"
#include "ui/drawroutines.h"
#include "ui/rangebarcore.h"

#include <QPainter>

namespace {

// Every side but the one facing away from the arrow's direction: that side of a button or track meets the
// next part of the bar and stays open.
int sidesExceptOpposite(TRBArrowDirection direction)
{
    // An arrow to the left, for example, leaves the right side open, where the previous button
    // meets the track and the previous track meets the handle.
    switch (direction) {
    case adLeft:
        return AllSides & ~SideRight;
    case adUp:
        return AllSides & ~SideBottom;
    case adRight:
        return AllSides & ~SideLeft;
    default:
        return AllSides & ~SideTop;
    }
}

// The flat style's highlight and shadow of the handle, relative to its colour.
constexpr int HandleRelief = 24;
// The corners of the flat handle's outline: rounded 3 x 3, or square in the reader's build.
constexpr int HandleCornerSize = 3;
constexpr int ReaderHandleCornerSize = 0;
// Ridges of the handle's grip are 2 pixels wide and inset 2 pixels from its sides.
constexpr int GripRidge = 2;
constexpr int GripInset = 2;
constexpr int LongGripLength = 10;

} // namespace

RangeBarPainter::RangeBarPainter(
    const RangeBarCore &bar, const RangeBarColors &colors, TRBBackgnd background, bool showHandleGrip)
    : m_bar(bar)
    , m_colors(colors)
    , m_background(background)
    , m_showHandleGrip(showHandleGrip)
{
}

void RangeBarPainter::paint(QPainter &painter)
{
    // False for a disabled bar and also when the range fits the window; then no handle is painted,
    // and ZoneRect() lets the two tracks meet in the middle.
    const bool enabled = m_bar.IsDrawnEnabled();
    const TRBHitZone pressed = m_bar.pressedZone();
    const TRBHitZone hovered = m_bar.hoveredZone();
    if (m_bar.showArrows()) {
        PaintButton(painter, m_bar.ZoneRect(hzPrevButton), m_bar.previousDirection(), pressed == hzPrevButton, enabled,
            hovered == hzPrevButton);
        PaintButton(painter, m_bar.ZoneRect(hzNextButton), m_bar.nextDirection(), pressed == hzNextButton, enabled,
            hovered == hzNextButton);
    }
    const QRect handle = enabled ? m_bar.HandleRect() : QRect();
    PaintTrack(painter, m_bar.ZoneRect(hzPrevTrack), m_bar.previousDirection(), pressed == hzPrevTrack, enabled,
        hovered == hzPrevTrack);
    PaintTrack(painter, m_bar.ZoneRect(hzNextTrack), m_bar.nextDirection(), pressed == hzNextTrack, enabled,
        hovered == hzNextTrack);
    if (!handle.isEmpty())
        PaintHandle(painter, handle, m_bar.kind() == Qt::Horizontal, pressed == hzHandle, hovered == hzHandle);
}

void RangeBarPainter::paintBorder(QPainter &painter, const QRect &outer) const
{
    Frame3DLines(painter, outer, m_colors.systemShadow, m_colors.systemHighlight);
}

void RangeBarPainter::PaintButton(
    QPainter &painter, QRect rect, TRBArrowDirection direction, bool pushed, bool enabled, bool)
{
    // The core gives the buttons an empty rectangle when the bar is too short for them.
    if (rect.isEmpty())
        return;
    if (m_bar.style() == rbsMac)
        paintFlatButton(painter, rect, direction, pushed, enabled);
    else
        paintClassicButton(painter, rect, direction, pushed, enabled);
}

void RangeBarPainter::PaintHandle(QPainter &painter, QRect rect, bool horizontal, bool pushed, bool)
{
    // A press on the handle shows only in the flat style; the classic handle looks the same while
    // it is dragged.
    if (m_bar.style() == rbsMac)
        paintFlatHandle(painter, rect, horizontal, pushed);
    else
        paintClassicHandle(painter, rect);
}

void RangeBarPainter::PaintTrack(QPainter &painter, QRect rect, TRBArrowDirection direction, bool pushed, bool, bool)
{
    // With the handle at one end, the track on that side has no length.
    if (rect.isEmpty())
        return;
    if (m_bar.style() == rbsMac)
        paintFlatTrack(painter, rect, direction, pushed);
    else
        paintClassicTrack(painter, rect, pushed);
}

// --- the classic style: raised system-coloured buttons and handle over a checkered track

void RangeBarPainter::paintRaisedEdge(QPainter &painter, QRect &rect) const
{
    // The caller's rectangle is passed on by reference, so the fill that follows uses whatever the
    // two bevels leave in it.
    DrawBevel(painter, rect, m_colors.systemLight, m_colors.systemDarkShadow, true);
    DrawBevel(painter, rect, m_colors.systemHighlight, m_colors.systemShadow, true);
}

void RangeBarPainter::paintClassicButton(
    QPainter &painter, QRect rect, TRBArrowDirection direction, bool pushed, bool enabled)
{
    if (pushed) {
        DrawBevel(painter, rect, m_colors.systemShadow, m_colors.systemShadow, true);
        FillSolid(painter, rect, m_colors.systemFace);
        // Moved only after the fill, so just the arrow shifts by a pixel while the button's face
        // stays in place.
        rect.translate(1, 1);
    } else {
        paintRaisedEdge(painter, rect);
        FillSolid(painter, rect, m_colors.systemFace);
    }
    if (enabled) {
        DrawArrowGlyph(painter, rect, direction, m_colors.systemText);
        return;
    }
    // The light copy lies one pixel down and right and has to come first; the shadow copy over it
    // makes the arrow look engraved.
    DrawArrowGlyph(painter, rect.translated(1, 1), direction, m_colors.systemHighlight);
    DrawArrowGlyph(painter, rect, direction, m_colors.systemShadow);
}

void RangeBarPainter::paintClassicHandle(QPainter &painter, QRect rect)
{
    paintRaisedEdge(painter, rect);
    FillSolid(painter, rect, m_colors.systemFace);
}

void RangeBarPainter::paintClassicTrack(QPainter &painter, QRect rect, bool pushed)
{
    // Two equal colours turn the checkered fill into a plain one for a held track. This style does
    // not look at the background setting.
    if (pushed)
        FillCheckered(painter, rect, m_colors.systemWindowFrame, m_colors.systemWindowFrame);
    else
        FillCheckered(painter, rect, m_colors.systemHighlight, m_colors.Color);
}

// --- the flat style: one-pixel frames and gradients in the theme colours

void RangeBarPainter::paintFlatButton(
    QPainter &painter, QRect rect, TRBArrowDirection direction, bool pushed, bool enabled)
{
    const int sides = sidesExceptOpposite(direction);
    if (!enabled) {
        DrawRectSides(painter, rect, sides, m_colors.ShadowColor);
        FillSolid(painter, rect, m_colors.ButtonColor);
        // The disabled and pressed states draw no bevel; the arrow's rectangle is inset by one
        // pixel instead.
        rect.adjust(1, 1, -1, -1);
        DrawArrowGlyph(painter, rect.translated(1, 1), direction, m_colors.HighLightColor);
        DrawArrowGlyph(painter, rect, direction, m_colors.ShadowColor);
        return;
    }
    DrawRectSides(painter, rect, sides, m_colors.themeShadow);
    if (pushed) {
        FillSolid(painter, rect, m_colors.ButtonColor);
        rect.translate(1, 1);
        rect.adjust(1, 1, -1, -1);
    } else {
        DrawBevel(painter, rect, m_colors.HighLightColor, m_colors.ShadowColor, true);
        FillSolid(painter, rect, m_colors.ButtonColor);
        // The plain fill above remains the face of the button when the theme has no tint;
        // otherwise the gradient goes over it.
        if (m_colors.themeTinted)
            FillGradient(painter, rect, m_colors.themeHighlight, m_colors.themeFaceShade, GradientDirection::Vertical);
    }
    DrawArrowGlyph(painter, rect, direction, m_colors.themeShadow);
}

void RangeBarPainter::paintFlatHandle(QPainter &painter, QRect rect, bool horizontal, bool pushed)
{
    const QColor hi = shiftChannels(m_colors.HandleColor, HandleRelief);
    const QColor lo = shiftChannels(m_colors.HandleColor, -HandleRelief);
    // Kept because rect shrinks below, while the outline and the grip are measured from the full
    // handle.
    const QRect outer = rect;
    // The outline's cut corners show the bar's own colour, as on an erased background.
    FillSolid(painter, outer, m_colors.Color);
    rect.adjust(1, 1, -1, -1);
    // Pressed, the first edge changes from the lighter shade to the darker one, and the second
    // takes the handle's own colour.
    if (pushed)
        DrawBevel(painter, rect, lo, m_colors.HandleColor, true);
    else
        DrawBevel(painter, rect, hi, BlendColors(m_colors.themeShadow, m_colors.HandleColor, 96), true);
    const QColor gradientStart = m_colors.themeTinted ? m_colors.themeHighlight : m_colors.systemHighlight;
    const QColor gradientEnd = m_colors.themeTinted ? m_colors.themeFaceShade : m_colors.systemFace;
    // The gradient runs across the bar, so a horizontal bar gets a vertical one.
    FillGradient(painter, rect, gradientStart, gradientEnd,
        horizontal ? GradientDirection::Vertical : GradientDirection::Horizontal);
    // The reader's build outlines the handle with square corners.
    const int cut = roundCornerCut(isReaderBuild() ? ReaderHandleCornerSize : HandleCornerSize);
    // Drawn after the fills, over the outermost pixel that the inset above left free.
    DrawChamfer(painter, outer, cut, cut, m_colors.themeShadow);
    // The grip moves by a pixel with a press, while the outline stays.
    if (m_showHandleGrip)
        paintFlatGrip(painter, pushed ? outer.translated(1, 1) : outer, horizontal, hi, lo);
}

void RangeBarPainter::paintFlatGrip(QPainter &painter, QRect rect, bool horizontal, const QColor &hi, const QColor &lo)
{
    // QRect::right() would be one less than this end, which the centre below is computed from.
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    if (horizontal) {
        const int c = (rect.x() + right) / 2;
        const bool longGrip = rect.width() > LongGripLength;
        const int starts[] = { c - 8, c - 5, c - 2, c + 1 };
        // A long handle gets all four ridges, a short one the middle two. For a handle from 40 to
        // 58 the centre is 49 and the ridges start at 41, 44, 47 and 50, each 2 pixels wide with a
        // gap of 1.
        for (int i = longGrip ? 0 : 1; i < (longGrip ? 4 : 3); ++i) {
            QRect ridge(starts[i], rect.y() + GripInset, GripRidge, rect.height() - 2 * GripInset);
            DrawBevel(painter, ridge, hi, lo, false);
        }
        return;
    }
    const int c = (rect.y() + bottom) / 2;
    const bool longGrip = rect.height() > LongGripLength;
    // The starts differ from the horizontal ones: a centre of 49 gives 44, 47, 50 and 53.
    const int starts[] = { c - 5, c - 2, c + 1, c + 4 };
    for (int i = longGrip ? 0 : 1; i < (longGrip ? 4 : 3); ++i) {
        QRect ridge(rect.x() + GripInset, starts[i], rect.width() - 2 * GripInset, GripRidge);
        DrawBevel(painter, ridge, hi, lo, false);
    }
}

void RangeBarPainter::paintFlatTrack(QPainter &painter, QRect rect, TRBArrowDirection direction, bool pushed)
{
    const bool enabled = m_bar.IsDrawnEnabled();
    DrawRectSides(painter, rect, sidesExceptOpposite(direction), enabled ? m_colors.themeShadow : m_colors.themeFace);
    if (pushed) {
        FillSolid(painter, rect, m_colors.themeShadow);
        return;
    }
    if (rect.isEmpty())
        return;
    if (!enabled) {
        FillSolid(painter, rect, m_colors.Color);
        return;
    }
    const QColor inner
        = BlendColors(m_colors.themeShadow, BlendColors(m_colors.HighLightColor, m_colors.Color, 127), 32);
    // The previous track begins at the outer end of the bar, so its inner line also turns along
    // that starting side. The next track begins at the handle and gets the line only along its
    // length, at the top in a horizontal bar and at the left in a vertical one.
    if (direction == adLeft || direction == adUp)
        DrawRectSides(painter, rect, SideTop | SideLeft, inner);
    else if (direction == adRight)
        DrawRectSides(painter, rect, SideTop, inner);
    else
        DrawRectSides(painter, rect, SideLeft, inner);
    // Held and disabled tracks have returned by now, so the background setting shows only on an
    // enabled track at rest.
    if (m_background == bgPattern)
        FillCheckered(painter, rect, m_colors.HighLightColor, m_colors.Color);
    else
        FillSolid(painter, rect, m_colors.Color);
}
