// Macros made and placed from the editor window's "T&ools" > "Macro" menu with the mouse: a new macro file named in
// the real save dialog and recorded after its confirmation box, played again from the recent macros, a recording
// that holds nothing, the record key pressed while recording, the status window's position palette clicked
// inside the real menu, and a macro file longer than is read opened in the real open dialog.
#include "core/controller/appcontroller.h"
#include "core/macros/macrorecorder.h"
#include "core/settings/programsettings.h"
#include "editor/note/notepage.h"
#include "editor/tools/macroarea.h"
#include "editor/tools/macropositionpalette.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richviewedit.h"
#include "realdialogswindow.h"
#include "support/fileflags.h"
#include "ui/tedynamess.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QWidgetAction>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

const QStringList MacroMenu { QStringLiteral("T&ools"), QStringLiteral("Macro") };

// Types "a" and "A" (Shift held); the last event, the Ctrl of a Ctrl+Break, stays unplayed.
const QByteArray TypeTwoAs = "MessageCount=6\r\n"
                             "KEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n"
                             "KEYUP=257,ParamL=a,ParamH=1,Time=50,hwnd=0\r\n"
                             "KEYDOWN=256,ParamL=10768,ParamH=1,Time=100,hwnd=0\r\n"
                             "KEYDOWN=256,ParamL=7745,ParamH=1,Time=150,hwnd=0\r\n"
                             "KEYUP=257,ParamL=10768,ParamH=1,Time=200,hwnd=0\r\n"
                             "KEYDOWN=256,ParamL=7441,ParamH=1,Time=300,hwnd=0\r\n";

QByteArray contentsOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MacroFilesWindowTest : public RealDialogsWindowTest
{
protected:
    TMacroRecorder &recorder() const { return controller->macroRecorder(); }
    RichViewEdit &note() const { return *window->notePage()->rve(); }
    QString noteText() const { return note().toPlainText(); }
    TProgramSettings &programSettings() const { return controller->settings(); }

    // A window of the controller with its empty note focused, on a display that gives it the focus; the recorder's
    // own messages are noted.
    bool openNoteWindow()
    {
        openRealWindow();
        recorder().showMessage = [this](const QString &message) { recorderMessages << message; };
        note().clear();
        refocusNote();
        return QGuiApplication::focusWindow() == window->windowHandle();
    }

    // The window has the focus back, and the note in it, as after a click into the note.
    void refocusNote()
    {
        window->activateWindow();
        processEventsUntil([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 3000);
        note().setFocus();
        QCoreApplication::processEvents();
    }

    void playToTheEnd()
    {
        refocusNote();
        for (int step = 0; step < 200 && recorder().isPlaying(); ++step) {
            clock.tick(10);
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(recorder().isPlaying());
    }

    void writeMacro(const QString &fileName, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void stopFromTheMenu()
    {
        ASSERT_TRUE(WindowDriving::chooseFromMenu(*window,
            MacroMenu + QStringList { QStringLiteral("Stop Recording Macro") }, WindowDriving::MenuWay::Mouse));
        QCoreApplication::processEvents();
    }

    FakeClock clock;
    QStringList recorderMessages;
};

TEST_F(MacroFilesWindowTest, CreateAndRecordNamesTheFileInTheSaveDialogAndRecordsOnlyAfterRecord)
{
    if (!openNoteWindow())
        GTEST_SKIP() << "the platform gives the test window no focus";
    programSettings().ShowMacroRecordConfirm = true;
    const QString folder = path(QStringLiteral("own macros"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct
    {
        const char *name; // typed into the save dialog; none: the dialog is cancelled
        const char *answer; // the button of the confirmation box
        bool records;
    } cases[] = {
        { nullptr, nullptr, false },
        { "declined", "Do &Not Record", false },
        { "cancelled", "&Cancel", false },
        { "typed", "&Record", true },
    };
    QStringList recent;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name ? testCase.name : "no file chosen");
        note().clear();
        QString title, question;
        const QString typed = testCase.name ? QDir(folder).filePath(QString::fromLatin1(testCase.name)) : QString();
        WindowDriving::whenModal<QFileDialog>([&, this](QFileDialog &dialog) {
            title = dialog.windowTitle();
            if (typed.isEmpty()) {
                QTest::keyClick(&dialog, Qt::Key_Escape);
                return;
            }
            WindowDriving::typeFileNameAndAccept(dialog, typed);
            WindowDriving::answerBox(QString::fromLatin1(testCase.answer), &question);
        });
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            *window, MacroMenu + QStringList { QStringLiteral("Create and Record New Macro") }));
        processEventsUntil([&] { return typed.isEmpty() || !question.isEmpty(); }, 5000);
        EXPECT_EQ(title, QStringLiteral("Zarn Quillbox Pro - Create and Record Quillbox Macro"));
        const QString made = typed.isEmpty() ? QString() : typed + QStringLiteral(".qbm");
        if (!made.isEmpty()) {
            EXPECT_EQ(question, TMacroArea::recordQuestion());
            recent.prepend(made);
        }
        // A declined recording still keeps the chosen file among the recent macros.
        EXPECT_EQ(programSettings().MRUMacro.items(), recent);
        refocusNote();
        clock.tick(TMacroArea::RecordDelayMs);
        EXPECT_EQ(recorder().isRecording(), testCase.records);
        if (!testCase.records) {
            EXPECT_FALSE(QFile::exists(made));
            continue;
        }
        QTest::keyClicks(&note(), QStringLiteral("ok"));
        stopFromTheMenu();
        EXPECT_FALSE(recorder().isRecording());
        const QByteArray recorded = contentsOf(made);
        EXPECT_TRUE(recorded.startsWith("MessageCount=")) << recorded.constData();
        EXPECT_TRUE(recorded.contains("KEYDOWN=256,ParamL=o,")) << recorded.constData();
        EXPECT_TRUE(recorded.contains("KEYDOWN=256,ParamL=k,")) << recorded.constData();

        // The recent macros sub-menu lists it first and plays it (its last event, the key release, stays unplayed).
        ASSERT_TRUE(WindowDriving::chooseFromMenu(*window,
            MacroMenu + QStringList { QStringLiteral("Open and Play Macro"), made }, WindowDriving::MenuWay::Mouse));
        playToTheEnd();
        EXPECT_EQ(noteText(), QStringLiteral("okok"));
    }
    EXPECT_TRUE(recorderMessages.isEmpty()) << recorderMessages.join(QLatin1Char('\n')).toStdString();
}

// A macro that could not be saved at the end of its recording is refused at its start, before anything is recorded
// (the file system's unchangeable flag binds root too).
TEST_F(MacroFilesWindowTest, CreateAndRecordRefusesAFileThatCouldNotBeSavedBeforeRecording)
{
    if (!openNoteWindow())
        GTEST_SKIP() << "the platform gives the test window no focus";
    programSettings().ShowMacroRecordConfirm = true;
    const struct
    {
        const char *what;
        const char *folder;
        bool fileThere; // the chosen file exists and is the unchangeable one; else its folder is
    } cases[] = {
        { "a new file in a folder that takes no file", "shut folder", false },
        { "a file that may not be changed", "open folder", true },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const QString folder = path(QString::fromLatin1(testCase.folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString chosen = QDir(folder).filePath(QStringLiteral("kept.qbm"));
        if (testCase.fileThere)
            writeMacro(chosen, TypeTwoAs);
        FileFlag unchangeable(testCase.fileThere ? chosen : folder, FileFlag::Unchangeable);
        if (!unchangeable.isSet())
            GTEST_SKIP() << "this file system or process cannot mark a file unchangeable";
        QString said;
        WindowDriving::whenModal<QFileDialog>([&](QFileDialog &dialog) {
            if (testCase.fileThere)
                WindowDriving::whenModal<QMessageBox>([](QMessageBox &question) {
                    QTest::mouseClick(question.button(QMessageBox::Yes), Qt::LeftButton);
                });
            WindowDriving::typeFileNameAndAccept(dialog, chosen);
            WindowDriving::answerBox(QStringLiteral("&OK"), &said);
        });
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            *window, MacroMenu + QStringList { QStringLiteral("Create and Record New Macro") }));
        processEventsUntil([&] { return !said.isEmpty(); }, 5000);
        EXPECT_EQ(said, QStringLiteral("Unable to create and record this macro."));
        refocusNote();
        clock.tick(TMacroArea::RecordDelayMs);
        EXPECT_FALSE(recorder().isRecording()) << "no confirmation, no recording";
        EXPECT_EQ(contentsOf(chosen), testCase.fileThere ? TypeTwoAs : QByteArray());
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            testCase.fileThere ? QStringList { QStringLiteral("kept.qbm") } : QStringList());
    }
    EXPECT_TRUE(recorderMessages.isEmpty()) << recorderMessages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MacroFilesWindowTest, ARecordingThatHoldsNothingKeepsTheMacroThatWasThereAndTheRecordKeyDoesNothingMeanwhile)
{
    if (!openNoteWindow())
        GTEST_SKIP() << "the platform gives the test window no focus";
    const QString quick = window->macroArea().quickMacroFile();
    writeMacro(quick, TypeTwoAs);
    programSettings().ShowMacroRecordConfirm = false;

    // Mouse moves are not recorded once "Capture Mouse Events" is off.
    ASSERT_TRUE(recorder().Options().testFlag(TMacroRecorder::roMouseMove));
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window,
        MacroMenu + QStringList { QStringLiteral("Advanced Macro Options"), QStringLiteral("Capture Mouse Events") },
        WindowDriving::MenuWay::Mouse));
    ASSERT_FALSE(recorder().Options().testFlag(TMacroRecorder::roMouseMove));

    // Started and stopped from the menu with nothing typed: the quick macro is still the earlier one.
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window,
        MacroMenu + QStringList { QStringLiteral("Start Recording Quick Macro") }, WindowDriving::MenuWay::Mouse));
    clock.tick(TMacroArea::RecordDelayMs);
    ASSERT_TRUE(recorder().isRecording());
    stopFromTheMenu();
    EXPECT_FALSE(recorder().isRecording());
    EXPECT_EQ(contentsOf(quick), TypeTwoAs);

    // Ctrl+Shift+R while a recording runs starts nothing more: no box, no message, the recording goes on.
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window,
        MacroMenu + QStringList { QStringLiteral("Start Recording Quick Macro") }, WindowDriving::MenuWay::Mouse));
    clock.tick(TMacroArea::RecordDelayMs);
    ASSERT_TRUE(recorder().isRecording());
    programSettings().ShowMacroRecordConfirm = true;
    refocusNote();
    QTest::keyClick(&note(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::qWait(50);
    clock.tick(TMacroArea::RecordDelayMs);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(recorder().isRecording());
    QTest::keyClicks(&note(), QStringLiteral("z"));
    stopFromTheMenu();
    EXPECT_TRUE(contentsOf(quick).contains("KEYDOWN=256,ParamL=z,")) << contentsOf(quick).constData();
    EXPECT_TRUE(recorderMessages.isEmpty()) << recorderMessages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MacroFilesWindowTest, ACellClickedInThePaletteOfTheRealMenuPlacesTheStatusWindowOfTheNextPlayback)
{
    if (!openNoteWindow())
        GTEST_SKIP() << "the platform gives the test window no focus";
    programSettings().ShowMacroPlayConfirm = false;
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize status(307, 81);
    const struct
    {
        int code;
        QPoint topLeft;
    } cells[] = {
        { 21, { (workArea.width() - status.width()) / 2, workArea.height() - status.height() } },
        { 0, workArea.topLeft() },
        { 12, { workArea.width() - status.width(), (workArea.height() - status.height()) / 2 } },
    };
    for (const auto &cell : cells) {
        SCOPED_TRACE(cell.code);
        QMenu *positions = openMenuPath(MacroMenu
            + QStringList {
                QStringLiteral("Advanced Macro Options"), QStringLiteral("Position of Macro Info Window") });
        ASSERT_NE(positions, nullptr);
        auto *palette = positions->findChild<TMacroPositionPalette *>();
        ASSERT_NE(palette, nullptr);
        ASSERT_TRUE(palette->isVisible());
        const QPoint middle = palette->cellRect(cell.code).center();
        QTest::mouseMove(palette, middle);
        EXPECT_EQ(palette->hotCell(), cell.code);
        QTest::mouseClick(palette, Qt::LeftButton, {}, middle);
        processEventsUntil([positions] { return !positions->isVisible(); }, 2000);
        EXPECT_FALSE(positions->isVisible()) << "the menu closes after the click";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "so do the menus it was reached through";
        EXPECT_EQ(programSettings().MacroInfoWindowPos, cell.code);

        writeMacro(window->macroArea().quickMacroFile(), TypeTwoAs);
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            *window, MacroMenu + QStringList { QStringLiteral("Play Last Macro") }, WindowDriving::MenuWay::Mouse));
        ASSERT_TRUE(recorder().isPlaying());
        // The platform may move a window at the work area's edge by its frame's width.
        const QMargins frame = controller->windowHandle()->frameMargins();
        EXPECT_EQ(controller->geometry().size(), status);
        EXPECT_LE((controller->geometry().topLeft() - cell.topLeft).manhattanLength(), frame.left() + frame.top())
            << controller->geometry().x() << "," << controller->geometry().y();
        playToTheEnd();
    }

    // "Cancel" below the palette leaves the position as it was.
    QMenu *positions = openMenuPath(MacroMenu
        + QStringList { QStringLiteral("Advanced Macro Options"), QStringLiteral("Position of Macro Info Window") });
    ASSERT_NE(positions, nullptr);
    clickEntry(*positions, entryOf(positions->actions(), QStringLiteral("Cancel")));
    EXPECT_EQ(programSettings().MacroInfoWindowPos, 12);
}

} // namespace

namespace {

// A macro file of more lines than are read: 4,999 "a" typed, then a "b" pressed and let go on lines 9,999 and
// 10,000, then more "c". The file says it holds all its lines.
QByteArray macroLongerThanRead()
{
    const QByteArray down = "KEYDOWN=256,ParamL=%1,ParamH=1,Time=0,hwnd=0\r\n";
    const QByteArray up = "KEYUP=257,ParamL=%1,ParamH=1,Time=0,hwnd=0\r\n";
    QByteArray lines;
    int count = 0;
    const auto type = [&](char letter, int times) {
        for (int press = 0; press < times; ++press) {
            lines += QByteArray(down).replace("%1", QByteArray(1, letter));
            lines += QByteArray(up).replace("%1", QByteArray(1, letter));
            count += 2;
        }
    };
    type('a', 4999);
    type('b', 1);
    type('c', 3);
    return "MessageCount=" + QByteArray::number(count) + "\r\n" + lines;
}

} // namespace

TEST_F(MacroFilesWindowTest, AMacroFileOfMoreLinesThanAreReadPlaysTheLinesReadButTheLast)
{
    if (!openNoteWindow())
        GTEST_SKIP() << "the platform gives the test window no focus";
    programSettings().ShowMacroPlayConfirm = false;
    const QString named = path(QStringLiteral("long.qbm"));
    writeMacro(named, macroLongerThanRead());
    WindowDriving::whenModal<QFileDialog>(
        [named](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, named); });
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window,
        MacroMenu + QStringList { QStringLiteral("Open and Play a Macro...") }, WindowDriving::MenuWay::Mouse));
    refocusNote();
    const QDeadlineTimer deadline(60000);
    while (recorder().isPlaying() && !deadline.hasExpired()) {
        clock.tick(1);
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(recorder().isPlaying());
    // Lines 1 to 9,999 are read; the last of them, the "b" pressed, stays unplayed as every macro's last event.
    EXPECT_EQ(noteText(), QString(4999, QLatin1Char('a'))) << noteText().size() << " characters";
    EXPECT_TRUE(recorderMessages.isEmpty()) << recorderMessages.join(QLatin1Char('\n')).toStdString();
}

// "Open and Play a Macro..." from the menu: its dialog's title and start folder; a file with a number that cannot be
// read is refused in a box and plays nothing; a good file plays at the speed chosen in the menu, fast at once and
// normal with the recorded pauses.
TEST_F(MacroFilesWindowTest, OpenAndPlayStartsInTheMacrosFolderRefusesAnUnreadableFileAndPlaysAtTheChosenSpeed)
{
    if (!openNoteWindow())
        GTEST_SKIP() << "the platform gives the test window no focus";
    programSettings().ShowMacroPlayConfirm = false;
    const QStringList openAndPlay = MacroMenu + QStringList { QStringLiteral("Open and Play a Macro...") };
    const struct
    {
        const char *file;
        QByteArray text;
    } unreadable[] = {
        { "count.qbm", "MessageCount=x\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n" },
        { "line.qbm",
            "MessageCount=3\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\nKEYUP=257,ParamL=a,ParamH=one,Time=50,"
            "hwnd=0\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=60,hwnd=0\r\n" },
    };
    bool first = true;
    for (const auto &u : unreadable) {
        SCOPED_TRACE(u.file);
        const QString named = path(QString::fromLatin1(u.file));
        writeMacro(named, u.text);
        QString title;
        QString folder;
        QString told;
        WindowDriving::whenModal<QFileDialog>([&](QFileDialog &dialog) {
            title = dialog.windowTitle();
            folder = dialog.directory().absolutePath();
            WindowDriving::answerBox(QStringLiteral("&OK"), &told);
            WindowDriving::typeFileNameAndAccept(dialog, named);
        });
        ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, openAndPlay, WindowDriving::MenuWay::Mouse));
        EXPECT_EQ(title, QStringLiteral("Zarn Quillbox Pro - Open and Play Quillbox Macro"));
        if (first)
            EXPECT_EQ(folder, QDir(window->macroArea().macrosFolder()).absolutePath()) << "the Macros folder";
        first = false;
        EXPECT_TRUE(told.startsWith(QStringLiteral("Unable to open and play this macro file."))) << told.toStdString();
        EXPECT_FALSE(recorder().isBusy());
        EXPECT_EQ(controller->statusKind(), 0);
        refocusNote();
        clock.tick(1000);
        QCoreApplication::processEvents();
        EXPECT_TRUE(noteText().isEmpty()) << noteText().toStdString();
    }

    const QString good = path(QStringLiteral("two.qbm"));
    writeMacro(good, TypeTwoAs);
    const struct
    {
        const char *speed;
        const char *atOnce; // the note when the playback has just started
    } speeds[] = { { "Fast Playback Speed", "aA" }, { "Normal Playback Speed", "a" } };
    for (const auto &s : speeds) {
        SCOPED_TRACE(s.speed);
        note().clear();
        ASSERT_TRUE(WindowDriving::chooseFromMenu(*window,
            MacroMenu + QStringList { QStringLiteral("Advanced Macro Options"), QString::fromLatin1(s.speed) },
            WindowDriving::MenuWay::Mouse));
        WindowDriving::whenModal<QFileDialog>(
            [good](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, good); });
        ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, openAndPlay, WindowDriving::MenuWay::Mouse));
        refocusNote();
        clock.tick(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(noteText(), QString::fromLatin1(s.atOnce));
        playToTheEnd();
        EXPECT_EQ(noteText(), QStringLiteral("aA"));
    }
    EXPECT_TRUE(recorderMessages.isEmpty()) << recorderMessages.join(QLatin1Char('\n')).toStdString();
}
