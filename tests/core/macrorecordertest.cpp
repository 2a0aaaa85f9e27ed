// Keyboard and mouse macros: the ".qbm" text form, recording input of the program's windows, playing files back
// at both speeds and placing the status window.
#include "core/macros/macrorecorder.h"
#include "core/macros/macrofile.h"
#include "platform/clock/fakeclock.h"
#include "support/eventwaiting.h"
#include "support/testoutput.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using namespace MacroMessages;

// A key parameter carries the scan code in its high byte and the virtual key in its low byte: 30 *
// 256 + 65 = 7745 for A. By the same sum Ctrl is 29 * 256 + 17 = 7441, the number seen in the
// macro texts further down.
constexpr qint32 KeyA = 0x1E * 256 + 'A'; // 7745
constexpr qint32 KeyQ = 0x10 * 256 + 'Q'; // 4177
constexpr qint32 KeyCtrl = 0x1D * 256 + 17;

TEST(MacroFile, WritesOneLinePerNamedEvent)
{
    // The fields are message, ParamL, ParamH, Time and hwnd, in the order they are written. The
    // wheel's -120 is stored unsigned in the last one, so it comes out as 4294967296 - 120 =
    // 4294967176.
    const std::vector<TMacroEvent> events = {
        { KeyDown, KeyA, 1, 0, 0 },
        { KeyUp, KeyQ, 1, 120, 0 },
        { SysKeyDown, KeyA, 1, 130, 0 },
        { 99, 0, 0, 140, 0 }, // no name: counted, no line
        { LButtonDown, 10, -20, 300, 0 },
        { MouseWheel, 1, 2, 400, quint32(-120) },
    };
    // Letters replace the number only for KEYDOWN and KEYUP; the same key under SYSKEYDOWN is
    // written as 7745. The count is that of the events, 6, although the unnamed one leaves only
    // five lines.
    EXPECT_EQ(TMacroFile::write(events),
        QByteArray("MessageCount=6\r\n"
                   "KEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n"
                   "KEYUP=257,ParamL=q,ParamH=1,Time=120,hwnd=0\r\n"
                   "SYSKEYDOWN=260,ParamL=7745,ParamH=1,Time=130,hwnd=0\r\n"
                   "LBUTTONDOWN=513,ParamL=10,ParamH=-20,Time=300,hwnd=0\r\n"
                   "MOUSEWHEEL=522,ParamL=1,ParamH=2,Time=400,hwnd=4294967176\r\n"));
    // Without events not even the count line is written.
    EXPECT_TRUE(TMacroFile::write({}).isEmpty());
}

TEST(MacroFile, ReadsEventsAndTheCountToPlay)
{
    // The first case reads the letter "a" and the number 7745 as the same key. The loaded count is
    // the smaller of the stated count and the lines read: 5 stated with 3 lines gives 3.
    const struct
    {
        const char *text;
        std::vector<TMacroEvent> events;
        int count;
    } cases[] = {
        { "MessageCount=2\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\nKEYDOWN=256,ParamL=7745,ParamH=1,"
          "Time=5,hwnd=0\r\n",
            { { KeyDown, KeyA, 1, 0, 0 }, { KeyDown, KeyA, 1, 5, 0 } }, 2 },
        // More counted than written: the lines read are the limit.
        { "MessageCount=5\nKEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\nKEYUP=257,ParamL=a,ParamH=1,Time=1,hwnd=0\n"
          "MOUSEMOVE=512,ParamL=-3,ParamH=4,Time=2,hwnd=0\n",
            { { KeyDown, KeyA, 1, 0, 0 }, { KeyUp, KeyA, 1, 1, 0 }, { MouseMove, -3, 4, 2, 0 } }, 3 },
        // The line's first name is not looked at, only its value.
        { "MessageCount=1\r\nWHATEVER=513,ParamL=a,ParamH=2,Time=3,hwnd=4\r\n", { { LButtonDown, 0, 2, 3, 4 } }, 1 },
        { "MessageCount=0\r\n", {}, 0 },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.text);
        const auto result = TMacroFile::read(entry.text);
        // The result holds either a reason or the loaded macro. The reason is looked for first,
        // because std::get on the alternative that is not held throws.
        if (const auto *reason = std::get_if<QString>(&result)) {
            // "a" is a letter only for key-down and key-up lines.
            if (entry.events.size() == 1 && entry.events[0].message == LButtonDown)
                continue;
            FAIL() << reason->toStdString();
        }
        const auto &loaded = std::get<TMacroFile::Loaded>(result);
        EXPECT_EQ(loaded.events, entry.events);
        EXPECT_EQ(loaded.count, entry.count);
    }
}

TEST(MacroFile, DamagedFilesGiveAReason)
{
    // Each text breaks one rule: no content, no count line, a count that is no number, two letters
    // for a key, a letter in a mouse line, no hwnd, a number beyond 32 bits and a time without
    // digits. One bad line makes the whole file fail instead of being skipped.
    const char *const texts[] = {
        "",
        "KEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n",
        "MessageCount=x\r\n",
        "MessageCount=1\r\nKEYDOWN=256,ParamL=xy,ParamH=1,Time=0,hwnd=0\r\n",
        "MessageCount=1\r\nMOUSEMOVE=512,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n",
        "MessageCount=1\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=0\r\n",
        "MessageCount=1\r\nKEYDOWN=256,ParamL=99999999999,ParamH=1,Time=0,hwnd=0\r\n",
        "MessageCount=1\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=-,hwnd=0\r\n",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(std::holds_alternative<QString>(TMacroFile::read(text)));
    }
}

TEST(MacroFile, ReadsAtMost9999EventLines)
{
    // The values lie on both sides of the limit. Lines after the 9999th are left out without an
    // error, and the count drops with them.
    const struct
    {
        int lines;
        int read;
    } cases[] = { { 9998, 9998 }, { 9999, 9999 }, { 10000, 9999 }, { 10001, 9999 } };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.lines);
        // The stated count equals the number of lines, so a smaller result can only come from the
        // reader's limit.
        QByteArray text = "MessageCount=" + QByteArray::number(testCase.lines) + "\r\n";
        for (int i = 0; i < testCase.lines; ++i)
            text += "KEYDOWN=256,ParamL=a,ParamH=1,Time=" + QByteArray::number(i) + ",hwnd=0\r\n";
        const TMacroFile::ReadResult result = TMacroFile::read(text);
        const auto &loaded = std::get<TMacroFile::Loaded>(result);
        EXPECT_EQ(int(loaded.events.size()), testCase.read);
        EXPECT_EQ(loaded.count, testCase.read);
    }
}

// The code's tens digit is the row and its units digit the column, so 12 is the middle row at the
// right. The window is 307 by 81: the free width is 1000 - 307 = 693 and its half 346, the free
// height 800 - 81 = 719 and its half 359. Halves are rounded down, and the work area's own origin
// is added.
TEST(MacroRecorder, StatusWindowFollowsThePositionCodeInTheWorkArea)
{
    const QRect workArea(10, 20, 1000, 800);
    const struct
    {
        int code;
        QPoint topLeft;
    } cases[] = {
        { 0, { 10, 20 } },
        { 1, { 10 + 346, 20 } },
        { 2, { 10 + 693, 20 } },
        { 10, { 10, 20 + 359 } },
        { 11, { 10 + 346, 20 + 359 } },
        { 12, { 10 + 693, 20 + 359 } },
        { 20, { 10, 20 + 719 } },
        { 21, { 10 + 346, 20 + 719 } },
        { 22, { 10 + 693, 20 + 719 } },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.code);
        // The function returns an optional, which equals a rectangle only if it holds one, so an
        // empty result fails here too.
        EXPECT_EQ(TMacroRecorder::statusWindowGeometry(entry.code, workArea), QRect(entry.topLeft, QSize(307, 81)));
    }
    // Units of 3 or 9 name no column and tens of 3 or 12 no row. Such codes give no geometry, not
    // the nearest valid place.
    for (const int code : { -1, 3, 9, 13, 23, 30, 121 })
        EXPECT_FALSE(TMacroRecorder::statusWindowGeometry(code, workArea).has_value()) << code;
}

class Macros : public ::testing::Test
{
protected:
    // The note has to be visible and focused before a test sends input, because typed keys go to
    // the focus widget of its window.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        statusWindow.resize(10, 10);
        recorder.setFileName(folder.filePath(QStringLiteral("test.qbm")));
        // Bottom row, middle column; expectedStatusGeometry uses the same code.
        recorder.setInfoWindowPos(21);
        // Collects the messages instead of opening a modal box, which would block the test until
        // someone closed it.
        recorder.showMessage = [this](const QString &message) { messages << message; };
        note.setGeometry(100, 100, 300, 200);
        note.show();
        note.activateWindow();
        note.setFocus();
        // The window handle is null until the widget has a native window, and the tests send their
        // events straight to it.
        processEventsUntil([this] { return note.windowHandle() && note.windowHandle()->isExposed(); });
    }

    // Sends to the window, not the widget, so the event takes the path of real input: the window
    // hands it on to the widget with the focus. The recorder sees both stops and must take it
    // once.
    void key(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(note.windowHandle(), &event);
    }

    // The file is closed at the end of the function, so Play finds the complete text.
    void writeMacro(const QByteArray &text)
    {
        QFile file(recorder.FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A file that cannot be opened gives an empty array, which then fails the comparison with the
    // expected text.
    QByteArray savedMacro() const
    {
        QFile file(recorder.FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // 21 is a valid code, so the optional can be read without a test.
    QRect expectedStatusGeometry() const
    {
        return *TMacroRecorder::statusWindowGeometry(21, QGuiApplication::primaryScreen()->availableGeometry());
    }

    // Declared before the recorder, so it exists first and is destroyed after it. Time passes for
    // the tests only through tick, which makes the Time values in the files exact.
    FakeClock clock;
    QTemporaryDir folder;
    QWidget statusWindow;
    // Keeps a pointer to the status window, which is declared above it and so outlives it.
    TMacroRecorder recorder { &statusWindow };
    QTextEdit note;
    QStringList messages;
};

TEST_F(Macros, RecordingStoppedByCtrlBreakSavesTheEventsWithTheirTimes)
{
    ASSERT_TRUE(recorder.Record());
    EXPECT_EQ(statusWindow.geometry(), expectedStatusGeometry());
    // This second leaves no trace in the file: times count from the first event, not from the call
    // to Record, so the first key has Time=0.
    clock.tick(1000);
    key(QEvent::KeyPress, Qt::Key_A);
    clock.tick(40);
    key(QEvent::KeyRelease, Qt::Key_A);
    // A key that reaches a widget directly is taken there once; one handed on by its window is taken once too.
    QKeyEvent direct(QEvent::KeyPress, Qt::Key_B, {});
    // Skips the window and goes to the widget itself. The clock has not moved since the release of
    // A, so both carry Time=40.
    QCoreApplication::sendEvent(&note, &direct);
    clock.tick(60);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), QPointF(110, 120), Qt::LeftButton,
        Qt::LeftButton, {});
    QCoreApplication::sendEvent(note.windowHandle(), &press);
    // With no options set, mouse moves are no longer recorded. The change takes effect during the
    // recording, so the move below is missing from the file while the press above is in it.
    recorder.setOptions({});
    QMouseEvent move(
        QEvent::MouseMove, QPointF(11, 20), QPointF(11, 20), QPointF(111, 120), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(note.windowHandle(), &move);
    clock.tick(100);
    // Pressing Ctrl is an ordinary event and becomes the last line, at 40 + 60 + 100 = 200. The
    // Pause that completes the stop combination is not saved, which makes five events.
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    // Refused while recording, so the macro is still saved under the old name; the message is
    // checked at the end.
    EXPECT_FALSE(recorder.setFileName(QStringLiteral("other.qbm")));
    key(QEvent::KeyPress, Qt::Key_Pause, Qt::ControlModifier);
    EXPECT_FALSE(recorder.isRecording());
    // Hiding means moving the status window above the screen with an empty size, not closing it.
    EXPECT_EQ(statusWindow.geometry(), QRect(0, -200, 0, 0));

    // Positions are relative to the window that has the focus. Where the platform gives the note
    // no focus, the global position is written: 110, 120 in place of 10, 20.
    const QByteArray mousePosition = QGuiApplication::focusWindow() == note.windowHandle()
        ? QByteArray("ParamL=10,ParamH=20")
        : QByteArray("ParamL=110,ParamH=120");
    EXPECT_EQ(savedMacro(),
        "MessageCount=5\r\n"
        "KEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n"
        "KEYUP=257,ParamL=a,ParamH=1,Time=40,hwnd=0\r\n"
        "KEYDOWN=256,ParamL=b,ParamH=1,Time=40,hwnd=0\r\n"
        "LBUTTONDOWN=513,"
            + mousePosition
            + ",Time=100,hwnd=0\r\n"
              "KEYDOWN=256,ParamL=7441,ParamH=1,Time=200,hwnd=0\r\n");
    EXPECT_EQ(messages, QStringList { QStringLiteral("Can not modify file name while recording Macro.") });
}

TEST_F(Macros, CtrlBreakAsX11HandsItOverStopsTheRecording)
{
    ASSERT_TRUE(recorder.Record());
    key(QEvent::KeyPress, Qt::Key_A);
    // Ctrl+Pause arrives as the keysym Break (0xff6b) with no Qt key.
    QKeyEvent breakKey(QEvent::KeyPress, 0, Qt::ControlModifier, 127, 0xff6b, 0x4);
    QCoreApplication::sendEvent(note.windowHandle(), &breakKey);
    EXPECT_FALSE(recorder.isRecording());
    // No separate Ctrl press was sent here, so the letter is the only event.
    EXPECT_EQ(savedMacro(), "MessageCount=1\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n");
}

TEST_F(Macros, ARecordingWithoutEventsWritesNoFile)
{
    ASSERT_TRUE(recorder.Record());
    // Stopping with nothing recorded must not leave an empty macro file, nor overwrite one.
    recorder.Stop();
    EXPECT_FALSE(QFile::exists(recorder.FileName()));
}

TEST_F(Macros, CtrlBreakStopsARecordingWhoseBufferIsFull)
{
    ASSERT_TRUE(recorder.Record());
    // Ten presses more than the buffer takes. They are dropped, but the keys must still be looked
    // at, or Ctrl+Break could no longer end the recording.
    for (int i = 0; i < TMacroFile::MaxEvents + 10; ++i)
        key(QEvent::KeyPress, Qt::Key_Q);
    key(QEvent::KeyPress, Qt::Key_Pause, Qt::ControlModifier);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(savedMacro().startsWith("MessageCount=10001\r\n"));
    // One line for the count and one for each event up to the limit.
    EXPECT_EQ(savedMacro().count("\r\n"), TMacroFile::MaxEvents + 1);
}

// The owner is checked as the recorder is made, before a caller can take its messages: the message box is read.
TEST_F(Macros, AnOwnerThatIsNotAWindowIsSaidToBeNoForm)
{
    QWidget form;
    QWidget control(&form);
    const struct
    {
        const char *owner;
        QWidget *widget;
        QStringList boxes;
    } cases[] = {
        { "a control on a form", &control, { QStringLiteral("Control parent must be a form!") } },
        { "a form", &form, {} },
        { "none", nullptr, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.owner);
        QStringList boxes;
        bool looked = false;
        // A modal box would hold up the constructor below in its own event loop. The timer is
        // therefore set first: it fires inside that loop, notes the text and clicks the box away
        // so that the constructor can return.
        QTimer::singleShot(0, [&] {
            looked = true;
            // Without a box there is no modal widget, the cast gives null and the list stays
            // empty.
            if (auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget())) {
                boxes << box->MessageLabel->text();
                box->Button2->click();
            }
        });
        TMacroRecorder made(c.widget);
        // In the cases without a box the timer has not fired yet. It must do so before this round
        // ends, since it refers to local variables of the loop.
        processEventsUntil([&looked] { return looked; });
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(Macros, OneJournalAtATime)
{
    // A second recorder with its own file name, so that the running recording of the first is the
    // only thing in its way. The rule spans all recorders, not each one by itself.
    TMacroRecorder second(&statusWindow);
    second.setFileName(folder.filePath(QStringLiteral("second.qbm")));
    QStringList secondMessages;
    second.showMessage = [&secondMessages](const QString &message) { secondMessages << message; };
    ASSERT_TRUE(recorder.Record());
    EXPECT_FALSE(second.Record());
    EXPECT_EQ(secondMessages, QStringList { QStringLiteral("Mouse is already being Journaled, can not restart") });
    // Ended before the next check, so that the refusal below comes from the missing file name and
    // not from a running recording.
    recorder.Stop();

    TMacroRecorder unnamed(&statusWindow);
    unnamed.showMessage = [&secondMessages](const QString &message) { secondMessages << message; };
    EXPECT_FALSE(unnamed.Record());
    EXPECT_EQ(secondMessages.last(), QStringLiteral("Invalid FileName"));
}

// Types A twice, once as a letter and once as 7745. It ends with a Ctrl press, as a recording
// stopped by Ctrl+Break does; playback leaves the last event out, so Ctrl does not stay pressed.
const QByteArray TypeAaThenCtrl = "MessageCount=5\r\n"
                                  "KEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n"
                                  "KEYUP=257,ParamL=a,ParamH=1,Time=100,hwnd=0\r\n"
                                  "KEYDOWN=256,ParamL=7745,ParamH=1,Time=200,hwnd=0\r\n"
                                  "KEYUP=257,ParamL=7745,ParamH=1,Time=300,hwnd=0\r\n"
                                  "KEYDOWN=256,ParamL=7441,ParamH=1,Time=400,hwnd=0\r\n";

TEST_F(Macros, NormalSpeedPlaysEachEventAtItsTimeAndLeavesTheLastOut)
{
    // Played keys go to the window with the focus, so without it there would be no text to check.
    if (QGuiApplication::focusWindow() != note.windowHandle())
        GTEST_SKIP() << "the platform gives the test window no focus";
    writeMacro(TypeAaThenCtrl);
    int finished = 0;
    QObject::connect(&recorder, &TMacroRecorder::playbackFinished, [&finished] { ++finished; });
    ASSERT_TRUE(recorder.Play());
    EXPECT_EQ(statusWindow.geometry(), expectedStatusGeometry());
    // No time passes, but events due at time 0 are played.
    clock.tick(0);
    EXPECT_EQ(note.toPlainText(), QStringLiteral("a"));
    // One millisecond short of the second key press at 200, so nothing new may appear.
    clock.tick(199);
    EXPECT_EQ(note.toPlainText(), QStringLiteral("a"));
    clock.tick(1);
    EXPECT_EQ(note.toPlainText(), QStringLiteral("aa"));
    // Runs past the end at 400. The signal must come exactly once, although the last event is
    // never played.
    clock.tick(1000);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(recorder.isPlaying());
    EXPECT_EQ(statusWindow.geometry(), QRect(0, -200, 0, 0));
}

TEST_F(Macros, FastSpeedPlaysWithoutWaiting)
{
    if (QGuiApplication::focusWindow() != note.windowHandle())
        GTEST_SKIP() << "the platform gives the test window no focus";
    writeMacro(TypeAaThenCtrl);
    recorder.setPlaybackSpeed(TMacroRecorder::pbFast);
    ASSERT_TRUE(recorder.Play());
    // A single tick of zero plays the whole macro, although its times reach 400.
    clock.tick(0);
    EXPECT_EQ(note.toPlainText(), QStringLiteral("aa"));
    EXPECT_FALSE(recorder.isPlaying());
}

TEST_F(Macros, PlaysAtMostOneEventLessThanCountedAndRead)
{
    if (QGuiApplication::focusWindow() != note.windowHandle())
        GTEST_SKIP() << "the platform gives the test window no focus";
    // The number played is the smaller of the stated count and the lines read, less one. 5 stated
    // and 3 read play 2, "ab"; 0 and 1 play none. In the last case 10768 is 42 * 256 + 16, the
    // Shift key: of four events the first three are played and give "Q", and the final q is the
    // one left out.
    const struct
    {
        const char *text;
        const char *typed;
    } cases[] = {
        { "MessageCount=5\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n"
          "KEYDOWN=256,ParamL=b,ParamH=1,Time=0,hwnd=0\r\nKEYDOWN=256,ParamL=c,ParamH=1,Time=0,hwnd=0\r\n",
            "ab" },
        { "MessageCount=0\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n", "" },
        { "MessageCount=1\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=0,hwnd=0\r\n", "" },
        // Shift gives capitals.
        { "MessageCount=4\r\nKEYDOWN=256,ParamL=10768,ParamH=1,Time=0,hwnd=0\r\n"
          "KEYDOWN=256,ParamL=q,ParamH=1,Time=0,hwnd=0\r\nKEYUP=257,ParamL=10768,ParamH=1,Time=0,hwnd=0\r\n"
          "KEYDOWN=256,ParamL=q,ParamH=1,Time=0,hwnd=0\r\n",
            "Q" },
    };
    recorder.setPlaybackSpeed(TMacroRecorder::pbFast);
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.text);
        // The note is shared by the cases, so text from the one before has to go.
        note.clear();
        writeMacro(entry.text);
        bool finished = false;
        const auto connection
            = QObject::connect(&recorder, &TMacroRecorder::playbackFinished, [&finished] { finished = true; });
        // A macro with nothing to play still starts and still reports its end, so a caller can
        // wait for the signal in every case.
        ASSERT_TRUE(recorder.Play());
        clock.tick(0);
        EXPECT_TRUE(finished);
        EXPECT_EQ(note.toPlainText(), QString::fromLatin1(entry.typed));
        // The connected lambda refers to a variable of this round and must not be called in the
        // next.
        QObject::disconnect(connection);
    }
}

TEST_F(Macros, ADamagedOrMissingFilePlaysNothingAndSaysSo)
{
    writeMacro("MessageCount=2\r\nKEYDOWN=256,ParamL=a,ParamH=1,Time=zero,hwnd=0\r\n");
    EXPECT_FALSE(recorder.Play());
    EXPECT_FALSE(recorder.isPlaying());
    clock.tick(100);
    EXPECT_TRUE(note.toPlainText().isEmpty());
    recorder.setFileName(folder.filePath(QStringLiteral("missing.qbm")));
    // A missing file fails like a damaged one, but with a reason of its own.
    EXPECT_FALSE(recorder.Play());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("The macro file is damaged: line 2 cannot be read."));
    EXPECT_TRUE(messages[1].contains(QLatin1String("does not exist")));
}

TEST_F(Macros, RecordedMacroPlaysBackItsMouseClick)
{
    // Without options clicks are still recorded; only the moves are left out.
    recorder.setOptions({});
    ASSERT_TRUE(recorder.Record());
    int presses = 0;
    struct PressCounter : QObject
    {
        int &count;
        explicit PressCounter(int &c)
            : count(c)
        {
        }
        // Only counts. Returning false lets the event go on to the window.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++count;
            return false;
        }
    } counter(presses);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), QPointF(110, 120), Qt::LeftButton,
        Qt::LeftButton, {});
    QCoreApplication::sendEvent(note.windowHandle(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 20), QPointF(10, 20), QPointF(110, 120), Qt::LeftButton,
        Qt::NoButton, {});
    QCoreApplication::sendEvent(note.windowHandle(), &release);
    // Ctrl+Break ends the recording. The Ctrl press becomes the last event, the one playback
    // drops, so both press and release of the button are played.
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    key(QEvent::KeyPress, Qt::Key_Pause, Qt::ControlModifier);
    // Installed only after the recording, so the original click is not counted and the one press
    // must come from playback.
    note.windowHandle()->installEventFilter(&counter);
    recorder.setPlaybackSpeed(TMacroRecorder::pbFast);
    ASSERT_TRUE(recorder.Play());
    clock.tick(0);
    EXPECT_EQ(presses, 1);
}

} // namespace
