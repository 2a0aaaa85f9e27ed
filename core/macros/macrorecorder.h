// TMacroRecorder: records the keyboard and mouse input of the program's windows into a ".qbm" macro file and
// plays such a file back.
#pragma once

#include "core/macros/macroevent.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class ClockTimer;
class QWidget;
class QWindow;

// Macros act only inside the program: an application-wide event filter records the input that reaches the
// program's windows, and playback hands synthetic events to the window with the focus (keys) or under the point
// (mouse). One recording or playback runs at a time in the process. The status window (the controller) is
// placed by the "MacroInfoWindowPos" code while a macro records or plays and parked off the screen after.
class TMacroRecorder : public QObject
{
    Q_OBJECT

public:
    enum TPlaybackSpeed { pbNormal, pbFast };
    enum TRecordingRange { rrSystem, rrApplication };
    enum TRecordOption { roMouseMove = 0x1, roMouseRelative = 0x2 };
    Q_DECLARE_FLAGS(TRecordOptions, TRecordOption)

    static constexpr int StatusWidth = 307;
    static constexpr int StatusHeight = 81;

    // The status window is the recorder's owner and must be a window of its own; a child control as owner is
    // reported with a message box.
    explicit TMacroRecorder(QWidget *statusWindow, QObject *parent = nullptr);
    ~TMacroRecorder() override;

    static QString Version() { return QStringLiteral("1.0.0.0"); }

    const QString &FileName() const { return m_fileName; }
    // Both refuse (with a message) while a recording runs.
    bool setFileName(const QString &fileName);
    TRecordingRange RecordingRange() const { return m_range; }
    bool setRecordingRange(TRecordingRange range);
    TPlaybackSpeed PlaybackSpeed() const { return m_speed; }
    void setPlaybackSpeed(TPlaybackSpeed speed) { m_speed = speed; }
    TRecordOptions Options() const { return m_options; }
    void setOptions(TRecordOptions options) { m_options = options; }
    // The "MacroInfoWindowPos" code: tens digit the row, units digit the column, each 0 to 2.
    void setInfoWindowPos(int code) { m_infoWindowPos = code; }

    bool isRecording() const { return m_recording; }
    bool isPlaying() const { return m_playing; }
    bool isBusy() const { return m_recording || m_playing; }

    // Whether a recording can be saved under the name: its folder takes a new file (the save writes one beside it
    // first) and a file already there may be changed.
    static bool canSaveTo(const QString &fileName);

    // Each returns false when nothing started; a reason, where there is one, went to showMessage.
    bool Record();
    void Stop();
    bool Play();

    // Where the status window goes in the work area for a position code; none for codes outside the nine.
    static std::optional<QRect> statusWindowGeometry(int code, const QRect &workArea);

    // Plain messages to the user; a message box unless a caller (a test) sets another.
    std::function<void(const QString &message)> showMessage;

signals:
    // A recording or playback started or ended.
    void busyChanged(bool busy);
    void recordFinished();
    void playbackFinished(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isFirstDelivery(QObject *watched, QEvent *event);
    std::optional<TMacroEvent> eventOf(QEvent *event) const;
    // The window a played key goes to: the one with the focus, unless it is the status window; none while no
    // window has the focus.
    QWindow *keyWindow() const;
    void store(TMacroEvent event);
    bool saveRecording();
    void placeStatusWindow();
    void parkStatusWindow();
    void playNext();
    void deliver(const TMacroEvent &event);
    void deliverKey(const TMacroEvent &event);
    void deliverMouse(const TMacroEvent &event);
    void trackModifier(const TMacroEvent &event);
    void endPlayback();
    void report(const QString &message);

    QPointer<QWidget> m_statusWindow;
    QString m_fileName;
    TRecordingRange m_range = rrApplication;
    TPlaybackSpeed m_speed = pbNormal;
    TRecordOptions m_options = TRecordOptions(roMouseMove | roMouseRelative);
    int m_infoWindowPos = 20;

    bool m_recording = false;
    bool m_playing = false;
    std::vector<TMacroEvent> m_events;
    qint64 m_baseTime = 0;
    int m_playCount = 0;
    int m_playIndex = 0;
    qint64 m_startTick = 0;
    ClockTimer *m_playTimer;
    // How long the key due has waited for a window with the focus; after the longest wait it goes to the active
    // window, if any.
    static constexpr int FocusPollMs = 10;
    static constexpr int MaxFocusWaitMs = 2000;
    int m_focusWaitMs = 0;
    // The key event recorded last and where it was taken, so that it is not taken again on its way on.
    struct SeenKey
    {
        const QEvent *event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        QPointer<QObject> receiver;
    } m_lastKey;
    Qt::KeyboardModifiers m_playModifiers;
    Qt::MouseButtons m_playButtons;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TMacroRecorder::TRecordOptions)
