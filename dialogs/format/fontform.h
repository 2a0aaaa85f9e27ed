// TFontForm: the "Font" dialog of the note's text: font, size, colour and effects (overline and all capitals too).
#pragma once

#include "dialogs/format/formatrequests.h"
#include "ui/winmagnetform.h"

class QCheckBox;
class QFontComboBox;
class QSpinBox;
class TColorButton;

class TFontForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TFontForm(const TFontFormRequest &request, QWidget *owner = nullptr);

    // The font as the dialog shows it, with what differs from the request.
    TFontFormResult result() const;

    QFontComboBox *cmbFontName;
    QSpinBox *spnSize;
    TColorButton *btnColor;
    QCheckBox *chkBold;
    QCheckBox *chkItalic;
    QCheckBox *chkUnderline;
    QCheckBox *chkStrikeOut;
    QCheckBox *chkOverline;
    QCheckBox *chkAllCaps;

private:
    TFontInfo m_font;
};
