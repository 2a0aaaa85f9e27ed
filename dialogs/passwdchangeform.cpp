// The password-change dialog: three masked edits, the checks of OK, and the reminder panel.
#include "dialogs/passwdchangeform.h"

#include "core/messages/helptopics.h"
#include "core/messages/messageboxes.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"
#include "ui/zarnpanel.h"

#include <QLabel>

namespace {

// Builds a fixed-size dialog that takes the existing password once and the new one twice, and ends
// with mrOk only when the input agrees. The opener must fill ExistingPassword before OK is
// clicked, since inputError compares against it. btnOKClick asks inputError for the first problem,
// then either reports it through showError and stays open or closes. Both showError and showHelp
// are replaceable functions with defaults set in the constructor, so the checks can run without a
// message box.
constexpr int FormWidth = 420;
constexpr int FormHeight = 330;
constexpr int Margin = 12;
constexpr int EditLeft = 230;
// 420 - 230 - 12 = 178, which leaves the same margin on the right as the captions have on the
// left.
constexpr int EditWidth = FormWidth - EditLeft - Margin;
constexpr int RowHeight = 22;
constexpr int ButtonWidth = 80;
const QString HelpTopic = QStringLiteral("Password Protection.html");

namespace Texts {
const QString Caption = QStringLiteral("Create or Change Password");
const QString Header = QStringLiteral("Enter details to add, remove or change the password.");
const QString Existing = QStringLiteral("Enter the EXISTING password:");
const QString New = QStringLiteral("Enter the NEW password:");
const QString NewAgain = QStringLiteral("Enter the NEW password, again:");
const QString Hint = QStringLiteral("If the current item doesn't have a password then you can leave this input box "
                                    "blank.");
const QString Remember = QStringLiteral("Please remember your NEW password. It is impossible to get to your data "
                                        "without the password.");
const QString NewDiffer = QStringLiteral("Both of the NEW passwords must be the same.");
const QString ExistingWrong = QStringLiteral("You must enter the EXISTING password in order to change it to a new "
                                             "one.");
} // namespace Texts

// The parent owns the label, so callers may ignore the result when they need no later access. The
// geometry counts from that parent's corner.
QLabel *wrappedLabel(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setGeometry(geometry);
    return label;
}

// The program's error box, captioned as every other error box.
void showErrorBox(const QString &message)
{
    ShowMessageBox(mkError, message);
}

} // namespace

// Children stand at absolute positions, which works because the size is fixed. A new row means
// moving the rows below it and raising FormHeight.
TPasswdChangeForm::TPasswdChangeForm(QWidget *owner)
    : TWinMagnetDialog(owner)
    , showError(showErrorBox)
    , showHelp([](const QString &topic) { ShowHelpTopic(topic); })
{
    setObjectName(QStringLiteral("PasswdChangeForm"));
    setWindowTitle(Texts::Caption);
    setFixedSize(FormWidth, FormHeight);
    auto *header = wrappedLabel(Texts::Header, QRect(Margin, Margin, FormWidth - 2 * Margin, RowHeight), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    lblName = wrappedLabel(QString(), QRect(Margin, 38, FormWidth - 2 * Margin, RowHeight), this);
    eExisting = maskedEdit(Texts::Existing, 72);
    wrappedLabel(Texts::Hint, QRect(Margin, 98, FormWidth - 2 * Margin, 2 * RowHeight), this);
    eNew = maskedEdit(Texts::New, 148);
    eNewAgain = maskedEdit(Texts::NewAgain, 178);
    auto *reminder = new TzarnPanel(this);
    reminder->setGeometry(Margin, 212, FormWidth - 2 * Margin, 44);
    // The panel's geometry must be set first, because its width is read here: 420 - 24 = 396, less
    // 12, gives a label 384 wide.
    wrappedLabel(Texts::Remember, QRect(6, 4, reminder->width() - 12, 36), reminder);

    const int buttonTop = FormHeight - Margin - 26;
    btnHelp = new TzarnButton(QStringLiteral("&Help"), this);
    btnHelp->setGeometry(Margin, buttonTop, ButtonWidth, 26);
    btnOK = new TzarnButton(QStringLiteral("&OK"), this);
    // Counts from the right edge: OK starts at 420 - 2 * 92 = 236 and ends at 316, so a gap of 12
    // remains before Cancel at 328.
    btnOK->setGeometry(FormWidth - 2 * (ButtonWidth + Margin), buttonTop, ButtonWidth, 26);
    btnOK->setDefault(true);
    btnCancel = new TzarnButton(QStringLiteral("&Cancel"), this);
    btnCancel->setGeometry(FormWidth - ButtonWidth - Margin, buttonTop, ButtonWidth, 26);
    connect(btnOK, &QPushButton::clicked, this, &TPasswdChangeForm::btnOKClick);
    connect(btnHelp, &QPushButton::clicked, this, &TPasswdChangeForm::btnHelpClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Qt's tab order follows creation order, so the order of the calls in the constructor also decides
// how Tab moves through the edits.
TzarnEdit *TPasswdChangeForm::maskedEdit(const QString &caption, int top)
{
    wrappedLabel(caption, QRect(Margin, top, EditLeft - Margin, RowHeight), this);
    auto *edit = new TzarnEdit(this);
    edit->setGeometry(EditLeft, top, EditWidth, RowHeight);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QString TPasswdChangeForm::NewPassword() const
{
    return eNew->text();
}

std::optional<QString> TPasswdChangeForm::inputError() const
{
    // Two empty new passwords are equal and pass this test, which is how a password is removed. A
    // mismatch here is reported before a wrong existing password.
    if (eNew->text() != eNewAgain->text())
        return Texts::NewDiffer;
    // The comparison is exact, including case. With an empty ExistingPassword the box must be left
    // blank too.
    if (eExisting->text() != ExistingPassword)
        return Texts::ExistingWrong;
    return std::nullopt;
}

void TPasswdChangeForm::btnOKClick()
{
    if (const auto error = inputError()) {
        showError(*error);
        // Returning without done keeps the dialog open with the typed text still in the edits.
        return;
    }
    done(mrOk);
}

void TPasswdChangeForm::btnHelpClick()
{
    showHelp(HelpTopic);
}
