// The state and behaviour of a range bar (the program's own scroll bar), free of any widget.
#pragma once

#include "ui/rangebartypes.h"

#include <QPoint>
#include <QRect>
#include <functional>

// A range bar knows a Range, a visible Window and a floating-point Position in 0 .. Range - Window; it
// pages, steps, drags and takes wheel steps, and repeats a held button or track press under a timer.
// Widgets forward their size, mouse and timer events here and paint from the geometry it computes; the
// timer itself belongs to the owner, which starts and stops it when timerChanged asks (see TimerMode).
// Where the cursor is matters to a held track and to the hover watch: the last mouse position given here
// stands for it (a widget receives mouse moves while a button is held, and a leave event otherwise).
class RangeBarCore
{
public:
    // Delays of the repeat and hover timer in milliseconds.
    static constexpr int FirstRepeatDelay = 600;
    static constexpr int RepeatInterval = 100;
    static constexpr int HoverWatchInterval = 150;
    // The shortest handle, and the longest automatic button, in pixels.
    static constexpr int MinHandleLength = 17;
    static constexpr int MaxAutoButtonSize = 32;
    static constexpr int DefaultIncrement = 8;
    static constexpr int WheelDeltaPerStep = 120;

    enum class TimerMode { Off, FirstDelay, Repeating, HoverWatch };

    // Told after every change of Position; userChange is true when the user caused it by dragging the
    // handle or holding a button or the track (not for a wheel step).
    std::function<void(bool userChange)> changed;
    // Asked to repaint the bar.
    std::function<void()> repaintRequested;
    // Asked to run (intervalMs > 0) or stop (0) the timer that calls timerTick().
    std::function<void(int intervalMs)> timerChanged;

    // --- settings
    Qt::Orientation kind() const { return m_kind; }
    void setKind(Qt::Orientation kind);
    TRBStyle style() const { return m_style; }
    void setStyle(TRBStyle style);
    RangeBarBorder borderStyle() const { return m_border; }
    void setBorderStyle(RangeBarBorder border);
    bool showArrows() const { return m_showArrows; }
    void setShowArrows(bool show);
    int buttonSize() const { return m_buttonSize; }
    void setButtonSize(int size);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Keeps the visible centre when Range, Window or the size change (picture views set it).
    bool centring() const { return m_centring; }
    void setCentring(bool centring) { m_centring = centring; }

    // --- the scrolled quantity
    int Range() const { return m_range; }
    int Window() const { return m_window; }
    int effectiveWindow() const { return m_effectiveWindow; }
    int Increment() const { return m_increment; }
    void setIncrement(int increment);
    float Position() const { return m_position; }
    int PositionAsInteger() const { return static_cast<int>(m_position); }
    void setRange(int range) { SetRangeAndWindow(range, m_window); }
    void setWindow(int window) { SetRangeAndWindow(m_range, window); }
    void SetRangeAndWindow(int range, int window);
    void SetPosition(float position);

    // --- size of the whole control, frame included
    QSize size() const { return m_size; }
    void resize(QSize size);

    // --- geometry, in client coordinates (inside the frame)
    int FrameWidth() const { return m_border == RangeBarBorder::Single ? 1 : 0; }
    QRect clientRect() const;
    int EffectiveButtonSize() const;
    QRect TrackArea() const;
    QRect HandleRect() const;
    QRect ZoneRect(TRBHitZone zone) const;
    TRBHitZone ZoneAt(QPoint point) const;
    bool IsDrawnEnabled() const;
    TRBArrowDirection previousDirection() const { return m_kind == Qt::Horizontal ? adLeft : adUp; }
    TRBArrowDirection nextDirection() const { return m_kind == Qt::Horizontal ? adRight : adDown; }

    // --- interaction state
    TRBHitZone pressedZone() const { return m_pressedZone; }
    TRBHitZone hoveredZone() const { return m_hoveredZone; }
    TimerMode timerMode() const { return m_timerMode; }

    // A press of the left button (other buttons only count as presses). Returns false when the bar cannot
    // scroll, in which case the press is swallowed and no mouse-down event should be reported.
    bool mousePress(QPoint point, bool leftButton);
    void mouseMove(QPoint point);
    void mouseRelease();
    void mouseLeft() { EndHoverWatch(); }
    // delta in wheel units: +120 per notch turned away from the user, which increases Position.
    void wheel(int delta);
    void timerTick();

private:
    int length() const;
    int thickness() const;
    QRect alongBar(int start, int end) const;
    int controlLength() const;
    void RecalcEffectiveWindow();
    void ClampPosition();
    void recentre(int oldRange, int oldWindow);
    void setUserPosition(float position);
    void stepPressedZone();
    void pageTowardsCursor(TRBHitZone trackZone, TRBHitZone buttonZone, float step);
    void BeginPressRepeat();
    void EndPressRepeat() { BeginHoverWatch(); }
    void BeginHoverWatch();
    void EndHoverWatch();
    void setTimer(TimerMode mode, int intervalMs);
    void dragHandle(QPoint point);
    void repaint();
    void notifyChange();

    Qt::Orientation m_kind = Qt::Horizontal;
    TRBStyle m_style = rbsDefault;
    RangeBarBorder m_border = RangeBarBorder::Single;
    bool m_showArrows = true;
    int m_buttonSize = 0;
    bool m_enabled = true;
    bool m_centring = false;

    int m_range = 0;
    int m_window = 0;
    int m_effectiveWindow = 0;
    int m_increment = DefaultIncrement;
    float m_position = 0.0f;
    QSize m_size { 100, 16 };

    TRBHitZone m_pressedZone = hzNone;
    TRBHitZone m_hoveredZone = hzNone;
    TimerMode m_timerMode = TimerMode::Off;
    bool m_userChange = false;
    QPoint m_pressPoint;
    QPoint m_lastMouse;
    float m_positionBeforeDrag = 0.0f;
};
