// TItemPasswordGate: the question before a password-protected item of the book is shown.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Keeps the last accepted item password (scrambled), so that items protected by the same password open
// without asking again.
class TItemPasswordGate
{
public:
    enum class Answer { Open, Cancelled, Wrong };

    // The last accepted item password in its stored (scrambled) form; empty when none.
    QByteArray RememberedItemPassword;
    // Whether an accepted password is remembered.
    bool RememberItemPassword = true;

    // An item with the stored scrambled password may be shown: without a password, or with the remembered
    // one, at once; otherwise askPassword is called (nothing = the user cancelled) and the typed text,
    // scrambled, must equal the stored text exactly.
    Answer check(const QByteArray &storedPassword, const std::function<std::optional<QString>()> &askPassword);
    void forget() { RememberedItemPassword.clear(); }
};
