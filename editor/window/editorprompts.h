// TEditorPrompts: the questions, messages and file choices an editor window puts to the user.
#pragma once

#include "core/messages/messageboxes.h"
#include "ui/modalresult.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

// The kinds of the program's message boxes.
enum class TMessageKind : quint8 {
    Warning = mkWarning,
    Error = mkError,
    Information = mkInformation,
    Confirmation = mkConfirmation
};

// What a file dialog is opened with; the filter is in the "Text|*.ext|Text|*.ext" form.
struct TFileDialogRequest
{
    bool save = false;
    QString title;
    QString initialFolder;
    QString defaultExtension;
    QString filter;
    int filterIndex = 1;
    QString proposedName;
    // An open dialog that takes several files.
    bool multiple = false;
    // A save dialog asks before it names an existing file; off for a caller that writes other names than the
    // chosen one and asks about those itself.
    bool confirmOverwrite = true;
};

struct TFileChoice
{
    QString fileName;
    int filterIndex = 1; // counted from 1, as the filter lists its entries
    // Every chosen file of a dialog that takes several, the first one also in fileName.
    QStringList fileNames = {};
};

// The buttons of every question before deleting something: "&Delete" (mrYes), "Do &Not Delete" (mrNo), "&Cancel".
inline QStringList DeleteChoices()
{
    return { QStringLiteral("&Delete"), QStringLiteral("Do &Not Delete"), QStringLiteral("&Cancel") };
}

// The window talks to the user only through this, so that the document logic runs in tests with scripted answers.
class TEditorPrompts
{
public:
    virtual ~TEditorPrompts() = default;

    // Three buttons: mrYes for the first caption, mrNo for the second, mrCancel for the third (and Esc).
    virtual ModalResult askThreeChoices(
        TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic)
        = 0;
    // Two buttons: mrYes for the first caption, mrNo for the second (and Esc).
    virtual ModalResult askTwoChoices(
        TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic)
        = 0;
    // The same where the second button is the one that acts: closing the box without a button gives mrCancel.
    virtual ModalResult askTwoChoicesOrClose(
        TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic)
    {
        return askTwoChoices(kind, text, captions, helpTopic);
    }
    virtual void showMessage(TMessageKind kind, const QString &text, const QString &helpTopic = {}) = 0;
    // The password prompt: the typed text on OK, nothing on Cancel.
    virtual std::optional<QString> askPassword(const QString &caption, const QString &fileName) = 0;
    virtual std::optional<TFileChoice> chooseFile(const TFileDialogRequest &request) = 0;
    // The font dialog preset with font; the chosen font and its colour on OK.
    virtual std::optional<std::pair<QFont, QColor>> chooseFont(const QFont &font, const QColor &color) = 0;
    // The controller's colour dialog preset with color; the chosen colour on OK.
    virtual std::optional<QColor> chooseColor(const QColor &color) = 0;
    // The password-change dialog preset with the current plain password; the new password on OK.
    virtual std::optional<QString> changePassword(
        const QString &caption, const QString &label, const QString &currentPassword)
        = 0;
};
