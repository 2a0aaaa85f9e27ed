// TCanvasSizeForm: "Adjust Canvas Size": a painting's new width and height and the colour around its picture.
#pragma once

#include "dialogs/canvassizerequest.h"
#include "ui/winmagnetform.h"

class QCheckBox;
class QLineEdit;
class TColorButton;
class TzarnButton;

// OK is taken only with whole sizes from 1 to 10,000 pixels; otherwise the form names the field and stays open.
class TCanvasSizeForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TCanvasSizeForm(const TCanvasSizeRequest &request, QWidget *owner = nullptr);

    QLineEdit *speWidth;
    QLineEdit *speHeight;
    QLineEdit *speWidthOld;
    QLineEdit *speHeightOld;
    QCheckBox *cbResizeToFit;
    TColorButton *cpb1;
    TzarnButton *btnOK;
    TzarnButton *btnCancel;

    // The typed values; nothing while a size is not a whole number from 1 to 10,000.
    std::optional<TCanvasSizeResult> result() const;
    // Why OK is refused now; empty when the values are good.
    QString problem() const;
    void reject() override;

private:
    void accept() override;
};
