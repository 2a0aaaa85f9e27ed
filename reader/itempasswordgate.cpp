// TItemPasswordGate: the question before a password-protected item of the book is shown.
#include "reader/itempasswordgate.h"

#include "document/passwordscrambler.h"

// Decides whether an item may be shown, asking at most once per call. Cancelled and wrong answers
// leave the remembered password as it was, so items that already opened with it still do.
TItemPasswordGate::Answer TItemPasswordGate::check(
    const QByteArray &storedPassword, const std::function<std::optional<QString>()> &askPassword)
{
    if (storedPassword.isEmpty() || storedPassword == RememberedItemPassword)
        return Answer::Open;
    const std::optional<QString> typed = askPassword();
    if (!typed)
        return Answer::Cancelled;
    if (!TypedPasswordMatches(*typed, storedPassword))
        return Answer::Wrong;
    if (RememberItemPassword)
        RememberedItemPassword = storedPassword;
    return Answer::Open;
}
