// The "Macro" commands of the editor window, driving the controller's macro recorder.
#include "editor/tools/macroarea.h"

#include "core/macros/macrorecorder.h"
#include "core/settings/programsettings.h"
#include "editor/tools/macropositionpalette.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "platform/clock/clocktimer.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QWidgetAction>

#include <utility>

namespace {

using When = TEnabledWhen;

constexpr int StatusIdle = 0;
constexpr int StatusPlaying = 1;
constexpr int StatusRecording = 2;

const QString MacroFilter = QStringLiteral("Quillbox Macro Files(*.qbm)|*.qbm");
const QString MacroExtension = QStringLiteral("qbm");
const QString CannotPlay = QStringLiteral("Unable to open and play this macro file.");
const QString CannotRecord = QStringLiteral("Unable to create and record this macro.");

// Ties a menu entry to the method that runs it and to the recorder state in which it is available.
// registerActions() turns each row into an action.
struct MacroCommand
{
    TActionEntry entry;
    void (TMacroArea::*run)();
    // Enabled while the recorder is idle (true) or busy (false).
    bool whenIdle;
};

// Stopping is the one command for a busy recorder; the others need an idle one. The entry names
// are also the keys used in the menu lists below, so a renamed entry has to be renamed there too.
const MacroCommand MacroCommands[] = {
    { { "qbaMacroRecord", "Start Recording Quick Macro", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), When::Always,
          "macro" },
        &TMacroArea::qbaMacroRecordExecute, true },
    { { "qbaMacroStopRecording", "Stop Recording Macro", {}, When::Always, "macro" },
        &TMacroArea::qbaMacroStopRecordingExecute, false },
    { { "qbaMacroPlayLast", "Play Last Macro", QKeySequence(Qt::CTRL | Qt::Key_M), When::Always, "macro" },
        &TMacroArea::qbaMacroPlayLastExecute, true },
    { { "qbaMacroOpenAndPlay", "Open and Play a Macro...", {}, When::Always, "macro" },
        &TMacroArea::qbaMacroOpenAndPlayExecute, true },
    { { "qbaMacroCreateAndRecord", "Create and Record New Macro", {}, When::Always, "macro" },
        &TMacroArea::qbaMacroCreateAndRecordExecute, true },
};

// The menu of "Open and Play Macro" lists the recent macros; the two speeds, the confirmations and mouse capture
// go to "Advanced Macro Options".
constexpr const char *MacroOptions[] = { "qbaMacroPlayBackNormal", "qbaMacroPlayBackFast", "-",
    "qbaShowMacroRecordingConfirm", "qbaShowMacroPlayConfirm", "-", "qbaMacroCaptureMouse" };
// The commands are split into two lists because fillMacroMenu() puts the submenu of recent macros
// between them.
constexpr const char *MacroMenuTop[] = { "qbaMacroRecord", "qbaMacroStopRecording", "-", "qbaMacroPlayLast" };
constexpr const char *MacroMenuFiles[] = { "qbaMacroOpenAndPlay", "qbaMacroCreateAndRecord" };

} // namespace

TMacroArea::TMacroArea(TMacroContext context)
    : m_context(std::move(context))
{
}

// One fixed file for the quick macro: each quick recording is directed to it, and "Play Last
// Macro" plays it, not the named macro that was used last.
QString TMacroArea::quickMacroFile() const
{
    return QDir(m_context.programFolder).filePath(QStringLiteral("Macro.qbm"));
}

QString TMacroArea::macrosFolder() const
{
    return QDir(m_context.programFolder).filePath(QStringLiteral("Macros"));
}

QString TMacroArea::recordQuestion()
{
    return QStringLiteral("Click on \"Record\" to start recording the keyboard Macro.\n\nPress Ctrl+Break to stop "
                          "recording.");
}

QString TMacroArea::playQuestion()
{
    return QStringLiteral("Are you sure you want to start the macro Playback.\n\nPlayback.");
}

bool TMacroArea::recorderIdle() const
{
    const TMacroRecorder *recorder = m_context.recorder();
    return recorder && !recorder->isBusy();
}

// Registers the commands of the table, then the checkable options, and finally follows the
// recorder. Call it once per area: a second call would connect busyChanged again and run its
// handler twice per change.
void TMacroArea::registerActions(TActionRegistry &actions)
{
    for (const MacroCommand &command : MacroCommands) {
        const bool whenIdle = command.whenIdle;
        actions.add(
            command.entry, [this, run = command.run] { (this->*run)(); },
            [this, whenIdle](QAction &action, const TEditorState &) {
                // The recorder is asked for at each update and not kept, so the action follows
                // whatever the context returns at that moment.
                const TMacroRecorder *recorder = m_context.recorder();
                // With an idle recorder isBusy() is false: "Start Recording" (true) is enabled and
                // "Stop Recording" (false) is not. A busy recorder turns both round, and without a
                // recorder both are disabled.
                action.setEnabled(recorder && recorder->isBusy() != whenIdle);
            });
    }
    // The check mark is set from the stored setting or the recorder at each update, so it shows
    // the real state even when that was changed elsewhere, for example from another window sharing
    // the recorder.
    const auto checkable
        = [&actions](const TActionEntry &entry, std::function<void()> run, std::function<bool()> checked) {
              QAction &action = actions.add(entry, std::move(run),
                  [checked](QAction &action, const TEditorState &) { action.setChecked(checked()); });
              action.setCheckable(true);
          };
    // Without a recorder the result is empty and equals neither speed, so both entries are left
    // unchecked.
    const auto speed = [this]() -> std::optional<TMacroRecorder::TPlaybackSpeed> {
        const TMacroRecorder *recorder = m_context.recorder();
        return recorder ? std::optional(recorder->PlaybackSpeed()) : std::nullopt;
    };
    const auto setSpeed = [this](TMacroRecorder::TPlaybackSpeed chosen) {
        if (TMacroRecorder *recorder = m_context.recorder())
            recorder->setPlaybackSpeed(chosen);
    };
    checkable(
        { "qbaMacroPlayBackFast", "Fast Playback Speed", {}, When::Always, "macro" },
        [setSpeed] { setSpeed(TMacroRecorder::pbFast); }, [speed] { return speed() == TMacroRecorder::pbFast; });
    checkable(
        { "qbaMacroPlayBackNormal", "Normal Playback Speed", {}, When::Always, "macro" },
        [setSpeed] { setSpeed(TMacroRecorder::pbNormal); }, [speed] { return speed() == TMacroRecorder::pbNormal; });
    checkable(
        { "qbaShowMacroRecordingConfirm", "Confirm Before Recording", {}, When::Always, "macro" },
        [this] { m_context.settings.ShowMacroRecordConfirm = !m_context.settings.ShowMacroRecordConfirm; },
        [this] { return m_context.settings.ShowMacroRecordConfirm; });
    checkable(
        { "qbaShowMacroPlayConfirm", "Confirm Before Playback", {}, When::Always, "macro" },
        [this] { m_context.settings.ShowMacroPlayConfirm = !m_context.settings.ShowMacroPlayConfirm; },
        [this] { return m_context.settings.ShowMacroPlayConfirm; });
    checkable(
        { "qbaMacroCaptureMouse", "Capture Mouse Events", {}, When::Always, "macro" },
        [this] { qbaMacroCaptureMouseExecute(); },
        [this] {
            const TMacroRecorder *recorder = m_context.recorder();
            return recorder && recorder->Options().testFlag(TMacroRecorder::roMouseMove);
        });
    if (TMacroRecorder *recorder = m_context.recorder())
        connectRecorder(*recorder);
}

// A recording ended by Ctrl+Break or a playback that ran out leaves the status window idle too; every window's
// commands follow the shared recorder.
void TMacroArea::connectRecorder(TMacroRecorder &recorder)
{
    // m_connections as context ends the connection together with this area; the recorder lives
    // longer and would otherwise call into a destroyed object.
    QObject::connect(&recorder, &TMacroRecorder::busyChanged, &m_connections, [this](bool busy) {
        // Only the change to idle is shown here. A busy recorder may be playing or recording,
        // which the flag does not tell, so startPlaying() and startRecordingSoon() set those two
        // states themselves.
        if (!busy)
            m_context.showStatusPanel(StatusIdle);
        m_context.busyChanged();
    });
}

// The submenu handlers keep a pointer to this area, so the area has to outlive the menu.
void TMacroArea::fillMacroMenu(QMenu &menu, TActionRegistry &actions)
{
    actions.fill(menu, MacroMenuTop);
    QMenu *recent = menu.addMenu(QStringLiteral("Open and Play Macro"));
    recent->setObjectName(QStringLiteral("sbmiMRUMacro"));
    // Filled each time it opens, so macros added to the recent list since the menu was built
    // appear as well.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [this, recent] { fillRecentMacros(*recent); });
    actions.fill(menu, MacroMenuFiles);
    menu.addSeparator();
    QMenu *advanced = menu.addMenu(QStringLiteral("Advanced Macro Options"));
    actions.fill(*advanced, MacroOptions);
    advanced->addSeparator();
    QMenu *position = advanced->addMenu(QStringLiteral("Position of Macro Info Window"));
    auto *paletteAction = new QWidgetAction(position);
    // Created without a parent because the widget action takes ownership of its default widget,
    // and the action itself belongs to the submenu.
    auto *palette = new TMacroPositionPalette;
    paletteAction->setDefaultWidget(palette);
    position->addAction(paletteAction);
    position->addSeparator();
    // Has no handler of its own: choosing it just closes the menu, and the position stays as it
    // was.
    position->addAction(QStringLiteral("Cancel"));
    QObject::connect(palette, &TMacroPositionPalette::positionChosen, position, [this, position](int code) {
        setInfoWindowPos(code);
        // A position chosen closes every menu it was reached through, as a chosen entry does.
        for (QWidget *shown = position; auto *menu = qobject_cast<QMenu *>(shown); shown = menu->parentWidget())
            menu->close();
    });
}

void TMacroArea::fillRecentMacros(QMenu &menu)
{
    // This runs at each opening, so the entries of the last time have to go first or they would
    // pile up.
    menu.clear();
    for (const QString &fileName : m_context.settings.MRUMacro.items())
        menu.addAction(fileName, &menu, [this, fileName] { MRUMacroClick(fileName); });
    menu.setEnabled(!m_context.settings.MRUMacro.items().isEmpty());
}

void TMacroArea::setInfoWindowPos(int code)
{
    // A code for which the palette has no hint is ignored and the former position stays. A new one
    // reaches the recorder at the next recording or playback, when the setting is handed over.
    if (!TMacroPositionPalette::cellHint(code).isEmpty())
        m_context.settings.MacroInfoWindowPos = code;
}

// Returns true at once when the confirmation is turned off. Otherwise any answer but mrYes counts
// as a refusal, so "Do Not Record" and "Cancel" have the same effect.
bool TMacroArea::confirmRecording()
{
    if (!m_context.settings.ShowMacroRecordConfirm)
        return true;
    return m_context.prompts.askThreeChoices(TMessageKind::Confirmation, recordQuestion(),
               { QStringLiteral("&Record"), QStringLiteral("Do &Not Record"), QStringLiteral("&Cancel") }, {})
        == mrYes;
}

// The caller must have set the file name. The method returns before recording begins: the status
// window shows recording at once, Record() follows after RecordDelayMs, and a failure there puts
// the status back to idle.
void TMacroArea::startRecordingSoon(TMacroRecorder &recorder)
{
    recorder.setInfoWindowPos(m_context.settings.MacroInfoWindowPos);
    m_context.showStatusPanel(StatusRecording);
    // The recorder is captured by reference, so it has to exist until the delay has passed.
    ClockTimer::singleShot(RecordDelayMs, &m_connections, [this, &recorder] {
        if (!recorder.Record())
            m_context.showStatusPanel(StatusIdle);
    });
}

// An empty optional means that playback started. A string, even an empty one, means that it did
// not, so callers must test the optional before the text.
std::optional<QString> TMacroArea::startPlaying(TMacroRecorder &recorder, const QString &fileName)
{
    recorder.setInfoWindowPos(m_context.settings.MacroInfoWindowPos);
    // Set before Play(), so that the idle status sent by busyChanged when playback ends comes
    // after it and is not overwritten.
    m_context.showStatusPanel(StatusPlaying);
    QString reason;
    // The recorder's message handler is replaced for the time of the start, so its complaint lands
    // in reason and the caller decides how to show it.
    auto report = std::exchange(recorder.showMessage, [&reason](const QString &message) { reason = message; });
    // Play() is not tried when the file name is refused, so that the file set before is not played
    // instead.
    const bool started = recorder.setFileName(fileName) && recorder.Play();
    // Has to happen before any return: the temporary handler refers to the local reason, which is
    // gone once the method ends.
    recorder.showMessage = std::move(report);
    if (started)
        return std::nullopt;
    m_context.showStatusPanel(StatusIdle);
    return reason;
}

// An empty reason gives the general sentence alone; otherwise the reason follows it after a blank
// line.
void TMacroArea::reportNotPlayed(const QString &reason)
{
    m_context.prompts.showMessage(
        TMessageKind::Error, reason.isEmpty() ? CannotPlay : CannotPlay + QStringLiteral("\n\n") + reason);
}

void TMacroArea::qbaMacroRecordExecute()
{
    TMacroRecorder *recorder = m_context.recorder();
    // The tests run from left to right, so the question is not asked when there is no recorder or
    // it is busy.
    if (!recorder || recorder->isBusy() || !confirmRecording())
        return;
    if (!recorder->setFileName(quickMacroFile()))
        return;
    startRecordingSoon(*recorder);
}

void TMacroArea::qbaMacroStopRecordingExecute()
{
    if (TMacroRecorder *recorder = m_context.recorder())
        recorder->Stop();
    // Done even without a recorder, so the status window returns to idle in any case.
    m_context.showStatusPanel(StatusIdle);
}

void TMacroArea::qbaMacroPlayLastExecute()
{
    TMacroRecorder *recorder = m_context.recorder();
    if (!recorder || recorder->isBusy())
        return;
    if (m_context.settings.ShowMacroPlayConfirm
        && m_context.prompts.askThreeChoices(TMessageKind::Warning, playQuestion(),
               { QStringLiteral("Start &Playback"), QStringLiteral("Do &Not Start"), QStringLiteral("&Cancel") }, {})
            != mrYes)
        return;
    // Only a failure that comes with a reason is shown here. qbaMacroOpenAndPlayExecute() differs:
    // it reports each failure, with a general text when there is no reason.
    if (const std::optional<QString> reason = startPlaying(*recorder, quickMacroFile()); reason && !reason->isEmpty())
        m_context.prompts.showMessage(TMessageKind::Warning, *reason);
}

// Returns an empty string when the dialog is cancelled, which both callers take as the signal to
// stop.
QString TMacroArea::chooseMacroFile(bool save, const QString &title)
{
    // Creates the folder if need be, so the dialog has a place to start in; an existing folder is
    // left as it is.
    QDir().mkpath(macrosFolder());
    TFileDialogRequest request;
    request.save = save;
    request.title = title;
    // Opening and creating share the remembered folder: after choosing "D:/Work/a.qbm" in one
    // dialog, the other starts in "D:/Work".
    request.initialFolder = m_lastFolder.isEmpty() ? macrosFolder() : m_lastFolder;
    request.defaultExtension = MacroExtension;
    request.filter = MacroFilter;
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    if (!choice)
        return {};
    m_lastFolder = QFileInfo(choice->fileName).absolutePath();
    return choice->fileName;
}

void TMacroArea::qbaMacroOpenAndPlayExecute()
{
    TMacroRecorder *recorder = m_context.recorder();
    if (!recorder || recorder->isBusy())
        return;
    const QString fileName = chooseMacroFile(false, QStringLiteral("Zarn Quillbox Pro - Open and Play Quillbox Macro"));
    if (fileName.isEmpty())
        return;
    // Added before the attempt to play, so a file that fails to play is in the recent list too.
    m_context.settings.MRUMacro.add(fileName);
    if (const std::optional<QString> reason = startPlaying(*recorder, fileName))
        reportNotPlayed(*reason);
}

void TMacroArea::qbaMacroCreateAndRecordExecute()
{
    TMacroRecorder *recorder = m_context.recorder();
    if (!recorder || recorder->isBusy())
        return;
    const QString fileName
        = chooseMacroFile(true, QStringLiteral("Zarn Quillbox Pro - Create and Record Quillbox Macro"));
    if (fileName.isEmpty())
        return;
    m_context.settings.MRUMacro.add(fileName);
    // A file that could not be saved would lose the whole recording at its end.
    if (!recorder->setFileName(fileName) || !TMacroRecorder::canSaveTo(fileName)) {
        m_context.prompts.showMessage(TMessageKind::Error, CannotRecord);
        return;
    }
    // Asked last, once the file is known to be usable. A refusal leaves the file in the recent
    // list and set in the recorder, but records nothing.
    if (confirmRecording())
        startRecordingSoon(*recorder);
}

void TMacroArea::qbaMacroCaptureMouseExecute()
{
    TMacroRecorder *recorder = m_context.recorder();
    if (!recorder)
        return;
    // roMouseMove alone decides which way the switch goes. Turning capture off clears all recorder
    // options, and turning it on replaces them with the two mouse options, so an option added
    // later would be lost here.
    if (recorder->Options().testFlag(TMacroRecorder::roMouseMove))
        recorder->setOptions({});
    else
        recorder->setOptions(TMacroRecorder::roMouseMove | TMacroRecorder::roMouseRelative);
}

void TMacroArea::MRUMacroClick(const QString &fileName)
{
    TMacroRecorder *recorder = m_context.recorder();
    if (!recorder)
        return;
    // Unlike the other commands that play, this one does not give up when the recorder is busy: it
    // ends the running recording or playback first, even if the chosen file then turns out to be
    // missing.
    recorder->Stop();
    // Checked here to give a clearer message than a failed start would. The missing file keeps its
    // place in the recent list.
    if (!QFileInfo::exists(fileName)) {
        m_context.prompts.showMessage(
            TMessageKind::Error, QStringLiteral("Unable to open and play this macro file. It no longer exists."));
        return;
    }
    if (const std::optional<QString> reason = startPlaying(*recorder, fileName))
        reportNotPlayed(*reason);
}
