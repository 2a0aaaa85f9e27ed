// TSpellCheckForm: the "Check Spelling" dialog: the word not found, its paragraph, suggestions and the choices.
#pragma once

#include "dialogs/spelling/spellingrequests.h"
#include "ui/winmagnetform.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

// Shown once for each word the check stops at; the answer is the button pressed with the text of the
// "Change To" box (Escape and closing answer Cancel).
class TSpellCheckForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TSpellCheckForm(const TSpellCheckRequest &request, QWidget *owner = nullptr);

    TSpellCheckAnswer answer() const { return m_answer; }
    void reject() override;

    QTextEdit *memContext;
    QLineEdit *edChangeTo;
    QListWidget *lstSuggestions;

private:
    QPushButton *addButton(const QString &caption, TSpellCheckAction action, bool needsReplacement);

    TSpellCheckAnswer m_answer;
};
