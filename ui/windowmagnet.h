// Edge snapping of a window: moves that end near the work-area edges are corrected onto them.
#pragma once

#include "platform/clock/clocktimer.h"
#include "ui/edgesnapping.h"

#include <QObject>
#include <QRect>

class QWidget;

// Attached to a top-level window (the base forms create one). Where the window system lets a program
// place its windows (X11), a move of the window is corrected once it has settled: snapped to the edges of
// the primary display's work area and, when asked, kept inside it. Elsewhere (Wayland, offscreen) the
// window system alone places windows, so nothing is corrected. The settings are public fields that the
// window's owner writes after creating it.
class WindowMagnet : public QObject, public EdgeSnapSettings
{
    Q_OBJECT

public:
    // A move is taken as ended once no further move has come for this long.
    static constexpr int SettleDelay = 150;

    explicit WindowMagnet(QWidget *window);

    // The primary display's work area (the desktop minus panels), read at creation and whenever the
    // system reports a change.
    QRect WorkArea;

    // Whether this window system lets the program correct window positions.
    static bool snappingSupported();
    static WindowMagnet *of(const QWidget *window);

    // Makes the window no larger than the work area and moves it inside.
    void FitToWorkArea();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Whether the settings ask for any correction at all.
    virtual bool correctionWanted() const;
    // Where a window whose move ended with the frame rectangle goes: the edge-snapping rule.
    virtual QPoint correctedPosition(const QRect &frame) const;
    QWidget *window() const { return m_window; }
    // Moves the window where the move that settled should end.
    virtual void correctPosition();

private:
    void readWorkArea();
    bool mayCorrect() const;

    QWidget *m_window;
    ClockTimer m_settleTimer;
};
