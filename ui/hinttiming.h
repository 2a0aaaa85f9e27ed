// THintTiming: how soon the application's tool tips appear over a resting mouse, and how long they stay.
#pragma once

#include <QObject>
#include <QTimer>

// One timing for the whole process. The pause is read by the program's theme when the platform asks how long
// the mouse must rest; a tip shown for a resting mouse is hidden once the hide pause has passed. Until Apply
// is called both are the platform's.
class THintTiming : public QObject
{
    Q_OBJECT

public:
    static constexpr int PlatformTiming = -1;

    // Sets both pauses in milliseconds for the whole application.
    static void Apply(int hintPause, int hintHidePause);
    static int HintPause();
    static int HintHidePause();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit THintTiming(QObject *parent);
    static THintTiming *instance();

    int m_pause = PlatformTiming;
    int m_hidePause = PlatformTiming;
    QTimer m_hideTimer;
};
