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

    // Returns false when the bar cannot scroll and swallowed the press.
    bool press(const QMouseEvent *event);
    void move(const QMouseEvent *event);
    void release();

    // A theme-following bar takes the theme's style before it paints or hit-tests (the flat style's
    // buttons are one pixel shorter).
    void takeThemedStyle();

    // Paints frame and client area over the whole widget.
    void paint(QPainter &painter, const RangeBarColors &colors, TRBBackgnd background, bool showHandleGrip) const;

signals:
    // After every change of Position; userChange as RangeBarCore::changed.
    void positionChanged(bool userChange);

private:
    QPoint clientPoint(const QMouseEvent *event) const;

    QWidget *m_widget;
    RangeBarCore m_core;
    ClockTimer m_timer;
};
