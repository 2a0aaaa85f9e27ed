// TFontForm: the font's values in a grid, its effects as check boxes, OK and Cancel.
#include "dialogs/format/fontform.h"

#include "dialogs/format/okcancelrow.h"
#include "ui/colorbutton.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Lets the user edit a font through controls filled once from the request. m_font keeps the
// opening values and is not changed afterwards; result() builds the edited font from a copy of it
// and the controls, then hands both to ChangedFontProperties(). Values the dialog has no control
// for therefore pass through as they came.
constexpr int SmallestSize = 1;
constexpr int LargestSize = 1638;

QCheckBox *effectBox(const QString &caption, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    return box;
}

// Touches just the given bit: clearing 2 in 6 gives 4, and setting 1 in 4 gives 5.
void setBit(int &bits, int bit, bool set)
{
    bits = set ? (bits | bit) : (bits & ~bit);
}

} // namespace

TFontForm::TFontForm(const TFontFormRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_font(request.font)
{
    setObjectName(QStringLiteral("FontForm"));
    setWindowTitle(QStringLiteral("Font"));
    cmbFontName = new QFontComboBox(this);
    // An editable combo box shows whatever text it is given, so a font name that is not in its
    // list still appears and is returned unchanged.
    cmbFontName->setEditable(true);
    cmbFontName->setCurrentText(m_font.FontName);
    spnSize = new QSpinBox(this);
    // The range comes before the value because a new spin box stops at 99 and would cut a size of
    // 120 down to that.
    spnSize->setRange(SmallestSize, LargestSize);
    spnSize->setValue(m_font.Size);
    btnColor = new TColorButton(QStringLiteral("Automatic"), clWindowText, this);
    btnColor->setColor(m_font.Color);
    btnColor->chooseColor = request.chooseColor;
    auto *values = new QFormLayout;
    values->addRow(QStringLiteral("&Font:"), cmbFontName);
    values->addRow(QStringLiteral("&Size:"), spnSize);
    values->addRow(QStringLiteral("&Color:"), btnColor);

    auto *effects = new QGroupBox(QStringLiteral("Effects"), this);
    chkBold = effectBox(QStringLiteral("&Bold"), m_font.bold(), effects);
    chkItalic = effectBox(QStringLiteral("&Italic"), m_font.italic(), effects);
    chkUnderline = effectBox(QStringLiteral("&Underline"), m_font.underline(), effects);
    chkStrikeOut = effectBox(QStringLiteral("Stri&keout"), m_font.strikeOut(), effects);
    chkOverline = effectBox(QStringLiteral("&Overline"), m_font.StyleEx & RichFontEffect::Overline, effects);
    chkAllCaps = effectBox(QStringLiteral("&All Capitals"), m_font.StyleEx & RichFontEffect::AllCaps, effects);
    auto *effectGrid = new QGridLayout(effects);
    QCheckBox *const order[] = { chkBold, chkItalic, chkUnderline, chkStrikeOut, chkOverline, chkAllCaps };
    // Fills column by column, three to each: Bold, Italic and Underline on the left, the rest on
    // the right. Index 4, Overline, lands in row 1, column 1.
    for (int index = 0; index < 6; ++index)
        effectGrid->addWidget(order[index], index % 3, index / 3);

    QHBoxLayout *buttons = OkCancelRow(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addWidget(effects);
    layout->addLayout(buttons);
}

TFontFormResult TFontForm::result() const
{
    // Starting from the original keeps the style and effect bits that have no check box here.
    TFontInfo font = m_font;
    font.FontName = cmbFontName->currentText();
    font.Size = spnSize->value();
    font.Color = btnColor->color();
    setBit(font.Style, RichFontStyle::Bold, chkBold->isChecked());
    setBit(font.Style, RichFontStyle::Italic, chkItalic->isChecked());
    setBit(font.Style, RichFontStyle::Underline, chkUnderline->isChecked());
    setBit(font.Style, RichFontStyle::StrikeOut, chkStrikeOut->isChecked());
    setBit(font.StyleEx, RichFontEffect::Overline, chkOverline->isChecked());
    setBit(font.StyleEx, RichFontEffect::AllCaps, chkAllCaps->isChecked());
    // The comparison is with the opening values, so a control changed and then set back leaves no
    // difference, and calling this repeatedly is fine.
    return { font, ChangedFontProperties(m_font, font) };
}
