// TMemoTextForm: the "Enter Text" dialog that edits the text of a drawing shape or a board cell's comments.
#pragma once

#include "ui/winmagnetform.h"

class QLabel;
class TzarnButton;
class TzarnMemo;

// The opener puts the current text into ObjectText, shows the dialog modally and on mrOk takes the memo's text.
class TMemoTextForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TMemoTextForm(QWidget *owner = nullptr);

    QLabel *lblObjectText;
    TzarnMemo *ObjectText;
    TzarnButton *btnOK;
    TzarnButton *btnCancel;

    QString text() const;
    void setText(const QString &text);
    // Escape closes with mrCancel, as the Cancel button does.
    void reject() override;
};
