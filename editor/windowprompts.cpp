// The window's prompts on the program's message box form and Qt's file dialogs.
#include "editor/windowprompts.h"

#include "dialogs/passwdchangeform.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>

namespace {

// Runs modal prompts over one window and hands each answer back as a plain value. Questions and
// messages meet in ask(), which fills the message box form, runs it and translates its result by
// the number of captions given. The password, file, font and colour prompts each run a dialog of
// their own and return an empty optional when the user backs out. Nothing is kept between calls
// but the window, which is the parent of each dialog.
const char *titleOf(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::Warning:
        return "Warning";
    case TMessageKind::Error:
        return "Error";
    case TMessageKind::Information:
        return "Information";
    default:
        return "Confirmation";
    }
}

QLabel *pictureOf(TteDynaMess &box, TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::Warning:
        return box.ImageExclamation;
    case TMessageKind::Error:
        return box.ImageError;
    case TMessageKind::Information:
        return box.ImageInformation;
    default:
        return box.ImageQuestion;
    }
}

} // namespace

TWindowPrompts::TWindowPrompts(QWidget *window)
    : m_window(window)
{
}

// The message box is filled here until the application core's message routines are on main; they fill the same
// form the same way.
ModalResult TWindowPrompts::ask(
    TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic)
{
    TteDynaMess box(m_window);
    box.LargeLabel->setText(QString::fromLatin1(titleOf(kind)));
    pictureOf(box, kind)->show();
    box.MessageLabel->setText(text);
    box.HelpKey = helpTopic;
    box.MMButton4->setVisible(!helpTopic.isEmpty());
    TzarnButton *buttons[] = { box.Button2, box.MMButton1, box.Button3 };
    // Answers fill the button array from its end: two captions give first = 1, so captions[0] goes
    // to MMButton1 and captions[1] to Button3. At most three captions fit.
    const qsizetype first = 3 - captions.size();
    for (qsizetype index = 0; index < 3; ++index) {
        // Fewer answers leave the first buttons out, so the last answer is always the cancel button.
        const bool used = index >= first;
        buttons[index]->setVisible(used);
        if (used)
            buttons[index]->setText(captions[index - first]);
    }
    box.ArrangeButtons();
    const int result = box.exec();
    // Two answers make a yes/no question: the cancel result, which belongs to the second caption,
    // is reported as mrNo and other results as mrYes.
    if (captions.size() == 2)
        return result == mrCancel ? mrNo : mrYes;
    // With a single button there is nothing to tell apart, so the box counts as answered however
    // it was closed.
    if (captions.size() == 1)
        return mrOk;
    return ModalResult(result);
}

ModalResult TWindowPrompts::askThreeChoices(
    TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic)
{
    return ask(kind, text, captions, helpTopic);
}

ModalResult TWindowPrompts::askTwoChoices(
    TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic)
{
    return ask(kind, text, captions, helpTopic);
}

void TWindowPrompts::showMessage(TMessageKind kind, const QString &text, const QString &helpTopic)
{
    ask(kind, text, { QStringLiteral("OK") }, helpTopic);
}

// Stands in for the application core's password prompt until that is on main.
std::optional<QString> TWindowPrompts::askPassword(const QString &caption, const QString &fileName)
{
    bool ok = false;
    const QString typed
        = QInputDialog::getText(m_window, caption, QFileInfo(fileName).fileName(), QLineEdit::Password, QString(), &ok);
    // An accepted but empty password comes back as an empty string, which callers can tell from
    // the empty optional of a cancelled prompt.
    return ok ? std::optional<QString>(typed) : std::nullopt;
}

// Takes captions and patterns in turn, split at the bars: "Text|*.txt|All|*.*" becomes "Text
// (*.txt)" and "All (*.*)". A last part without a partner is dropped.
QStringList TWindowPrompts::qtFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2)
        filters << parts[index] + QStringLiteral(" (") + parts[index + 1] + QLatin1Char(')');
    return filters;
}

std::optional<TFileChoice> TWindowPrompts::chooseFile(const TFileDialogRequest &request)
{
    QFileDialog dialog(m_window, request.title, request.initialFolder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultExtension);
    const QStringList filters = qtFilters(request.filter);
    dialog.setNameFilters(filters);
    // The request counts filters from 1 and the list from 0; an index outside the list leaves the
    // dialog's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The filter goes back counted from 1 as well. A filter that is not in the list makes indexOf
    // give -1 and so the result 0; of two equal entries the first is reported.
    return TFileChoice { dialog.selectedFiles().constFirst(), int(filters.indexOf(dialog.selectedNameFilter())) + 1 };
}

std::optional<QString> TWindowPrompts::changePassword(
    const QString &caption, const QString &label, const QString &currentPassword)
{
    TPasswdChangeForm form(m_window);
    form.setWindowTitle(caption);
    form.lblName->setText(label);
    form.ExistingPassword = currentPassword;
    // The new password is read from the form after it closes, so the form has to live until the
    // return.
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.NewPassword();
}

// Qt's font dialog has no colour; the outline keeps the colour it has.
std::optional<std::pair<QFont, QColor>> TWindowPrompts::chooseFont(const QFont &font, const QColor &color)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, m_window);
    // getFont returns a font after cancelling too, so only the flag tells the two outcomes apart.
    return ok ? std::optional(std::pair { chosen, color }) : std::nullopt;
}

std::optional<QColor> TWindowPrompts::chooseColor(const QColor &color)
{
    const QColor chosen = QColorDialog::getColor(color, m_window);
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
}
