// TGlobalHotkey: one key combination that reaches the program from anywhere on the X display.
#include "core/controller/globalhotkey.h"

#include <QGuiApplication>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace {

// Caps Lock and Num Lock change the state of a key press; the grab is made for each of their combinations.
constexpr quint16 LockModifiers[] = { 0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2 };
// These are the modifiers that count when a key press is compared; the two lock bits are left out,
// so Caps Lock or Num Lock being on doesn't stop a match.
constexpr quint16 CombinationModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

struct NamedKey
{
    int qtKey;
    quint32 keysym;
};

// Keys whose symbol can't be computed from the Qt code, unlike the printable and function keys
// handled in keysymFor().
const NamedKey namedKeys[] = {
    { Qt::Key_Escape, 0xff1b },
    { Qt::Key_Tab, 0xff09 },
    { Qt::Key_Backspace, 0xff08 },
    { Qt::Key_Return, 0xff0d },
    { Qt::Key_Enter, 0xff8d },
    { Qt::Key_Insert, 0xff63 },
    { Qt::Key_Delete, 0xffff },
    { Qt::Key_Pause, 0xff13 },
    { Qt::Key_Print, 0xff61 },
    { Qt::Key_Home, 0xff50 },
    { Qt::Key_End, 0xff57 },
    { Qt::Key_Left, 0xff51 },
    { Qt::Key_Up, 0xff52 },
    { Qt::Key_Right, 0xff53 },
    { Qt::Key_Down, 0xff54 },
    { Qt::Key_PageUp, 0xff55 },
    { Qt::Key_PageDown, 0xff56 },
};

std::optional<quint32> keysymFor(int qtKey)
{
    // Printable Latin-1 keys have the key symbol of their lower-case character.
    if (qtKey >= 0x20 && qtKey <= 0x7e)
        return quint32(QChar(qtKey).toLower().unicode());
    // Function key symbols are consecutive, so the offset carries over: F5 is 4 past F1 and gives
    // 0xffbe + 4 = 0xffc2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return quint32(0xffbe + (qtKey - Qt::Key_F1));
    for (const NamedKey &named : namedKeys) {
        if (named.qtKey == qtKey)
            return named.keysym;
    }
    return std::nullopt;
}

// Modifiers other than these four, such as the keypad flag, are dropped. Ctrl+Alt gives 0x04 |
// 0x08 = 0x0c.
quint16 x11Modifiers(Qt::KeyboardModifiers modifiers)
{
    quint16 mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// The X display the program shows its windows on; none elsewhere (the offscreen platform may offer the interface
// without a display behind it).
QNativeInterface::QX11Application *x11()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->display() && x11->connection() ? x11 : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

} // namespace

TGlobalHotkey::TGlobalHotkey(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
}

// The grab is released first. If the application object is already gone, x11() returns null and
// ungrab() only clears the fields.
TGlobalHotkey::~TGlobalHotkey()
{
    unregisterHotkey();
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

std::optional<TGlobalHotkey::X11Key> TGlobalHotkey::x11KeyFor(const QString &shortcutText)
{
    const QKeySequence sequence = QKeySequence::fromString(shortcutText, QKeySequence::PortableText);
    // An empty text has a count of 0 and a chord such as "Ctrl+K, Ctrl+C" has 2; both are refused.
    if (sequence.count() != 1)
        return std::nullopt;
    const QKeyCombination combination = sequence[0];
    const std::optional<quint32> keysym = keysymFor(combination.key());
    if (!keysym)
        return std::nullopt;
    return X11Key { *keysym, x11Modifiers(combination.keyboardModifiers()) };
}

bool TGlobalHotkey::registerHotkey(const QString &shortcutText)
{
    // The old combination goes before the new one is tried, so after a failure no hot key is
    // registered, not even the previous one.
    unregisterHotkey();
    m_lastError.clear();
    const std::optional<X11Key> key = x11KeyFor(shortcutText);
    if (!key)
        return failed(QStringLiteral("The hot key \"%1\" is not one combination of keys."), shortcutText);
    QNativeInterface::QX11Application *display = x11();
    if (!display) {
        return failed(
            QStringLiteral("The hot key \"%1\" needs an X display, and the desktop offers none."), shortcutText);
    }
    const KeyCode keycode = XKeysymToKeycode(display->display(), KeySym(key->keysym));
    // Keycode 0 is Xlib's answer for a symbol the keyboard lacks. isRegistered() also relies on 0
    // meaning "no key", so it must not reach grab().
    if (keycode == 0)
        return failed(QStringLiteral("The keyboard has no key for the hot key \"%1\"."), shortcutText);
    if (!grab(quint8(keycode), key->modifiers))
        return failed(QStringLiteral("The hot key \"%1\" is taken by another program."), shortcutText);
    return true;
}

bool TGlobalHotkey::failed(const QString &reason, const QString &shortcutText)
{
    m_lastError = reason.arg(shortcutText);
    return false;
}

// The caller must have checked that x11() is not null, as the result is used here directly.
bool TGlobalHotkey::grab(quint8 keycode, quint16 modifiers)
{
    xcb_connection_t *connection = x11()->connection();
    bool grabbed = true;
    // X matches a grab's modifiers exactly, so each lock state needs its own grab: Ctrl+Alt (0x0c)
    // is grabbed as 0x0c, 0x0e, 0x1c and 0x1e.
    for (const quint16 locks : LockModifiers) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(connection, 1, rootWindow(connection), modifiers | locks,
            keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's reply, so a refusal is known here; the error returned belongs to
        // the caller and has to be freed.
        if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
            free(error);
            grabbed = false;
        }
    }
    // Stored even after a refusal, because ungrab() reads these fields to release whichever of the
    // four grabs succeeded.
    m_keycode = keycode;
    m_modifiers = modifiers;
    if (!grabbed)
        ungrab();
    return grabbed;
}

void TGlobalHotkey::unregisterHotkey()
{
    if (isRegistered())
        ungrab();
}

void TGlobalHotkey::ungrab()
{
    if (QNativeInterface::QX11Application *display = x11()) {
        xcb_connection_t *connection = display->connection();
        for (const quint16 locks : LockModifiers)
            xcb_ungrab_key(connection, m_keycode, rootWindow(connection), m_modifiers | locks);
        // The ungrab requests are only buffered until this sends them.
        xcb_flush(connection);
    }
    // Cleared even without a display, so isRegistered() turns false either way.
    m_keycode = 0;
    m_modifiers = 0;
}

bool TGlobalHotkey::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!isRegistered() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit of the type marks events sent by another client; masking it leaves the plain
    // event code.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto *press = static_cast<const xcb_key_press_event_t *>(message);
    // The remaining modifiers must match exactly: with Ctrl+Alt+Q registered, a state of 0x1c (Num
    // Lock on) reduces to 0x0c and matches, while an added Shift gives 0x0d and doesn't.
    if (press->detail != m_keycode || (press->state & CombinationModifiers) != m_modifiers)
        return false;
    emit activated();
    // Returning true keeps Qt from handling the key press any further.
    return true;
}
