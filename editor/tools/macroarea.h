// TMacroArea: the "Macro" commands: recording and playing the quick macro or a named macro file, the playback
// speed, mouse capture, the two confirmations and the place of the status window.
#pragma once

#include "editor/window/editorarea.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMenu;
class TEditorPrompts;
class TMacroRecorder;
class TRecentList;
struct TProgramSettings;

struct TMacroContext
{
    TEditorPrompts &prompts;
    // The controller's recorder, shared by every window; none for a window made without the controller (the
    // commands then stay disabled).
    std::function<TMacroRecorder *()> recorder;
    // "ShowMacroRecordConfirm", "ShowMacroPlayConfirm", "MacroInfoWindowPos" and the recent macros.
    TProgramSettings &settings;
    // The controller's status window: 0 idle, 1 playing, 2 recording.
    std::function<void(int kind)> showStatusPanel;
    // The folder the program writes to: the quick macro and the "Macros" folder are there.
    QString programFolder;
    // The recorder started or stopped: the window's commands follow.
    std::function<void()> busyChanged;
};

class TMacroArea : public TEditorArea
{
public:
    // The wait between the command and the start of a recording, so that the click that started it is not
    // recorded.
    static constexpr int RecordDelayMs = 200;

    explicit TMacroArea(TMacroContext context);

    void registerActions(TActionRegistry &actions) override;
    // The "Macro" submenu: the commands, "Open and Play Macro" with the recent macros and "Advanced Macro
    // Options" with the speeds, the confirmations, mouse capture and the status window's position.
    void fillMacroMenu(QMenu &menu, TActionRegistry &actions);

    void qbaMacroRecordExecute();
    void qbaMacroStopRecordingExecute();
    void qbaMacroPlayLastExecute();
    void qbaMacroOpenAndPlayExecute();
    void qbaMacroCreateAndRecordExecute();
    void qbaMacroCaptureMouseExecute();
    // A recent macro chosen in "Open and Play Macro".
    void MRUMacroClick(const QString &fileName);
    void setInfoWindowPos(int code);

    QString quickMacroFile() const;
    QString macrosFolder() const;
    static QString recordQuestion();
    static QString playQuestion();

private:
    bool recorderIdle() const;
    bool confirmRecording();
    // Hands the status window's place to the recorder and starts; when nothing started, the status window goes
    // back to idle and the recorder's reason (empty when it gave none) comes back.
    std::optional<QString> startPlaying(TMacroRecorder &recorder, const QString &fileName);
    void reportNotPlayed(const QString &reason);
    void startRecordingSoon(TMacroRecorder &recorder);
    void connectRecorder(TMacroRecorder &recorder);
    void fillRecentMacros(QMenu &menu);
    QString chooseMacroFile(bool save, const QString &title);

    TMacroContext m_context;
    // The context of the connections to the controller's recorder, which outlives the window: they go with it.
    QObject m_connections;
    // The folder the last macro file was chosen in.
    QString m_lastFolder;
};
