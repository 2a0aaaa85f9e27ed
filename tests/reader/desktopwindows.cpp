// Driving windows on a real X display from outside.
#include "desktopwindows.h"

#include "support/eventwaiting.h"
#include "ui/windowmagnet.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWindow>
#include <gtest/gtest.h>

namespace DesktopWindows {

namespace {

// What the tool wrote on its standard output; empty when it failed.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // A tool that cannot start, runs longer than 5 seconds, crashes or ends with a code other than
    // 0 marks the test as failed, but the test goes on with an empty answer. The callers therefore
    // have to cope with empty text.
    if (!tool.waitForFinished(5000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << ' ' << arguments.join(u' ').toStdString() << " failed";
        return {};
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

void xdotool(const QStringList &arguments)
{
    run(QStringLiteral("xdotool"), arguments);
}

QString windowId(WId window)
{
    // The tools read a window id without the prefix as decimal, so the hexadecimal digits need it.
    return QStringLiteral("0x") + QString::number(window, 16);
}

WId idOf(const QWidget &window)
{
    // A widget has no window handle until its native window is created; 0 stands for that case.
    return window.windowHandle() ? window.windowHandle()->winId() : 0;
}

// Where the X server has the window's client area; no point when xwininfo could not tell.
std::optional<QPoint> serverPosition(const QWidget &window)
{
    const QString info = run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), windowId(idOf(window)) });
    // The minus sign is allowed because a window may lie partly left of or above the screen.
    static const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s*(-?\\d+)"));
    static const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s*(-?\\d+)"));
    const QRegularExpressionMatch left = x.match(info);
    const QRegularExpressionMatch top = y.match(info);
    if (!left.hasMatch() || !top.hasMatch())
        return std::nullopt;
    return QPoint(left.captured(1).toInt(), top.captured(1).toInt());
}

// The title as xdotool's search pattern (an extended regular expression) matches it literally.
QString escapedForSearch(const QString &title)
{
    // A title such as "C++ (1)" becomes "C\+\+ \(1\)"; unescaped, its signs would act as operators
    // and the search would miss the window.
    QString escaped;
    for (const QChar character : title) {
        if (QStringLiteral(".[]{}()\\*+?^$|").contains(character))
            escaped += u'\\';
        escaped += character;
    }
    return escaped;
}

// Runs the event loop for a while, letting the window manager go on.
void pause(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    // Events are handled in slices of about 5 ms so that the elapsed time is checked often.
    // Sleeping instead would keep the moves reported by the window manager from reaching the
    // widgets.
    while (waited.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

// Looks on the PATH for the three programs that the functions here start, so that a test can find
// out beforehand whether it can run.
bool toolsPresent()
{
    for (const char *tool : { "xdotool", "xprop", "xwininfo" }) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// Starts xprop directly and not through run(), because a missing window manager is an answer here
// and not a test failure. A running one sets this property on the root window, and xprop then
// prints a window id.
bool windowManagerRuns()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") });
    return xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id #");
}

// The distance from the top of the frame to the top of the client area: a frame at 100 with its
// content at 124 gives 24. It is 0 while the window has no frame or Qt has not yet heard of it,
// which waitForTitleBars() relies on.
int titleBarOf(const QWidget &window)
{
    return window.geometry().top() - window.frameGeometry().top();
}

bool waitForTitleBars(std::initializer_list<const QWidget *> windows, int timeoutMs)
{
    return processEventsUntil(
        [&] {
            return std::all_of(windows.begin(), windows.end(), [](const QWidget *w) { return titleBarOf(*w) > 0; });
        },
        timeoutMs);
}

// Waits until the windows have kept their positions for 100 ms and the X server reports the same
// ones. Qt's position alone is not enough, as it can run ahead of or behind what the window
// manager has done. Returns false when the time runs out first.
bool waitUntilPlaced(std::initializer_list<const QWidget *> windows, int timeoutMs)
{
    constexpr int StillFor = 100;
    const auto positions = [&] {
        QList<QPoint> where;
        for (const QWidget *window : windows)
            where.append(window->geometry().topLeft());
        return where;
    };
    const auto serverAgrees = [&] {
        for (const QWidget *window : windows) {
            // An empty answer from serverPosition() is unequal to each point, so it counts as not
            // yet placed.
            if (serverPosition(*window) != window->geometry().topLeft())
                return false;
        }
        return true;
    };
    QDeadlineTimer deadline(timeoutMs);
    QList<QPoint> last = positions();
    QElapsedTimer still;
    still.start();
    while (!deadline.hasExpired()) {
        pause(20);
        if (positions() != last) {
            last = positions();
            // A move starts the 100 ms anew, so several short rests do not add up.
            still.restart();
        } else if (still.elapsed() >= StillFor && serverAgrees() && positions() == last) {
            return true;
        }
    }
    return false;
}

// The windows must be at rest before the clock moves on: the magnet's delay runs on the fake
// clock, and a tick during a real move would let it act on a position that is still changing.
void settleMoves(FakeClock &clock, std::initializer_list<const QWidget *> windows)
{
    EXPECT_TRUE(waitUntilPlaced(windows)) << "the windows kept moving";
    clock.tick(WindowMagnet::SettleDelay);
    EXPECT_TRUE(waitUntilPlaced(windows)) << "the corrected windows kept moving";
    // A correction is a move of its own, which settles without moving the window further.
    clock.tick(WindowMagnet::SettleDelay);
    EXPECT_TRUE(waitUntilPlaced(windows));
}

// Tries the move up to three times, as the window manager may place the window elsewhere or drop
// the request. The target is that of the frame, which is what move() takes for a top-level window.
// A missed target is not reported here; the magnet's delay is run through in either case.
void moveSettled(FakeClock &clock, QWidget &window, QPoint frameTopLeft)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        window.move(frameTopLeft);
        if (waitUntilPlaced({ &window }) && window.frameGeometry().topLeft() == frameTopLeft)
            break;
    }
    settleMoves(clock, { &window });
}

void dragWithTheMouse(QPoint from, QPoint delta)
{
    // The window manager takes its time over each step; a release before it caught up drops the window short.
    xdotool({ "mousemove", QString::number(from.x()), QString::number(from.y()) });
    pause(30);
    xdotool({ "mousedown", "1" });
    pause(30);
    for (int step = 1; step <= 10; ++step) {
        // Each point is computed from the start and not from the last point, so rounding does not
        // add up: with a delta of 35 the steps are rounded, but the tenth is exactly 35 away.
        const QPoint at = from + delta * step / 10;
        xdotool({ "mousemove", QString::number(at.x()), QString::number(at.y()) });
        pause(30);
    }
    pause(30);
    xdotool({ "mouseup", "1" });
}

// Takes hold of the title bar 100 pixels from the frame's left edge and at half its height, so the
// window must have a title bar and be wider than that. True means that it moved by exactly the
// delta and came to rest.
bool dragByTitleBar(QWidget &window, QPoint delta)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Read anew for each attempt, as both the grip and the target depend on where the window
        // is now.
        const QPoint was = window.frameGeometry().topLeft();
        dragWithTheMouse(was + QPoint(100, titleBarOf(window) / 2), delta);
        if (processEventsUntil([&] { return window.frameGeometry().topLeft() == was + delta; }, 3000))
            return waitUntilPlaced({ &window });
        // Only a drag that moved nothing is repeated. After a partial move, or one that the magnet
        // altered, another drag would add a second delta to the first.
        if (window.frameGeometry().topLeft() != was)
            return false;
    }
    return false;
}

void clickAt(QPoint point)
{
    xdotool({ "mousemove", QString::number(point.x()), QString::number(point.y()) });
    // Gives the window under the pointer time to notice it before the button goes down.
    pause(30);
    xdotool({ "click", "1" });
}

QStringList netWmState(const QWidget &window)
{
    return netWmState(idOf(window));
}

QStringList netWmState(WId window)
{
    const QString state
        = run(QStringLiteral("xprop"), { QStringLiteral("-id"), windowId(window), QStringLiteral("_NET_WM_STATE") });
    // xprop prints the atoms after an equals sign, as in "_NET_WM_STATE(ATOM) = A, B". Without the
    // property there is no such sign, and the list is empty.
    const qsizetype equals = state.indexOf(u'=');
    if (equals < 0)
        return {};
    QStringList atoms = state.mid(equals + 1).split(u',', Qt::SkipEmptyParts);
    for (QString &atom : atoms)
        atom = atom.trimmed();
    // A property that is set but holds no atoms leaves only a blank piece, which trimming turns
    // into an empty string.
    atoms.removeAll(QString());
    return atoms;
}

// The window manager keeps this list from the bottom window to the top one, and the order is
// passed on unchanged, so the last entry is the topmost.
QList<WId> stackingOrder()
{
    const QString list
        = run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    QList<WId> windows;
    static const QRegularExpression id(QStringLiteral("0x([0-9a-fA-F]+)"));
    for (const QRegularExpressionMatch &match : id.globalMatch(list))
        windows.append(match.captured(1).toULongLong(nullptr, 16));
    return windows;
}

// Gives 0 both when the property holds no window id and when the id in it is 0x0, so callers have
// one value for no active window.
WId activeWindow()
{
    const QString active
        = run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW") });
    static const QRegularExpression id(QStringLiteral("0x([0-9a-fA-F]+)"));
    const QRegularExpressionMatch match = id.match(active);
    return match.hasMatch() ? match.captured(1).toULongLong(nullptr, 16) : 0;
}

QList<WId> shownWindowsTitled(const QString &title)
{
    // xdotool ends with 1 when it finds none: no failure here.
    QProcess search;
    // The signs for start and end make the whole title match, so a search for "Book" does not find
    // "Book 2". Windows that are not visible are left out.
    search.start(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
            QLatin1Char('^') + escapedForSearch(title) + QLatin1Char('$') });
    search.waitForFinished(5000);
    QList<WId> windows;
    // xdotool prints one decimal id per line, unlike the hexadecimal ones of xprop, so the numbers
    // are read without a base. If it failed or found nothing, the list stays empty.
    for (const QString &line : QString::fromLocal8Bit(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        windows.append(line.trimmed().toULongLong());
    return windows;
}

WId waitForWindowTitled(const QString &title, int timeoutMs)
{
    QList<WId> found;
    // The condition stores each search result, so the list that ended the wait is the one used
    // below and no second search is needed. Events are handled between the searches, which lets a
    // window of this process appear.
    processEventsUntil([&] { return !(found = shownWindowsTitled(title)).isEmpty(); }, timeoutMs);
    return found.isEmpty() ? 0 : found.first();
}

void minimize(WId window)
{
    xdotool({ QStringLiteral("windowminimize"), windowId(window) });
}

// Takes a name as xdotool knows it, such as "Return" or "ctrl+f". No window is given, so the key
// goes to whichever has the keyboard focus.
void pressKey(const QString &key)
{
    xdotool({ QStringLiteral("key"), key });
}

void typeText(const QString &text)
{
    // The delay of 30 ms between characters gives the receiving window time to handle each one.
    xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text });
}

// The format tells xprop how to store the value, such as "32a" for atoms, and must stand before
// -set, which needs it to convert the text.
void setProperty(WId window, const QString &name, const QString &format, const QString &value)
{
    run(QStringLiteral("xprop"),
        { QStringLiteral("-id"), windowId(window), QStringLiteral("-f"), name, format, QStringLiteral("-set"), name,
            value });
}

} // namespace DesktopWindows
