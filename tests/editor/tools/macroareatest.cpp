// The macro commands in the editor window: the quick macro recorded and played with the controller's recorder,
// its confirmations and status window, named macro files and the recent macros, the speeds, mouse capture and
// the status window's position palette.
#include "editor/tools/macroarea.h"
#include "core/macros/macrorecorder.h"
#include "editor/note/notepage.h"
#include "editor/tools/macropositionpalette.h"
#include "platform/clock/fakeclock.h"
#include "platform/programfolder/programfolder.h"
#include "platform/richtext/richviewedit.h"
#include "support/eventwaiting.h"
#include "toolstestwindow.h"
#include "windowdriving.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Types "a" and "A" (Shift held); the last event, the Ctrl of a Ctrl+Break, stays unplayed.
const QByteArray TypeTwoAs = "MessageCount=6\r\n"
                             "KEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n"
                             "KEYUP=257,ParamL=a,ParamH=1,Time=50,hwnd=0\r\n"
                             "KEYDOWN=256,ParamL=10768,ParamH=1,Time=100,hwnd=0\r\n"
                             "KEYDOWN=256,ParamL=7745,ParamH=1,Time=150,hwnd=0\r\n"
                             "KEYUP=257,ParamL=10768,ParamH=1,Time=200,hwnd=0\r\n"
                             "KEYDOWN=256,ParamL=7441,ParamH=1,Time=300,hwnd=0\r\n";

// Drives the controller's recorder through the window's commands. Prompts are answered from
// prepared lists and time is moved by hand, so delays and playback pass without real waiting.
class MacroWindowTest : public ToolsWindowTest
{
protected:
    TMacroRecorder &recorder() const { return controller->macroRecorder(); }

    // A window of the controller with its note focused and recorder messages kept.
    void openNoteWindow()
    {
        openControllerWindow();
        // Messages of the recorder go into a list in place of its own way of showing them. The
        // lambda keeps a pointer to the test object, which must outlive its use.
        recorder().showMessage = [this](const QString &message) { recorderMessages << message; };
        window->activateWindow();
        window->notePage()->rve()->setFocus();
        // The native window exists only after it has been created, so the handle is tested for
        // null before it is asked whether it is exposed.
        processEventsUntil([this] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    }

    // Tests that play keys ask this first and are skipped where the platform gives the window no
    // focus, because a played key needs a focused window to go to.
    bool noteFocused() const { return QGuiApplication::focusWindow() == window->windowHandle(); }

    // Sends one press or one release straight to the native window, which works without the focus.
    // Having the two apart lets a test move the clock between them. The event may live on the
    // stack because sendEvent returns after it has been handled.
    void key(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }

    QString quickMacro() const { return window->macroArea().quickMacroFile(); }

    // Creates the folder when it is missing and replaces an older file. The file is closed as the
    // method returns, so the whole text is on disk before a playback reads it.
    void writeMacro(const QString &fileName, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString noteText() const { return window->notePage()->rve()->toPlainText(); }

    // Moved by the tests with tick: tick(n) lets n milliseconds pass, and tick(0) runs what is
    // already due without moving the time.
    FakeClock clock;
    QStringList recorderMessages;
};

TEST_F(MacroWindowTest, TheQuickMacroRecordsAfterItsConfirmationAndDelayUntilCtrlBreak)
{
    openNoteWindow();
    // An older quick macro is removed, so the file read at the end can only come from this
    // recording.
    QFile::remove(quickMacro());
    prompts.answers = { mrYes };
    trigger("qbaMacroRecord");
    EXPECT_EQ(prompts.questions.back(), TMacroArea::recordQuestion());
    EXPECT_EQ(prompts.questionButtons.back(),
        (QStringList { QStringLiteral("&Record"), QStringLiteral("Do &Not Record"), QStringLiteral("&Cancel") }));
    // The answer alone does not start the recording: the status has changed already, while the
    // recorder waits until RecordDelayMs has passed on the clock.
    EXPECT_EQ(controller->statusKind(), 2);
    EXPECT_FALSE(recorder().isRecording());
    clock.tick(TMacroArea::RecordDelayMs);
    ASSERT_TRUE(recorder().isRecording());
    // The commands' state is refreshed after the recorder changes, not at once. The zero tick and
    // the event round let that happen before the actions are read; updateActions is deliberately
    // not called.
    clock.tick(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(action("qbaMacroPlayLast").isEnabled());
    EXPECT_TRUE(action("qbaMacroStopRecording").isEnabled());

    key(QEvent::KeyPress, Qt::Key_A);
    clock.tick(30);
    key(QEvent::KeyRelease, Qt::Key_A);
    // Ctrl+Pause is Ctrl+Break, which ends the recording. It is not part of the macro: the file
    // below counts two messages, the press and the release of "a".
    key(QEvent::KeyPress, Qt::Key_Pause, Qt::ControlModifier);
    EXPECT_FALSE(recorder().isRecording());
    EXPECT_EQ(controller->statusKind(), 0);
    clock.tick(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(action("qbaMacroPlayLast").isEnabled()) << "the commands follow the recorder by themselves";
    QFile saved(quickMacro());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The time stamps follow the test's clock: no time passes before the press, giving Time=0, and
    // the tick of 30 before the release gives Time=30.
    EXPECT_EQ(saved.readAll(),
        "MessageCount=2\r\n"
        "KEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n"
        "KEYUP=257,ParamL=a,ParamH=1,Time=30,hwnd=0\r\n");
}

// Unlike the test above, the keys here take the usual way through the note, shortcuts included,
// and the recorded macro is played back at once.
TEST_F(MacroWindowTest, AQuickMacroRecordedWithTheKeysPlaysBackEveryKey)
{
    openNoteWindow();
    if (!noteFocused())
        GTEST_SKIP() << "the platform gives the test window no focus";
    QFile::remove(quickMacro());
    // With both confirmations off, the shortcuts act without a question; the delay before
    // recording still applies.
    controller->settings().ShowMacroRecordConfirm = false;
    controller->settings().ShowMacroPlayConfirm = false;
    RichViewEdit &note = *window->notePage()->rve();
    note.clear();
    QTest::keyClick(&note, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    clock.tick(TMacroArea::RecordDelayMs);
    ASSERT_TRUE(recorder().isRecording());
    QTest::keyClicks(&note, QStringLiteral("hello"));
    QTest::keyClick(&note, Qt::Key_Pause, Qt::ControlModifier);
    ASSERT_FALSE(recorder().isRecording());
    // Recording does not swallow the keys: the typed word is in the note as well as in the macro.
    EXPECT_EQ(noteText(), QStringLiteral("hello"));

    QTest::keyClick(&note, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(recorder().isPlaying());
    // At most 100 steps of 10 ms, one second on the test's clock. The limit ends the loop if the
    // playback does not finish, and the check after it reports that.
    for (int step = 0; step < 100 && recorder().isPlaying(); ++step)
        clock.tick(10);
    EXPECT_FALSE(recorder().isPlaying());
    // The played word follows the typed one because the caret still stands at its end.
    EXPECT_EQ(noteText(), QStringLiteral("hellohello"));
}

TEST_F(MacroWindowTest, APlayedKeyWaitsForAShownWindowWithTheFocus)
{
    openNoteWindow();
    if (!noteFocused())
        GTEST_SKIP() << "the platform gives the test window no focus";
    writeMacro(quickMacro(), TypeTwoAs);
    controller->settings().ShowMacroPlayConfirm = false;
    window->notePage()->rve()->clear();
    // A question had the focus and has just closed when the playback starts.
    QWidget question;
    // A second top-level window takes the focus, so that the playback starts while the note's
    // window does not have it.
    question.show();
    question.activateWindow();
    processEventsUntil([&question] { return QGuiApplication::focusWindow() == question.windowHandle(); });
    trigger("qbaMacroPlayLast");
    question.hide();
    QCoreApplication::processEvents();
    // What the platform reports right after hiding differs: no window, the hidden one, or the
    // note's window again. The check for an empty note applies to the first two, where a played
    // key has no shown window to go to.
    const QWindow *focused = QGuiApplication::focusWindow();
    clock.tick(100);
    if (!focused || !focused->isVisible())
        EXPECT_TRUE(noteText().isEmpty()) << "no key is lost to a window that is gone";
    window->activateWindow();
    processEventsUntil([this] { return noteFocused(); });
    // Now the note's window has the focus. The complete "aA" shows that the keys held back earlier
    // were delayed and not dropped.
    for (int step = 0; step < 100 && recorder().isPlaying(); ++step)
        clock.tick(10);
    EXPECT_EQ(noteText(), QStringLiteral("aA"));
}

TEST_F(MacroWindowTest, DecliningAConfirmationStartsNothing)
{
    openNoteWindow();
    const struct
    {
        const char *command;
        QStringList buttons;
    } cases[] = {
        { "qbaMacroRecord", { "&Record", "Do &Not Record", "&Cancel" } },
        { "qbaMacroPlayLast", { "Start &Playback", "Do &Not Start", "&Cancel" } },
    };
    // A playable macro is put in place, so that the refused question is the one reason why nothing
    // starts.
    writeMacro(quickMacro(), TypeTwoAs);
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.command);
        // Both ways of refusing are tried for both commands, which makes four rounds.
        for (ModalResult answer : { mrNo, mrCancel }) {
            prompts.answers = { answer };
            trigger(testCase.command);
            // The full delay passes before the recorder is checked, so a recording that had merely
            // been postponed would show here.
            clock.tick(TMacroArea::RecordDelayMs);
            EXPECT_EQ(prompts.questionButtons.back(), testCase.buttons);
            EXPECT_FALSE(recorder().isBusy());
            EXPECT_EQ(controller->statusKind(), 1) << "the start value, untouched";
        }
    }
}

TEST_F(MacroWindowTest, PlayLastReplaysTheQuickMacroIntoTheNoteAtBothSpeeds)
{
    openNoteWindow();
    if (!noteFocused())
        GTEST_SKIP() << "the platform gives the test window no focus";
    writeMacro(quickMacro(), TypeTwoAs);
    controller->settings().ShowMacroPlayConfirm = false;
    // The note is cleared for each speed, since both rounds expect the same final text.
    for (const char *speed : { "qbaMacroPlayBackNormal", "qbaMacroPlayBackFast" }) {
        SCOPED_TRACE(speed);
        window->notePage()->rve()->clear();
        trigger(speed);
        window->updateActions();
        EXPECT_TRUE(action(speed).isChecked());
        trigger("qbaMacroPlayLast");
        // The status changes as soon as the command is given, before the first key has been
        // played.
        EXPECT_EQ(controller->statusKind(), 1);
        clock.tick(0);
        // At normal speed the zero tick reaches just the events at Time=0, so the note holds "a";
        // the Shift press is stamped 100. The tick of 1000 then passes the last stamp, 300. At the
        // fast speed the zero tick plays the whole macro.
        if (recorder().PlaybackSpeed() == TMacroRecorder::pbNormal) {
            EXPECT_EQ(noteText(), QStringLiteral("a"));
            clock.tick(1000);
        }
        EXPECT_EQ(noteText(), QStringLiteral("aA"));
        EXPECT_FALSE(recorder().isPlaying());
        EXPECT_EQ(controller->statusKind(), 0);
    }
}

TEST_F(MacroWindowTest, AMacroThatCannotStartSaysWhyAndLeavesTheStatusIdle)
{
    openNoteWindow();
    const QString damaged = path(QStringLiteral("damaged.qbm"));
    // The count is not a number, so the file exists and can be read but is no valid macro.
    writeMacro(damaged, "MessageCount=x\r\n");
    const struct
    {
        const char *what;
        std::function<void()> run;
        QString message;
    } cases[] = {
        { "a damaged named file",
            [&] {
                // The chosen file is prepared before the command, which takes it in place of a
                // real file dialog.
                prompts.files = { TFileChoice { damaged } };
                trigger("qbaMacroOpenAndPlay");
            },
            QStringLiteral("Unable to open and play this macro file.") },
        { "a recent macro that is gone", [&] { window->macroArea().MRUMacroClick(path(QStringLiteral("gone.qbm"))); },
            QStringLiteral("Unable to open and play this macro file. It no longer exists.") },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        // Cleared for each case, so that the size of one counts the messages of this case alone.
        prompts.messages.clear();
        testCase.run();
        ASSERT_EQ(prompts.messages.size(), 1u);
        // Compares the beginning, so the message may go on with details. The second text is longer
        // than the first and names the other reason.
        EXPECT_TRUE(prompts.messages[0].startsWith(testCase.message)) << prompts.messages[0].toStdString();
        EXPECT_EQ(prompts.messageKinds.back(), TMessageKind::Error);
        EXPECT_FALSE(recorder().isBusy());
        EXPECT_EQ(controller->statusKind(), 0);
    }
    // The damaged file was chosen and stays at the front of the recent macros; the missing one,
    // tried after it, has not taken its place. value(0) gives an empty string for an empty list,
    // so this cannot read past the end.
    EXPECT_EQ(controller->settings().MRUMacro.items().value(0), damaged);
}

TEST_F(MacroWindowTest, ANamedMacroIsChosenInTheMacrosFolderAndKeptInTheRecentMacros)
{
    openNoteWindow();
    const QString named = path(QStringLiteral("named.qbm"));
    prompts.files = { TFileChoice { named } };
    prompts.answers = { mrNo }; // the recording is declined; the file is still a recent macro
    trigger("qbaMacroCreateAndRecord");
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    // The request holds what the file dialog was asked to show. The first one must start in the
    // macros folder, as no other folder has been chosen yet.
    const TFileDialogRequest &request = prompts.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, QStringLiteral("Zarn Quillbox Pro - Create and Record Quillbox Macro"));
    EXPECT_EQ(request.initialFolder, window->macroArea().macrosFolder());
    EXPECT_EQ(request.defaultExtension, QStringLiteral("qbm"));
    EXPECT_EQ(request.filter, QStringLiteral("Quillbox Macro Files(*.qbm)|*.qbm"));
    EXPECT_EQ(controller->settings().MRUMacro.items().value(0), named);
    EXPECT_FALSE(recorder().isBusy());

    // An empty choice stands for a cancelled dialog: nothing is played, but the request is still
    // recorded and can be checked.
    prompts.files = { std::nullopt };
    trigger("qbaMacroOpenAndPlay");
    EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Open and Play Quillbox Macro"));
    EXPECT_EQ(prompts.fileRequests.back().initialFolder, QDir(path({})).absolutePath()) << "the last folder chosen";
    EXPECT_FALSE(recorder().isBusy());
}

TEST_F(MacroWindowTest, TheOptionCommandsShowAndChangeTheRecorderAndTheSettings)
{
    openNoteWindow();
    // Starts from the relative option alone, a state the command itself does not leave behind, to
    // see how it is treated.
    recorder().setOptions(TMacroRecorder::roMouseRelative);
    trigger("qbaMacroCaptureMouse");
    EXPECT_EQ(recorder().Options(), TMacroRecorder::roMouseMove | TMacroRecorder::roMouseRelative);
    window->updateActions();
    EXPECT_TRUE(action("qbaMacroCaptureMouse").isChecked());
    // Switching off clears both options, and the third call sets both again. The relative option
    // therefore goes together with the mouse capture and is not remembered from before.
    trigger("qbaMacroCaptureMouse");
    EXPECT_EQ(recorder().Options(), TMacroRecorder::TRecordOptions());
    trigger("qbaMacroCaptureMouse");
    EXPECT_EQ(recorder().Options(), TMacroRecorder::roMouseMove | TMacroRecorder::roMouseRelative);

    const struct
    {
        const char *command;
        // A pointer to the member lets one loop read the setting that belongs to each command.
        bool TProgramSettings::*setting;
    } toggles[] = {
        { "qbaShowMacroRecordingConfirm", &TProgramSettings::ShowMacroRecordConfirm },
        { "qbaShowMacroPlayConfirm", &TProgramSettings::ShowMacroPlayConfirm },
    };
    for (const auto &toggle : toggles) {
        SCOPED_TRACE(toggle.command);
        // The value before the command is the reference, so the test holds whichever default the
        // setting has.
        const bool before = controller->settings().*toggle.setting;
        trigger(toggle.command);
        EXPECT_EQ(controller->settings().*toggle.setting, !before);
        window->updateActions();
        EXPECT_EQ(action(toggle.command).isChecked(), !before);
    }
}

TEST_F(MacroWindowTest, ThePaletteCellsSetTheStatusWindowPosition)
{
    openNoteWindow();
    TMacroPositionPalette palette;
    // The palette is not shown here, so it is given its size by hand; the cells need a real area
    // for their centres to be hit.
    palette.resize(palette.sizeHint());
    QObject::connect(&palette, &TMacroPositionPalette::positionChosen, &palette,
        [this](int code) { window->macroArea().setInfoWindowPos(code); });
    const struct
    {
        int code;
        const char *hint;
    } cells[] = { { 0, "Top Left of Desktop" }, { 11, "Center of Desktop" }, { 21, "Bottom Center of Desktop" },
        { 22, "Bottom Right of Desktop" } };
    for (const auto &cell : cells) {
        SCOPED_TRACE(cell.code);
        EXPECT_EQ(TMacroPositionPalette::cellHint(cell.code), QString::fromLatin1(cell.hint));
        const QPointF centre = palette.cellRect(cell.code).center();
        // A release alone is enough to choose a cell; no press is sent. The list of held buttons
        // is empty because the left one has just been let go.
        QMouseEvent release(
            QEvent::MouseButtonRelease, centre, palette.mapToGlobal(centre), Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&palette, &release);
        EXPECT_EQ(controller->settings().MacroInfoWindowPos, cell.code);
    }
    // The arrow keys move the hot cell, Enter chooses it.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, {});
    // The codes read as a row digit and a column digit: from 0, Down leads to 10 and Right to 11,
    // the centre. Enter then chooses that cell, replacing the 22 left by the last click.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, {});
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
    for (QKeyEvent *event : { &down, &right, &enter })
        QCoreApplication::sendEvent(&palette, event);
    EXPECT_EQ(palette.hotCell(), 11);
    EXPECT_EQ(controller->settings().MacroInfoWindowPos, 11);
    // Code 3 would be a fourth column in the top row, which the palette does not have, so there is
    // no hint for it.
    EXPECT_TRUE(TMacroPositionPalette::cellHint(3).isEmpty());
}

} // namespace

// The whole way through real menus, boxes and a file dialog, in place of the prepared prompts of
// the tests above. The parts build on each other: the note's text grows from one playback to the
// next.
TEST_F(MacroWindowTest, TheMacroMenuRecordsStopsAndPlaysThroughItsBoxesAndFileDialog)
{
    openControllerWindow(true);
    window->activateWindow();
    RichViewEdit &note = *window->notePage()->rve();
    note.setFocus();
    processEventsUntil([this] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    if (!noteFocused())
        GTEST_SKIP() << "the platform gives the test window no focus";
    // Both questions are switched on explicitly, because the test answers them and would otherwise
    // wait for a box that does not come.
    controller->settings().ShowMacroRecordConfirm = true;
    controller->settings().ShowMacroPlayConfirm = true;
    note.clear();
    const QStringList macroMenu { QStringLiteral("T&ools"), QStringLiteral("Macro") };
    // The window has the focus again once the menu and the box are gone, and the played keys reach its note.
    const auto playToTheEnd = [this] {
        window->activateWindow();
        window->notePage()->rve()->setFocus();
        processEventsUntil([this] { return noteFocused(); });
        // Up to 200 steps of 10 ms. When the playback was declined the loop ends at once, so the
        // helper also serves the answer that plays nothing.
        for (int step = 0; step < 200 && recorder().isPlaying(); ++step)
            clock.tick(10);
        EXPECT_FALSE(recorder().isPlaying());
    };

    // Recorded after "&Record" in its box, stopped from the menu with the mouse (which is not recorded).
    WindowDriving::answerBox(QStringLiteral("&Record"));
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, macroMenu + QStringList { QStringLiteral("Start Recording Quick Macro") }));
    clock.tick(TMacroArea::RecordDelayMs);
    ASSERT_TRUE(recorder().isRecording());
    // The focus goes back to the note after the menu, so that the letters are typed there while
    // the recorder is running.
    note.setFocus();
    QTest::keyClicks(&note, QStringLiteral("hi"));
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, macroMenu + QStringList { QStringLiteral("Stop Recording Macro") }, WindowDriving::MenuWay::Mouse));
    EXPECT_FALSE(recorder().isRecording());
    EXPECT_EQ(noteText(), QStringLiteral("hi"));
    QFile recorded(quickMacro());
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_TRUE(recorded.readAll().contains("KEYDOWN=256,ParamL=h"));

    // "Do &Not Start" plays nothing; "Start &Playback" plays the keys into the note.
    writeMacro(quickMacro(), TypeTwoAs);
    // The recorded "hi" has been replaced by the prepared macro and the note emptied, so the text
    // found below must come from the playback.
    note.clear();
    // The refusal comes first and the note is not cleared in between: "aA" at the end means
    // exactly one of the two rounds played; two would have given "aAaA".
    for (const char *answer : { "Do &Not Start", "Start &Playback" }) {
        WindowDriving::answerBox(QString::fromLatin1(answer));
        ASSERT_TRUE(
            WindowDriving::chooseFromMenu(*window, macroMenu + QStringList { QStringLiteral("Play Last Macro") }));
        playToTheEnd();
    }
    EXPECT_EQ(noteText(), QStringLiteral("aA"));

    // A macro file chosen in the open dialog plays at once, and is offered again in the recent macros.
    const QString named = path(QStringLiteral("named.qbm"));
    writeMacro(named, TypeTwoAs);
    // The handler is set before the menu command that opens the file dialog, and holds its own
    // copy of the path.
    WindowDriving::whenModal<QFileDialog>(
        [named](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, named); });
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(*window, macroMenu + QStringList { QStringLiteral("Open and Play a Macro...") }));
    playToTheEnd();
    // Each playback adds "aA" at the caret, so the length tells how many have run: two by now,
    // three after the recent macro.
    EXPECT_EQ(noteText(), QStringLiteral("aAaA"));
    // The entry in the recent macros is found by the full path of the file, which is its caption
    // in that submenu.
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, macroMenu + QStringList { QStringLiteral("Open and Play Macro"), named }));
    playToTheEnd();
    EXPECT_EQ(noteText(), QStringLiteral("aAaAaA"));
}
