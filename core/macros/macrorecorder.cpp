// TMacroRecorder: records the keyboard and mouse input of the program's windows into a ".qbm" macro file and
// plays such a file back.
#include "core/macros/macrorecorder.h"

#include "core/macros/macrofile.h"
#include "core/macros/virtualkeys.h"
#include "core/messages/messageboxes.h"
#include "platform/clock/clock.h"
#include "platform/clock/clocktimer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScreen>
#include <QTemporaryFile>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace {

// One journal at a time in the process, as the input it records or plays is the process's.
bool JournalActive = false;

using namespace MacroMessages;

// Ties a Qt button to its three message codes. buttonMessage() reads the table when recording and
// buttonOf() reads it backwards when playing, so a button added here works both ways.
struct ButtonMessages
{
    Qt::MouseButton button;
    quint32 down, up, doubleClick;
};

constexpr ButtonMessages Buttons[] = {
    { Qt::LeftButton, LButtonDown, LButtonUp, LButtonDblClk },
    { Qt::RightButton, RButtonDown, RButtonUp, RButtonDblClk },
    { Qt::MiddleButton, MButtonDown, MButtonUp, MButtonDblClk },
};

// Expects a press, release or double-click type: whatever is neither press nor release counts as a
// double-click, so eventOf() sorts out moves before calling. A button outside the table, such as a
// side button, gives none and its event is not recorded.
std::optional<quint32> buttonMessage(QEvent::Type type, Qt::MouseButton button)
{
    for (const ButtonMessages &entry : Buttons) {
        if (entry.button != button)
            continue;
        if (type == QEvent::MouseButtonPress)
            return entry.down;
        if (type == QEvent::MouseButtonRelease)
            return entry.up;
        return entry.doubleClick;
    }
    return std::nullopt;
}

// The button and event type of a button message.
std::optional<std::pair<Qt::MouseButton, QEvent::Type>> buttonOf(quint32 message)
{
    for (const ButtonMessages &entry : Buttons) {
        if (message == entry.down)
            return std::pair { entry.button, QEvent::MouseButtonPress };
        if (message == entry.up)
            return std::pair { entry.button, QEvent::MouseButtonRelease };
        if (message == entry.doubleClick)
            return std::pair { entry.button, QEvent::MouseButtonDblClick };
    }
    return std::nullopt;
}

// Falls back from the focused window to the native window of Qt's active widget window, and gives
// null when there is neither. Recording and playback both use it as the origin of relative mouse
// points.
QWindow *activeWindow()
{
    if (QWindow *window = QGuiApplication::focusWindow())
        return window;
    if (QWidget *widget = QApplication::activeWindow())
        return widget->windowHandle();
    return nullptr;
}

// X11 hands Ctrl+Pause over as the keysym Break, for which Qt has no key of its own.
constexpr quint32 XKeysymBreak = 0xff6b;

// Reporting Break as Pause lets keyCodeOf() turn it into VK_CANCEL when Ctrl is held, which is the
// code eventFilter() needs to end a recording.
int qtKeyOf(const QKeyEvent &key)
{
    if (key.key() == 0 && key.nativeVirtualKey() == XKeysymBreak)
        return Qt::Key_Pause;
    return key.key();
}

// The low byte of a key code is the virtual key and the rest is the scan code: 7745 & 0xFF is 65,
// the key A.
quint8 virtualKeyOf(const TMacroEvent &event)
{
    return quint8(event.paramL & 0xFF);
}

} // namespace

TMacroRecorder::TMacroRecorder(QWidget *statusWindow, QObject *parent)
    : QObject(parent)
    , m_statusWindow(statusWindow)
    , m_playTimer(new ClockTimer(this))
{
    // Single shot, because playNext() sets the delay anew for each step and must not fire again by
    // itself once playback has ended.
    m_playTimer->setSingleShot(true);
    connect(m_playTimer, &ClockTimer::timeout, this, &TMacroRecorder::playNext);
    // Set before the owner is checked, as report() goes through it. A caller that replaces
    // showMessage later does not receive the message from this constructor.
    showMessage = [](const QString &message) { ShowMessageBox(0, message); };
    if (statusWindow && !statusWindow->isWindow())
        report(QStringLiteral("Control parent must be a form!"));
}

TMacroRecorder::~TMacroRecorder()
{
    // The flag is given back only by the recorder that holds it; an idle one being destroyed must
    // not end another's journal. A recording still running is dropped here without being saved or
    // signalled. Removing the filter does nothing during playback, which installs none.
    if (m_recording || m_playing) {
        qApp->removeEventFilter(this);
        JournalActive = false;
    }
}

void TMacroRecorder::report(const QString &message)
{
    // Calling an empty std::function throws, so the test lets a caller clear showMessage to
    // silence the recorder.
    if (showMessage)
        showMessage(message);
}

bool TMacroRecorder::setFileName(const QString &fileName)
{
    if (m_recording) {
        report(QStringLiteral("Can not modify file name while recording Macro."));
        return false;
    }
    m_fileName = fileName;
    return true;
}

bool TMacroRecorder::canSaveTo(const QString &fileName)
{
    const QFileInfo info(fileName);
    // Opening a temporary file in the target folder shows that the folder takes new files, which
    // QSaveFile needs in saveRecording(). The file is deleted again when the object goes out of
    // scope.
    QTemporaryFile beside(info.absoluteDir().filePath(QStringLiteral(".macro-XXXXXX")));
    if (!beside.open())
        return false;
    // Returns before the next open, as ReadWrite would create a missing file. On an existing one
    // it neither truncates nor changes the content.
    if (!info.exists())
        return true;
    QFile file(fileName);
    return file.open(QIODevice::ReadWrite);
}

bool TMacroRecorder::setRecordingRange(TRecordingRange range)
{
    if (m_recording) {
        report(QStringLiteral("Can not change property while recording macro."));
        return false;
    }
    m_range = range;
    return true;
}

std::optional<QRect> TMacroRecorder::statusWindowGeometry(int code, const QRect &workArea)
{
    // With code 20 in a 1920 x 1040 area at the origin, row 2 and column 0 give left 0 and top
    // 1040 - 81 = 959. Code 13 has column 3 and gives none. Negative codes need their own test: -5
    // / 10 is 0 but -5 % 10 is -5, which would index before the array.
    const int row = code / 10, column = code % 10;
    if (code < 0 || row > 2 || column > 2)
        return std::nullopt;
    const int tops[] = { 0, (workArea.height() - StatusHeight) / 2, workArea.height() - StatusHeight };
    const int lefts[] = { 0, (workArea.width() - StatusWidth) / 2, workArea.width() - StatusWidth };
    return QRect(workArea.left() + lefts[column], workArea.top() + tops[row], StatusWidth, StatusHeight);
}

void TMacroRecorder::placeStatusWindow()
{
    if (!m_statusWindow)
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    // The fixed area stands in when there is no primary screen. A position code outside the nine
    // sets only the size and leaves the window where it is.
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (const auto geometry = statusWindowGeometry(m_infoWindowPos, workArea))
        m_statusWindow->setGeometry(*geometry);
    else
        m_statusWindow->resize(StatusWidth, StatusHeight);
    // The keys typed or played go on to the window that has the focus.
    m_statusWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    // Shown after the attribute is set, since the attribute has its effect at the moment of
    // showing.
    m_statusWindow->show();
    m_statusWindow->raise();
}

void TMacroRecorder::parkStatusWindow()
{
    if (!m_statusWindow)
        return;
    // The zero size is undone by placeStatusWindow(), which sets the full size in both of its
    // branches.
    m_statusWindow->setGeometry(0, -200, 0, 0);
    m_statusWindow->hide();
}

bool TMacroRecorder::Record()
{
    if (m_recording)
        return false;
    // The flag also covers playback and other recorders in the process, whereas m_recording covers
    // just this one, for which a second call returns false without a message.
    if (JournalActive) {
        report(QStringLiteral("Mouse is already being Journaled, can not restart"));
        return false;
    }
    if (m_fileName.isEmpty()) {
        report(QStringLiteral("Invalid FileName"));
        return false;
    }
    m_events.clear();
    m_events.reserve(TMacroFile::MaxEvents);
    // -1 means that no event is stored yet; store() then takes the tick of the first one it keeps
    // as time zero.
    m_baseTime = -1;
    m_lastKey = {};
    placeStatusWindow();
    qApp->installEventFilter(this);
    JournalActive = true;
    m_recording = true;
    // Sent after the flags are set, so that a listener asking isBusy() gets true.
    emit busyChanged(true);
    return true;
}

void TMacroRecorder::Stop()
{
    if (!m_recording)
        return;
    // The flags and the filter go before the save, so input given to a message about a failed save
    // is not recorded and a nested Stop() returns at once. The events must last until
    // saveRecording() has written them. recordFinished follows the save, whether or not it
    // succeeded.
    m_recording = false;
    JournalActive = false;
    qApp->removeEventFilter(this);
    saveRecording();
    m_events.clear();
    emit recordFinished();
    parkStatusWindow();
    emit busyChanged(false);
}

bool TMacroRecorder::saveRecording()
{
    const QByteArray text = TMacroFile::write(m_events);
    // Nothing to write counts as success, and a file already under the name stays as it was.
    if (text.isEmpty())
        return true;
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed or
    // short write leaves the earlier macro intact.
    QSaveFile file(m_fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    report(QStringLiteral("The macro could not be saved to %1: %2").arg(m_fileName, file.errorString()));
    return false;
}

// A key is taken at the widget it reaches first (the focus widget, or the window itself when nothing has the
// focus): the window that hands it on and the parents it is passed up to see the same event again. Mouse input is
// taken at the window it reaches first.
bool TMacroRecorder::isFirstDelivery(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return watched->isWindowType();
    if (!watched->isWidgetType())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // The address alone does not identify an event, as a later one may reuse it; type and key are
    // compared too. The same address at the same receiver is taken as a new event, for instance a
    // repeated key. A delivery that is handed on leaves m_lastKey alone, so each further parent is
    // still compared with the first receiver.
    const bool handedOn = event == m_lastKey.event && event->type() == m_lastKey.type && key->key() == m_lastKey.key
        && watched != m_lastKey.receiver;
    if (handedOn)
        return false;
    m_lastKey = { event, event->type(), key->key(), watched };
    return true;
}

bool TMacroRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (m_recording && isFirstDelivery(watched, event))
        if (const auto recorded = eventOf(event)) {
            // Break pressed down ends the recording and is swallowed, so neither the file nor the
            // widget gets it. Its key code is 0x46 * 256 + 3 = 17923, whose low byte is VK_CANCEL.
            // Other input is passed on after being stored.
            if (isKey(recorded->message) && recorded->message != KeyUp && recorded->message != SysKeyUp
                && virtualKeyOf(*recorded) == VirtualKeys::VK_CANCEL) {
                Stop();
                return true;
            }
            store(*recorded);
        }
    return QObject::eventFilter(watched, event);
}

std::optional<TMacroEvent> TMacroRecorder::eventOf(QEvent *event) const
{
    TMacroEvent recorded;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto code = VirtualKeys::keyCodeOf(qtKeyOf(*key), key->modifiers());
        if (!code)
            return std::nullopt;
        const bool alt = key->modifiers().testFlag(Qt::AltModifier);
        if (event->type() == QEvent::KeyPress)
            recorded.message = alt ? SysKeyDown : KeyDown;
        else
            recorded.message = alt ? SysKeyUp : KeyUp;
        // For keys, paramL holds the scan code and virtual key together; for the mouse, paramL and
        // paramH are x and y.
        recorded.paramL = *code;
        recorded.paramH = 1;
        return recorded;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseMove) {
            recorded.message = MouseMove;
        } else if (const auto message = buttonMessage(event->type(), mouse->button())) {
            recorded.message = *message;
        } else {
            return std::nullopt;
        }
        // With roMouseRelative the point is stored relative to the active window: a click at (130,
        // 90) with the window's origin at (100, 50) is kept as (30, 40). With no active window the
        // screen position stays.
        QPoint point = mouse->globalPosition().toPoint();
        QWindow *window = activeWindow();
        if (m_options.testFlag(roMouseRelative) && window)
            point = window->mapFromGlobal(point);
        recorded.paramL = point.x();
        recorded.paramH = point.y();
        return recorded;
    }
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QPoint point = wheel->globalPosition().toPoint();
        QWindow *window = activeWindow();
        if (m_options.testFlag(roMouseRelative) && window)
            point = window->mapFromGlobal(point);
        recorded.message = MouseWheel;
        recorded.paramL = point.x();
        recorded.paramH = point.y();
        // The signed vertical turn travels in hwnd as its 32-bit pattern: -120 becomes 4294967176,
        // and deliverMouse() casts it back.
        recorded.hwnd = quint32(qint32(wheel->angleDelta().y()));
        return recorded;
    }
    default:
        return std::nullopt;
    }
}

void TMacroRecorder::store(TMacroEvent event)
{
    // Once the limit is reached further events are dropped, but the recording runs on until
    // Stop().
    if (int(m_events.size()) >= TMacroFile::MaxEvents)
        return;
    if (event.message == MouseMove && !m_options.testFlag(roMouseMove))
        return;
    // In the rrApplication range an event is dropped only if the application is inactive and also
    // has no focus window; either one is enough to keep it.
    if (m_range == rrApplication && QGuiApplication::applicationState() != Qt::ApplicationActive
        && QGuiApplication::focusWindow() == nullptr)
        return;
    // Read after the tests above, so a dropped event does not start the clock. If the first kept
    // event comes at tick 5000 and the next at 5250, their times are 0 and 250.
    const qint64 now = Clock::current().tickCount();
    if (m_baseTime < 0)
        m_baseTime = now;
    event.time = quint32(now - m_baseTime);
    m_events.push_back(event);
}

bool TMacroRecorder::Play()
{
    // These three cases return false without a message; the failures below are reported.
    if (isBusy() || JournalActive || m_fileName.isEmpty())
        return false;
    QFile file(m_fileName);
    if (!file.exists()) {
        report(QStringLiteral("The macro file %1 does not exist.").arg(m_fileName));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("The macro file %1 cannot be read: %2").arg(m_fileName, file.errorString()));
        return false;
    }
    auto loaded = TMacroFile::read(file.readAll());
    if (const QString *reason = std::get_if<QString>(&loaded)) {
        report(*reason);
        return false;
    }
    auto &macro = std::get<TMacroFile::Loaded>(loaded);
    m_events = std::move(macro.events);
    m_playCount = macro.count;
    m_playIndex = 0;
    m_focusWaitMs = 0;
    m_playModifiers = {};
    m_playButtons = {};
    placeStatusWindow();
    // Event times count from this tick, so it is read after the file is loaded and the status
    // window is placed.
    m_startTick = Clock::current().tickCount();
    m_playing = true;
    JournalActive = true;
    // The first event is played from the event loop, not from within Play().
    m_playTimer->start(0);
    emit busyChanged(true);
    return true;
}

void TMacroRecorder::playNext()
{
    if (!m_playing)
        return;
    // The last event of a macro stays unplayed: it is the Ctrl of the Ctrl+Break that ended the recording.
    if (m_playIndex >= m_playCount - 1) {
        // With three events, indexes 0 and 1 are played and index 2 ends the macro. A count of 0
        // or 1 ends it before anything is played.
        endPlayback();
        return;
    }
    // A copy, because deliver() may open a modal dialog in which playback runs to its end, and
    // endPlayback() then clears m_events while this event is still in use.
    const TMacroEvent event = m_events[m_playIndex];
    if (m_speed == pbNormal) {
        // The wait is measured from the start of playback, not from the previous event, so delays
        // do not add up: an event at 250 with start 5000 and now 5100 waits 150 ms. A late one is
        // played at once. pbFast skips this wait.
        const qint64 wait = m_startTick + qint64(event.time) - Clock::current().tickCount();
        if (wait > 0) {
            m_playTimer->start(int(std::min<qint64>(wait, std::numeric_limits<int>::max())));
            return;
        }
    }
    // A key waits while no window has the focus, as just after the question that started the playback closed.
    if (isKey(event.message) && !keyWindow() && m_focusWaitMs < MaxFocusWaitMs) {
        // The index stays put, so the same key is tried again. After 200 polls of 10 ms the limit
        // of 2000 is reached and deliverKey() gets the key even without a focus window.
        m_focusWaitMs += FocusPollMs;
        m_playTimer->start(FocusPollMs);
        return;
    }
    m_focusWaitMs = 0;
    // Moved on before deliver(), or a nested playNext() would play the same event again.
    ++m_playIndex;
    // The next event is due before this one is handed on, so that playback goes on inside a modal dialog the
    // event opens.
    m_playTimer->start(0);
    deliver(event);
}

QWindow *TMacroRecorder::keyWindow() const
{
    QWindow *window = QGuiApplication::focusWindow();
    if (!window || !window->isVisible())
        return nullptr;
    // Keys must not end up in the controller, so its having the focus counts as no window having
    // it.
    if (m_statusWindow && m_statusWindow->windowHandle() == window)
        return nullptr;
    return window;
}

void TMacroRecorder::endPlayback()
{
    m_playTimer->stop();
    // Cleared before the signals, so listeners see the recorder idle. The status window is hidden
    // before busyChanged(false) goes out.
    m_playing = false;
    JournalActive = false;
    m_events.clear();
    emit playbackFinished(0);
    parkStatusWindow();
    emit busyChanged(false);
}

void TMacroRecorder::deliver(const TMacroEvent &event)
{
    if (isKey(event.message))
        deliverKey(event);
    else if (isMouse(event.message))
        deliverMouse(event);
}

// Keeps the modifiers held at this point of the macro, because a synthetic event carries just the
// modifiers it is given. Later mouse and wheel events use them as well.
void TMacroRecorder::trackModifier(const TMacroEvent &event)
{
    const bool down = event.message == KeyDown || event.message == SysKeyDown;
    const auto set = [this, down](Qt::KeyboardModifier modifier) { m_playModifiers.setFlag(modifier, down); };
    switch (virtualKeyOf(event)) {
    case VirtualKeys::VK_SHIFT:
        set(Qt::ShiftModifier);
        break;
    case VirtualKeys::VK_CONTROL:
        set(Qt::ControlModifier);
        break;
    case VirtualKeys::VK_MENU:
        set(Qt::AltModifier);
        break;
    default:
        break;
    }
}

void TMacroRecorder::deliverKey(const TMacroEvent &event)
{
    // Done before any return, so a Shift or Ctrl that finds no window still counts for the keys
    // after it. It also means that a Shift press carries ShiftModifier itself and its release does
    // not.
    trackModifier(event);
    const quint8 virtualKey = virtualKeyOf(event);
    const auto qtKey = VirtualKeys::qtKeyOf(virtualKey);
    QWindow *window = keyWindow();
    if (!window)
        window = activeWindow();
    if (!qtKey || !window)
        return;
    const bool down = event.message == KeyDown || event.message == SysKeyDown;
    // With Ctrl or Alt held the text stays empty, so that Ctrl+A arrives as a shortcut and not as
    // a typed "a".
    const bool typesText = !m_playModifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    const QString text
        = typesText ? VirtualKeys::textOf(virtualKey, m_playModifiers.testFlag(Qt::ShiftModifier)) : QString();
    QKeyEvent key(down ? QEvent::KeyPress : QEvent::KeyRelease, *qtKey, m_playModifiers, text);
    QCoreApplication::sendEvent(window, &key);
}

void TMacroRecorder::deliverMouse(const TMacroEvent &event)
{
    QPoint global(event.paramL, event.paramH);
    if (QWindow *active = activeWindow())
        global = active->mapToGlobal(global);
    // A point over none of the program's windows goes to the active window; with neither, the
    // event is dropped.
    QWindow *window = QGuiApplication::topLevelAt(global);
    if (!window)
        window = activeWindow();
    if (!window)
        return;
    const QPointF local = window->mapFromGlobal(global);
    if (event.message == MouseWheel) {
        // Undoes the cast made in eventOf(), so 4294967176 is a turn of -120 again.
        const QPoint turn(0, qint32(event.hwnd));
        QWheelEvent wheel(local, global, QPoint(), turn, m_playButtons, m_playModifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        return;
    }
    Qt::MouseButton button = Qt::NoButton;
    QEvent::Type type = QEvent::MouseMove;
    if (const auto buttonEvent = buttonOf(event.message)) {
        std::tie(button, type) = *buttonEvent;
        // Updated before the event is built, as Qt expects buttons() to include the button on a
        // press and to leave it out on a release. The state lasts, so moves between the two are
        // seen as a drag.
        m_playButtons.setFlag(button, type != QEvent::MouseButtonRelease);
    }
    QMouseEvent mouse(type, local, local, global, button, m_playButtons, m_playModifiers);
    QCoreApplication::sendEvent(window, &mouse);
}
