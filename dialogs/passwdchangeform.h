// TPasswdChangeForm: the dialog that sets, changes or removes a file or item password.
#pragma once

#include "ui/winmagnetform.h"

#include <functional>
#include <optional>

class QLabel;
class TzarnButton;
class TzarnEdit;

// The opener sets the caption, the name label and ExistingPassword (plain text), shows the dialog modally and on
// mrOk reads NewPassword. OK closes the dialog only when the two new passwords are equal and the existing password
// was typed correctly; otherwise it reports why and keeps the input.
class TPasswdChangeForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TPasswdChangeForm(QWidget *owner = nullptr);

    QLabel *lblName;
    TzarnEdit *eExisting;
    TzarnEdit *eNew;
    TzarnEdit *eNewAgain;
    TzarnButton *btnHelp;
    TzarnButton *btnOK;
    TzarnButton *btnCancel;

    // The password in force before the change, in plain text; empty when there is none.
    QString ExistingPassword;
    QString NewPassword() const;

    // What OK finds wrong with the input, or nothing when the dialog may close.
    std::optional<QString> inputError() const;
    // Shows OK's error messages; an error box unless a caller (a test) sets another.
    std::function<void(const QString &message)> showError;
    // Opens a page of the program's help ("&Help").
    std::function<void(const QString &topic)> showHelp;

public slots:
    void btnOKClick();
    void btnHelpClick();

private:
    TzarnEdit *maskedEdit(const QString &caption, int top);
};
