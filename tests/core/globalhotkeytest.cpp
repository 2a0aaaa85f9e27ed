// The global hot key: shortcut texts as X keys, the grab on an X display, and the key press it answers.
#include "core/controller/globalhotkey.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

// Last: Xlib's macros (Bool, None) would break the headers above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using X11Key = TGlobalHotkey::X11Key;

// Tests TGlobalHotkey from the shortcut text to the answered key press. The translation into an X
// key is checked on any platform, while tests that take a real grab skip themselves unless Qt runs
// on its xcb platform. Key presses are built by hand and passed to nativeEventFilter, so nobody
// has to press a key. A refused registration returns false and leaves its reason in lastError.
bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

TEST(GlobalHotkey, ShortcutTextsBecomeXKeysAndModifiers)
{
    const struct
    {
        const char *text;
        // Letters are expected as the lower-case key, with Shift only ever in the modifiers. Alt
        // maps to modifier 1 and Meta to modifier 4. A text with two combinations gives no key,
        // since a grab covers one.
        std::optional<X11Key> key;
    } cases[] = {
        { "Ctrl+Alt+Q", X11Key { 'q', XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 } },
        { "Shift+F12", X11Key { 0xffc9, XCB_MOD_MASK_SHIFT } },
        { "Ctrl+7", X11Key { '7', XCB_MOD_MASK_CONTROL } },
        { "Meta+Home", X11Key { 0xff50, XCB_MOD_MASK_4 } },
        { "Ctrl+Shift+Del", X11Key { 0xffff, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT } },
        { "None", std::nullopt },
        { "", std::nullopt },
        { "Ctrl+A, Ctrl+B", std::nullopt },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(TGlobalHotkey::x11KeyFor(QString::fromLatin1(testCase.text)), testCase.key) << testCase.text;
}

TEST(GlobalHotkey, WithoutAnXDisplayNothingIsRegistered)
{
    if (onX11())
        GTEST_SKIP() << "runs without an X display";
    TGlobalHotkey hotkey;
    EXPECT_FALSE(hotkey.registerHotkey(QStringLiteral("Ctrl+Alt+Q")));
    EXPECT_FALSE(hotkey.isRegistered());
    EXPECT_EQ(hotkey.lastError(), "The hot key \"Ctrl+Alt+Q\" needs an X display, and the desktop offers none.");
}

// Runs with or without an X display and expects the same message, so the text has to be judged
// before the display.
TEST(GlobalHotkey, ATextThatIsNoCombinationSaysSo)
{
    TGlobalHotkey hotkey;
    EXPECT_FALSE(hotkey.registerHotkey(QStringLiteral("Ctrl+A, Ctrl+B")));
    EXPECT_EQ(hotkey.lastError(), "The hot key \"Ctrl+A, Ctrl+B\" is not one combination of keys.");
}

TEST(GlobalHotkeyOnX11, TheGrabbedKeyPressIsAnsweredWithCapsLockOrNot)
{
    if (!onX11())
        GTEST_SKIP() << "needs an X display";
    TGlobalHotkey hotkey;
    ASSERT_TRUE(hotkey.registerHotkey(QStringLiteral("Ctrl+Alt+F11")));
    // After a refused text, the combination held before can be registered again.
    EXPECT_FALSE(hotkey.registerHotkey(QStringLiteral("None")));
    ASSERT_TRUE(hotkey.registerHotkey(QStringLiteral("Ctrl+Alt+F11")));
    int activations = 0;
    QObject::connect(&hotkey, &TGlobalHotkey::activated, [&activations] { ++activations; });

    // The keycode the grab took, found from a press that the hot key answers.
    xcb_key_press_event_t press {};
    press.response_type = XCB_KEY_PRESS;
    int answered = -1;
    // X keycodes run from 8 to 255 and depend on the keyboard layout, so each is tried until one
    // is answered. The loop stops there, which leaves exactly one activation.
    for (int keycode = 8; keycode < 256 && answered < 0; ++keycode) {
        press.detail = xcb_keycode_t(keycode);
        press.state = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
        if (hotkey.nativeEventFilter("xcb_generic_event_t", &press, nullptr))
            answered = keycode;
    }
    ASSERT_GE(answered, 8);
    EXPECT_EQ(activations, 1);
    // Caps Lock adds its own bit to the state, and the press must still count.
    press.state = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_LOCK;
    EXPECT_TRUE(hotkey.nativeEventFilter("xcb_generic_event_t", &press, nullptr));
    // Without Alt the press is not ours: the filter passes it on and the count stays at 2.
    press.state = XCB_MOD_MASK_CONTROL;
    EXPECT_FALSE(hotkey.nativeEventFilter("xcb_generic_event_t", &press, nullptr));
    EXPECT_EQ(activations, 2);

    hotkey.unregisterHotkey();
    press.state = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    EXPECT_FALSE(hotkey.nativeEventFilter("xcb_generic_event_t", &press, nullptr));
}

TEST(GlobalHotkeyOnX11, ACombinationHeldByAnotherProgramIsRefusedWithAMessage)
{
    if (!onX11())
        GTEST_SKIP() << "needs an X display";
    // Another client of the display holds Ctrl+Alt+F10.
    Display *other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const KeyCode keycode = XKeysymToKeycode(other, XK_F10);
    XGrabKey(other, keycode, ControlMask | Mod1Mask, DefaultRootWindow(other), True, GrabModeAsync, GrabModeAsync);
    // Waits until the server has handled the grab. Requests on different connections have no fixed
    // order, so without this the hot key could get there first.
    XSync(other, False);

    TGlobalHotkey hotkey;
    EXPECT_FALSE(hotkey.registerHotkey(QStringLiteral("Ctrl+Alt+F10")));
    EXPECT_FALSE(hotkey.isRegistered());
    EXPECT_EQ(hotkey.lastError(), "The hot key \"Ctrl+Alt+F10\" is taken by another program.");
    // Closing the connection releases its grabs, so the same combination is free for the next
    // line.
    XCloseDisplay(other);
    EXPECT_TRUE(hotkey.registerHotkey(QStringLiteral("Ctrl+Alt+F10")));
    EXPECT_TRUE(hotkey.lastError().isEmpty());
}
