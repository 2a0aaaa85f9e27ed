// TPasswdForm: the prompt for the password of a protected data file.
#pragma once

#include "ui/winmagnetform.h"

class QLabel;
class TzarnButton;
class TzarnEdit;

class TPasswdForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TPasswdForm(QWidget *owner = nullptr);

    // The file name, shown in bold.
    QLabel *lblFileName;
    TzarnEdit *ePassword;
    TzarnButton *btnHelp;
    TzarnButton *btnOK;
    TzarnButton *btnCancel;

public slots:
    // Opens the help page on password protection; the prompt stays.
    void btnHelpClick();
};

// Shows the prompt with the caption and the file name; on OK the typed password and true.
bool AskPassword(const QString &caption, const QString &fileName, QString &password);
