// Paints a range bar in either of its two styles from its state and a set of resolved colours.
#pragma once

#include "ui/rangebartypes.h"

#include <QColor>
#include <QRect>

class QPainter;
class RangeBarCore;

// Every colour a range bar paints with, resolved when it paints: the bar's own five colours (its
// properties, or the theme's entries for a themed bar), the theme entries the flat style reads, and the
// system colours of the classic style.
struct RangeBarColors
{
    QColor Color, HandleColor, ButtonColor, HighLightColor, ShadowColor;

    QColor themeFace, themeFaceShade, themeHighlight, themeShadow;
    // True when the theme's face is a colour of its own rather than the system face colour.
    bool themeTinted = false;

    QColor systemFace, systemHighlight, systemLight, systemDarkShadow, systemShadow, systemText, systemWindowFrame;
};

// Paints buttons, tracks and handle in the bar's style; the rectangles are in the bar's client coordinates.
class RangeBarPainter
{
public:
    RangeBarPainter(const RangeBarCore &bar, const RangeBarColors &colors, TRBBackgnd background, bool showHandleGrip);
    virtual ~RangeBarPainter() = default;

    // The whole client area (the frame, if any, is the widget's).
    void paint(QPainter &painter);
    // The one-pixel sunken frame around a bar with a border, on its outer rectangle.
    void paintBorder(QPainter &painter, const QRect &outer) const;

    virtual void PaintButton(
        QPainter &painter, QRect rect, TRBArrowDirection direction, bool pushed, bool enabled, bool hot);
    virtual void PaintHandle(QPainter &painter, QRect rect, bool horizontal, bool pushed, bool hot);
    virtual void PaintTrack(
        QPainter &painter, QRect rect, TRBArrowDirection direction, bool pushed, bool enabled, bool hot);

private:
    void paintClassicButton(QPainter &painter, QRect rect, TRBArrowDirection direction, bool pushed, bool enabled);
    void paintClassicHandle(QPainter &painter, QRect rect);
    void paintClassicTrack(QPainter &painter, QRect rect, bool pushed);
    void paintFlatButton(QPainter &painter, QRect rect, TRBArrowDirection direction, bool pushed, bool enabled);
    void paintFlatHandle(QPainter &painter, QRect rect, bool horizontal, bool pushed);
    void paintFlatGrip(QPainter &painter, QRect rect, bool horizontal, const QColor &hi, const QColor &lo);
    void paintFlatTrack(QPainter &painter, QRect rect, TRBArrowDirection direction, bool pushed);
    void paintRaisedEdge(QPainter &painter, QRect &rect) const;

    const RangeBarCore &m_bar;
    const RangeBarColors &m_colors;
    TRBBackgnd m_background;
    bool m_showHandleGrip;
};
