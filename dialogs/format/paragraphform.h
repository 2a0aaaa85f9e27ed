// TParagraphForm: the "Paragraph Settings and Borders" dialog: alignment, indents, spacing, border and background.
#pragma once

#include "dialogs/format/formatrequests.h"
#include "ui/winmagnetform.h"

// Declares a dialog that takes a paragraph in its request and hands back the edited one with the
// flags of what changed. The control types are only named here, since pointers to them need no
// full definition.
class QCheckBox;
class QComboBox;
class QSpinBox;
class TColorButton;

class TParagraphForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TParagraphForm(const TParagraphFormRequest &request, QWidget *owner = nullptr);

    TParagraphFormResult result() const;

    // The constructor creates these controls and their Qt parents delete them; result() reads
    // their current state.
    QComboBox *cmbAlignment;
    QSpinBox *spnLeftIndent;
    QSpinBox *spnRightIndent;
    QSpinBox *spnFirstIndent;
    QSpinBox *spnSpaceBefore;
    QSpinBox *spnSpaceAfter;
    QSpinBox *spnLineSpacing;
    QComboBox *cmbLineSpacingType;
    QSpinBox *spnBorderWidth;
    QComboBox *cmbBorderStyle;
    TColorButton *btnBorderColor;
    QCheckBox *chkBorderLeft;
    QCheckBox *chkBorderTop;
    QCheckBox *chkBorderRight;
    QCheckBox *chkBorderBottom;
    TColorButton *btnBackground;

private:
    // The paragraph as the dialog was opened with it.
    TParaInfo m_paragraph;
};
