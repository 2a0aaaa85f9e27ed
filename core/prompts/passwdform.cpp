// TPasswdForm: the prompt for the password of a protected data file.
#include "core/prompts/passwdform.h"
#include "core/messages/helptopics.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"

#include <QLabel>

namespace {

constexpr int FormWidth = 400;
constexpr int FormHeight = 180;
constexpr int Margin = 12;
constexpr int RowHeight = 20;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 23;
// 180 - 12 - 23 = 145, the top edge shared by the three buttons.
constexpr int ButtonTop = FormHeight - Margin - ButtonHeight;
const QString HelpTopic = QStringLiteral("Password Protection.html");

// The parent owns the label. Plain text keeps a file name with characters such as "<b>" from being
// read as markup. The width is 400 - 24 = 376, and longer text wraps within the given rows.
QLabel *label(const QString &text, int top, QWidget *parent, int rows = 1)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(Margin, top, FormWidth - 2 * Margin, rows * RowHeight);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

TPasswdForm::TPasswdForm(QWidget *owner)
    : TWinMagnetDialog(owner)
{
    setObjectName(QStringLiteral("PasswdForm"));
    setWindowTitle(QStringLiteral("Enter Password"));
    setFixedSize(FormWidth, FormHeight);
    label(QStringLiteral("Please enter the required password to access this data file."), Margin, this, 2);
    lblFileName = label(QString(), Margin + 2 * RowHeight, this);
    QFont bold = lblFileName->font();
    bold.setBold(true);
    lblFileName->setFont(bold);
    // The rows start at 12 for the request (two rows), 52 for the file name, 92 for this caption
    // and 112 for the edit, which ends at 134, above the buttons at 145.
    label(QStringLiteral("Enter the password:"), Margin + 4 * RowHeight, this);
    ePassword = new TzarnEdit(this);
    ePassword->setEchoMode(QLineEdit::Password);
    ePassword->setGeometry(Margin, Margin + 5 * RowHeight, FormWidth - 2 * Margin, 22);

    btnHelp = new TzarnButton(QStringLiteral("&Help"), this);
    btnHelp->setGeometry(Margin, ButtonTop, ButtonWidth, ButtonHeight);
    // Push buttons in a dialog are auto-default, so a focused Help or Cancel would take Enter;
    // switching that off for both leaves Enter to OK.
    btnHelp->setAutoDefault(false);
    connect(btnHelp, &QPushButton::clicked, this, &TPasswdForm::btnHelpClick);
    btnOK = new TzarnButton(QStringLiteral("&OK"), this);
    // The left edge is 400 - 2 * 92 = 216; OK ends at 296, and Cancel follows at 308 after one
    // margin.
    btnOK->setGeometry(FormWidth - 2 * (ButtonWidth + Margin), ButtonTop, ButtonWidth, ButtonHeight);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    btnCancel = new TzarnButton(QStringLiteral("&Cancel"), this);
    btnCancel->setGeometry(FormWidth - ButtonWidth - Margin, ButtonTop, ButtonWidth, ButtonHeight);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    ePassword->setFocus();
}

void TPasswdForm::btnHelpClick()
{
    ShowHelpTopic(HelpTopic);
}

// The caller's password changes only on OK, so it keeps its old value after a cancel. An empty
// entry confirmed with OK also returns true.
bool AskPassword(const QString &caption, const QString &fileName, QString &password)
{
    TPasswdForm form;
    form.setWindowTitle(caption);
    form.lblFileName->setText(fileName);
    if (form.exec() != mrOk)
        return false;
    password = form.ePassword->text();
    return true;
}
