// The "Macro" submenu of the "T&ools" menu chosen with the mouse in the editor window: the confirmations answered
// in their own boxes, the recording stopped from the menu, and the advanced options.
#include "core/macros/macrorecorder.h"
#include "core/settings/programsettings.h"
#include "editor/note/notepage.h"
#include "editor/tools/macroarea.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richviewedit.h"
#include "realdialogswindow.h"
#include "ui/tedynamess.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Drives the macro commands of the menu in a real editor window and checks their effect on the
// recorder, the note, the status kind and the settings. The answer to a confirmation box is queued
// before the command that opens the box is chosen, because the box is answered while that choice
// is still running. Recording and playback then advance as the test ticks its fake clock, with the
// keyboard focus put back in the note first so that keys land there.
const QStringList MacroMenu { QStringLiteral("T&ools"), QStringLiteral("Macro") };
const QStringList OptionsMenu { QStringLiteral("T&ools"), QStringLiteral("Macro"),
    QStringLiteral("Advanced Macro Options") };

// Types "a" and "A" (Shift held); the last event, the Ctrl of a Ctrl+Break, stays unplayed.
const QByteArray TypeTwoAs = "MessageCount=6\r\n"
                             "KEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n"
                             "KEYUP=257,ParamL=a,ParamH=1,Time=50,hwnd=0\r\n"
                             "KEYDOWN=256,ParamL=10768,ParamH=1,Time=100,hwnd=0\r\n"
                             "KEYDOWN=256,ParamL=7745,ParamH=1,Time=150,hwnd=0\r\n"
                             "KEYUP=257,ParamL=10768,ParamH=1,Time=200,hwnd=0\r\n"
                             "KEYDOWN=256,ParamL=7441,ParamH=1,Time=300,hwnd=0\r\n";

// The caption must match the button's text exactly, with the "&" of its shortcut, as in "&Record".
// Hidden buttons are passed over.
void clickButton(QWidget &dialog, const QString &caption)
{
    for (auto *button : dialog.findChildren<QPushButton *>())
        if (button->text() == caption && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    // ADD_FAILURE does not leave the function, so the dialog is still closed; a modal box left
    // open would keep the test waiting.
    ADD_FAILURE() << "no button " << caption.toStdString();
    dialog.close();
}

class MacroMenuWindowTest : public RealDialogsWindowTest
{
protected:
    TMacroRecorder &recorder() const { return controller->macroRecorder(); }
    QString quickMacro() const { return window->macroArea().quickMacroFile(); }
    RichViewEdit &note() const { return *window->notePage()->rve(); }
    QString noteText() const { return note().toPlainText(); }

    // A window of the controller with its empty note focused, on a display that gives it the focus.
    bool openNoteWindow()
    {
        openRealWindow();
        note().clear();
        note().setFocus();
        // The platform hands over the focus asynchronously, hence the wait of up to 3 seconds. A
        // false result lets the caller skip the test instead of failing it.
        processEventsUntil([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 3000);
        return QGuiApplication::focusWindow() == window->windowHandle();
    }

    void writeMacro(const QString &fileName, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile file(fileName);
        // A failed ASSERT leaves only this helper, and the calling test runs on. On success the
        // QFile destructor closes the file, so the text is written out before the macro is used.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The window has the focus back, and the note in it, as after a click into the note.
    void refocusNote()
    {
        window->activateWindow();
        processEventsUntil([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 3000);
        note().setFocus();
        QCoreApplication::processEvents();
    }

    // Lets a playback run to its end on the test's clock.
    void playToTheEnd()
    {
        refocusNote();
        // The bound of 200 steps of 10 ms gives 2,000 ms on the clock, ample for TypeTwoAs, whose
        // last event has time 300. A playback that never ends fails the check below instead of
        // looping forever.
        for (int step = 0; step < 200 && recorder().isPlaying(); ++step) {
            clock.tick(10);
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(recorder().isPlaying());
    }

    // The next question box: its text is noted and the button with the caption clicked.
    void answerBox(const QString &caption, QString *text = nullptr)
    {
        // This only arms the answer, so it must be called before the command is chosen. The string
        // behind the text pointer has to live until the box has been answered.
        whenModal<TteDynaMess>([caption, text](TteDynaMess &box) {
            if (text)
                *text = box.MessageLabel->text();
            clickButton(box, caption);
        });
    }

    FakeClock clock;
};

TEST_F(MacroMenuWindowTest, TheConfirmationBoxesStartOnlyWhatTheirFirstButtonSays)
{
    if (!openNoteWindow())
        GTEST_SKIP() << "the platform gives the test window no focus";
    writeMacro(quickMacro(), TypeTwoAs);
    controller->settings().ShowMacroRecordConfirm = true;
    controller->settings().ShowMacroPlayConfirm = true;
    // The order matters: "Start &Playback" expects the "aA" of TypeTwoAs in the quick macro, and
    // the accepted recording, which comes last, overwrites that file.
    const struct
    {
        const char *command;
        const char *button;
        QString question;
        bool starts;
    } cases[] = {
        { "qbaMacroRecord", "Do &Not Record", TMacroArea::recordQuestion(), false },
        { "qbaMacroRecord", "&Cancel", TMacroArea::recordQuestion(), false },
        { "qbaMacroPlayLast", "Do &Not Start", TMacroArea::playQuestion(), false },
        { "qbaMacroPlayLast", "&Cancel", TMacroArea::playQuestion(), false },
        { "qbaMacroPlayLast", "Start &Playback", TMacroArea::playQuestion(), true },
        { "qbaMacroRecord", "&Record", TMacroArea::recordQuestion(), true },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.command) + " " + testCase.button);
        note().clear();
        // Stays empty if no box appears, so the comparison with the expected question also proves
        // that the box was shown.
        QString asked;
        answerBox(QString::fromLatin1(testCase.button), &asked);
        chooseFromMenu(MacroMenu, testCase.command);
        EXPECT_EQ(asked, testCase.question);
        refocusNote();
        // A recording starts only after this delay. Declined cases wait it out too, so a start
        // that was merely postponed would be noticed.
        clock.tick(TMacroArea::RecordDelayMs);
        if (!testCase.starts) {
            EXPECT_FALSE(recorder().isBusy());
            continue;
        }
        if (QLatin1String(testCase.command) == QLatin1String("qbaMacroPlayLast")) {
            playToTheEnd();
            EXPECT_EQ(noteText(), QStringLiteral("aA"));
            continue;
        }
        ASSERT_TRUE(recorder().isRecording());
        EXPECT_EQ(controller->statusKind(), 2);
        QTest::keyClicks(&note(), QStringLiteral("hi"));
        // The file is read only after this stop, which writes the recording to the quick macro.
        chooseFromMenu(MacroMenu, "qbaMacroStopRecording");
        EXPECT_FALSE(recorder().isRecording());
        EXPECT_EQ(controller->statusKind(), 0);
        QFile saved(quickMacro());
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray recorded = saved.readAll();
        EXPECT_TRUE(recorded.contains("KEYDOWN=256,ParamL=h,")) << recorded.constData();
        EXPECT_TRUE(recorded.contains("KEYDOWN=256,ParamL=i,")) << recorded.constData();
    }
}

TEST_F(MacroMenuWindowTest, TheAdvancedOptionsChosenFromTheMenuChangeTheRecorderAndTheSettings)
{
    // No key is typed into the note here, so the test needs no focus and has no skip.
    openRealWindow();
    TProgramSettings &programSettings = controller->settings();
    const struct
    {
        const char *command;
        // Reads the live state on each call, so one entry serves both before and after the click.
        std::function<bool()> on;
    } options[] = {
        { "qbaMacroPlayBackFast", [this] { return recorder().PlaybackSpeed() == TMacroRecorder::pbFast; } },
        { "qbaMacroPlayBackNormal", [this] { return recorder().PlaybackSpeed() == TMacroRecorder::pbNormal; } },
        { "qbaShowMacroRecordingConfirm", [&] { return programSettings.ShowMacroRecordConfirm; } },
        { "qbaShowMacroPlayConfirm", [&] { return programSettings.ShowMacroPlayConfirm; } },
        { "qbaMacroCaptureMouse", [this] { return recorder().Options().testFlag(TMacroRecorder::roMouseMove); } },
    };
    for (const auto &option : options) {
        SCOPED_TRACE(option.command);
        // The second click shows that a switch flips back, for example on, off, on, while a
        // playback speed already chosen stays chosen.
        for (int click = 0; click < 2; ++click) {
            const bool before = option.on();
            chooseFromMenu(OptionsMenu, option.command);
            // Brings the menu's check marks up to date before they are compared with the real
            // state.
            window->updateActions();
            const bool speed = QByteArray(option.command).startsWith("qbaMacroPlayBack");
            EXPECT_EQ(option.on(), speed ? true : !before);
            EXPECT_EQ(action(option.command).isChecked(), option.on());
        }
    }
}

} // namespace
