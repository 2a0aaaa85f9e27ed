// TPasswordCommands: setting the file and item passwords, and unlocking protected items.
#pragma once

#include <QByteArray>
#include <QString>

class TDocumentLifecycle;
class TEditorPrompts;
struct TEditorSettings;
struct TOutlineItem;

namespace PasswordTexts {
inline const QString Incorrect = QStringLiteral("The password you entered was incorrect.");
inline const QString IncorrectHelpTopic = QStringLiteral("Incorrect Password.html");
} // namespace PasswordTexts

// Passwords are kept and compared only in scrambled form (see passwordscrambler.h).
class TPasswordCommands
{
public:
    TPasswordCommands(TDocumentLifecycle &lifecycle, TEditorPrompts &prompts, const TEditorSettings &settings);

    // "Set or Change File Password".
    void qbaSetFilePasswordExecute();
    // "Set or Change Outline Document Password" for the focused item (nothing without one). True when the item's
    // password changed.
    bool qbaSetDocumentPasswordExecute(TOutlineItem *focusedItem);

    // The item's page stays behind the unlock panel: it has a password other than the one remembered.
    bool isLocked(const TOutlineItem &item) const;
    // The unlock panel's OK: true when the typed password opens the item (remembered when "askpassonlyonce" is
    // on); a wrong one is reported.
    bool unlock(const TOutlineItem &item, const QString &typed);

private:
    // The change dialog's new password in scrambled form; nothing when it was cancelled or refused.
    std::optional<QByteArray> askNewPassword(
        const QString &caption, const QString &label, const QByteArray &current, qsizetype room);

    TDocumentLifecycle &m_lifecycle;
    TEditorPrompts &m_prompts;
    const TEditorSettings &m_settings;
};
