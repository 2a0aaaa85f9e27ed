// SunkenFrame: the themed two-pixel frame, background and corner square of the wrapped list, grid and text controls.
#pragma once

#include "ui/themedcolor.h"

#include <QObject>
#include <QWidget>
#include <optional>

class QAbstractScrollArea;
class QPainter;

// What differs between the wrapped controls: the inner line of the frame, whether a band in the control's
// colour fills the rest of the border (list and tree views), and the colour of the square where the two
// scroll bars meet. The outer line is always the theme's shadow on the upper left and highlight on the
// lower right. A control without a corner square lets a bar that shows alone run the full length of its edge.
struct SunkenFrameLook
{
    ThemedColor innerUpperLeft = &ThemeColorTable::DkShadow3D;
    ThemedColor innerLowerRight = &ThemeColorTable::BtnFace;
    bool colorBand = false;
    std::optional<ThemedColor> corner;
};

// Installed on a scroll area by each wrapped control: the area's own frame gives way to the sunken frame
// painted in the border (two pixels, or four with the colour band), the viewport is filled with the
// control's Color before the view paints its content, the native bars become range bars, and the corner
// square takes the look's colour. Everything is read when it paints.
class SunkenFrame : public QObject
{
    Q_OBJECT

public:
    static constexpr int LineWidth = 2;
    static constexpr int BandWidth = 2;

    SunkenFrame(QAbstractScrollArea *area, const SunkenFrameLook &look, ThemedColor color);

    ThemedColor color() const { return m_color; }
    void setColor(ThemedColor color);
    // A control without a border shows no frame (it would lie outside the control) but keeps its bars.
    bool hasBorder() const { return m_border; }
    void setBorder(bool border);
    const SunkenFrameLook &look() const { return m_look; }
    void setLook(const SunkenFrameLook &look);

    // The frame of a rectangle: outer and inner line, then the band when the look has one.
    static void paintFrame(QPainter &painter, const QRect &rect, const SunkenFrameLook &look, const QColor &band);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyCorner();
    void applyFrameWidth();

    QAbstractScrollArea *m_area;
    SunkenFrameLook m_look;
    ThemedColor m_color;
    bool m_border = true;
};

// The square where a horizontal and a vertical bar meet, painted in a colour read when it paints.
class CornerSquare : public QWidget
{
    Q_OBJECT

public:
    explicit CornerSquare(ThemedColor color, QWidget *parent = nullptr);
    ThemedColor color() const { return m_color; }
    void setColor(ThemedColor color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ThemedColor m_color;
};
