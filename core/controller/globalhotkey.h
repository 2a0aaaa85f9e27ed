// TGlobalHotkey: one key combination that reaches the program from anywhere on the X display.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QObject>
#include <optional>

// The combination is grabbed on the X display's root window; where the program runs without an X display, or
// another program holds the combination, registering fails and nothing else happens.
class TGlobalHotkey : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The X key symbol and modifier mask of a combination.
    struct X11Key
    {
        quint32 keysym;
        quint16 modifiers;
        bool operator==(const X11Key &) const = default;
    };

    explicit TGlobalHotkey(QObject *parent = nullptr);
    ~TGlobalHotkey() override;

    // A shortcut text as menus show them ("Ctrl+Alt+Q"); false when it names no key or the grab failed, and
    // lastError() then says why in words for the user.
    bool registerHotkey(const QString &shortcutText);
    QString lastError() const { return m_lastError; }
    void unregisterHotkey();
    bool isRegistered() const { return m_keycode != 0; }

    // None for a text that is no single combination of modifiers and a key.
    static std::optional<X11Key> x11KeyFor(const QString &shortcutText);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void activated();

private:
    bool grab(quint8 keycode, quint16 modifiers);
    void ungrab();

    bool failed(const QString &reason, const QString &shortcutText);

    quint8 m_keycode = 0;
    quint16 m_modifiers = 0;
    QString m_lastError;
};
