// TInputPEBForm: the reader's password dialog, and InputPassword that shows it.
#pragma once

#include "ui/winmagnetform.h"

class QLabel;
class QLineEdit;
class TzarnButton;

class TInputPEBForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    static constexpr int MaxPasswordLength = 100;

    explicit TInputPEBForm(QWidget *parent = nullptr);

    // The prompt is kept but not shown; the fixed texts beside the picture say what is asked.
    QLabel *PromptLabel;
    QLineEdit *Edit1;
    TzarnButton *OkButton;
    TzarnButton *CancelButton;

protected:
    // Comes up centred on its window, or on the screen before the window shows.
    void showEvent(QShowEvent *event) override;
};

// Asks for a password: caption and prompt from the arguments, the edit starting with text and masked with "*"
// when asked. True and the typed text in text on "&OK"; false on "&Cancel" or Escape.
bool InputPassword(
    QString &text, const QString &caption, const QString &prompt, bool masked, QWidget *parent = nullptr);
