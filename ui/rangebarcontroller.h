// Connects a range bar's state to the widget that shows it: repaints, the repeat timer and mouse input.
#pragma once

#include "platform/clock/clocktimer.h"
#include "ui/rangebarcore.h"
#include "ui/rangebartheme.h"

#include <QObject>

class QMouseEvent;
class QPainter;
class QWidget;

// One per range-bar widget (the stand-alone TRangeBar and the scroll-area adapter), so both behave and
// paint alike. Mouse positions are taken in widget coordinates and moved into the bar's client area
// (inside its frame). The repeat timer runs on the current clock, so tests drive it with a fake clock.
class RangeBarController : public QObject
{
    Q_OBJECT

public:
    explicit RangeBarController(QWidget *widget);

    RangeBarCore &core() { return m_core; }
    const RangeBarCore &core() const { return m_core; }

    // A theme-following bar takes the theme's style and colours whenever it paints or hit-tests.
    bool followsTheme() const { return m_followsTheme; }
    void setFollowsTheme(bool follows) { m_followsTheme = follows; }

    // The widget's mouse events; each is accepted, so a press never reaches the widget's parent.
    void press(QMouseEvent *event);
    void move(QMouseEvent *event);
    void release(QMouseEvent *event);

    // The bar's own look: its colours (painted while it does not follow the theme), its track's background and the
    // grip on its handle.
    const RangeBarColorSettings &colors() const { return m_colors; }
    void setColors(const RangeBarColorSettings &colors);
    TRBBackgnd background() const { return m_background; }
    void setBackground(TRBBackgnd background);
    bool showHandleGrip() const { return m_showHandleGrip; }
    void setShowHandleGrip(bool show);

    // Paints frame and client area over the whole widget, in the bar's own colours or the theme's.
    void paint(QPainter &painter);

signals:
    // After every change of Position; userChange as RangeBarCore::changed.
    void positionChanged(bool userChange);

private:
    // The flat style's buttons are one pixel shorter, so the style must be current before hit-testing.
    void takeThemedStyle();
    QPoint clientPoint(const QMouseEvent *event) const;

    QWidget *m_widget;
    bool m_followsTheme = false;
    RangeBarCore m_core;
    ClockTimer m_timer;
    RangeBarColorSettings m_colors;
    TRBBackgnd m_background = bgPattern;
    bool m_showHandleGrip = true;
};
