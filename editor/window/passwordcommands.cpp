// The password commands and the unlock check.
#include "editor/window/passwordcommands.h"

#include "document/datafileformat.h"
#include "document/outlineitem.h"
#include "document/passwordscrambler.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/editorprompts.h"
#include "editor/window/editorsettings.h"
#include "platform/io/cp1252.h"

#include <QFileInfo>

namespace {

namespace Texts {
// Sets and removes the passwords of a data file and of single outline items, and decides whether
// an item is locked. Both set commands refuse a document that is not a data file, ask through
// askNewPassword, store the scrambled result and mark the document modified. An item with a
// password is locked while that differs from the one remembered in the lifecycle, which setting or
// unlocking replaces when AskPassOnlyOnce is on.
const QString FileCaption = QStringLiteral("Quillbox Pro - Assign or Change File Password");
const QString ItemCaption = QStringLiteral("Quillbox Pro - Assign or Change Outline Item Password");
const QString FileOnlyForDataFiles = QStringLiteral("Passwords can only be set for QBX data files.");
const QString ItemOnlyForDataFiles = QStringLiteral("Passwords can only be set for documents in QBX data files.");
const QString Set = QStringLiteral("New password was set successfully.");
const QString Removed = QStringLiteral("The password was removed.");
const QString TooLong = QStringLiteral("The password can be at most %1 characters long.");
} // namespace Texts

// Turns a stored password back into text, because the change dialog is handed the current one in
// plain form.
QString plainPassword(const QByteArray &scrambled)
{
    return Cp1252::decode(UnscramblePassword(scrambled));
}

// An empty new password takes the protection away: the user is told so, not that a password was set.
const QString &changedText(const QByteArray &scrambled)
{
    return scrambled.isEmpty() ? Texts::Removed : Texts::Set;
}

} // namespace

TPasswordCommands::TPasswordCommands(
    TDocumentLifecycle &lifecycle, TEditorPrompts &prompts, const TEditorSettings &settings)
    : m_lifecycle(lifecycle)
    , m_prompts(prompts)
    , m_settings(settings)
{
}

// Cancel and a password that is too long both give nullopt, which the callers take as no change.
// An empty array is a different answer: it is stored, and changedText reports it as a removal.
std::optional<QByteArray> TPasswordCommands::askNewPassword(
    const QString &caption, const QString &label, const QByteArray &current, qsizetype room)
{
    const std::optional<QString> typed = m_prompts.changePassword(caption, label, plainPassword(current));
    if (!typed)
        return std::nullopt;
    // A password cut to the stored room would never match what the user types again, so it is refused.
    if (typed->size() > room) {
        m_prompts.showMessage(TMessageKind::Error, Texts::TooLong.arg(room));
        return std::nullopt;
    }
    return ScrambleTypedPassword(*typed);
}

void TPasswordCommands::qbaSetFilePasswordExecute()
{
    if (!m_lifecycle.HoldsDataFile()) {
        m_prompts.showMessage(TMessageKind::Error, Texts::FileOnlyForDataFiles);
        return;
    }
    TOutlineDocument &document = m_lifecycle.document();
    const auto password = askNewPassword(Texts::FileCaption, QFileInfo(m_lifecycle.OpenFilename()).fileName(),
        document.FilePassword, DataFileFormat::WrittenPasswordLength);
    if (!password)
        return;
    document.FilePassword = *password;
    m_lifecycle.setIsModified(true);
    m_prompts.showMessage(TMessageKind::Information, changedText(*password));
}

bool TPasswordCommands::qbaSetDocumentPasswordExecute(TOutlineItem *focusedItem)
{
    if (!focusedItem)
        return false;
    if (!m_lifecycle.HoldsDataFile()) {
        m_prompts.showMessage(TMessageKind::Error, Texts::ItemOnlyForDataFiles);
        return false;
    }
    const auto password
        = askNewPassword(Texts::ItemCaption, focusedItem->Name, focusedItem->Password, ItemShortStringRoom);
    if (!password)
        return false;
    focusedItem->Password = *password;
    // Keeps the item open after its own password changed. With the setting off the remembered
    // password stays as it was, so isLocked goes by the old one.
    if (m_settings.AskPassOnlyOnce)
        m_lifecycle.RememberedItemPassword = *password;
    m_lifecycle.setIsModified(true);
    m_prompts.showMessage(TMessageKind::Information, changedText(*password));
    return true;
}

bool TPasswordCommands::isLocked(const TOutlineItem &item) const
{
    // Compares scrambled bytes, so one remembered password opens all items that store the same
    // bytes.
    return !item.Password.isEmpty() && item.Password != m_lifecycle.RememberedItemPassword;
}

bool TPasswordCommands::unlock(const TOutlineItem &item, const QString &typed)
{
    // An item that is not locked accepts whatever was typed, without a check or a message.
    if (!isLocked(item))
        return true;
    if (!TypedPasswordMatches(typed, item.Password)) {
        m_prompts.showMessage(TMessageKind::Error, PasswordTexts::Incorrect, PasswordTexts::IncorrectHelpTopic);
        return false;
    }
    // With the setting off nothing is remembered and isLocked still says true after a correct
    // password, so the caller has to go by the return value.
    if (m_settings.AskPassOnlyOnce)
        m_lifecycle.RememberedItemPassword = item.Password;
    return true;
}
