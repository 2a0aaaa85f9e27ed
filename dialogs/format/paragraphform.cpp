// TParagraphForm: three groups of values (paragraph, spacing, border and background), OK and Cancel.
#include "dialogs/format/paragraphform.h"

#include "dialogs/format/okcancelrow.h"
#include "ui/colorbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Fills a dialog with the values of one paragraph and reads them back as a changed paragraph plus
// the flags of what differs. The constructor copies the requested paragraph into m_paragraph and
// creates every control from that copy, then stacks the three groups above the button row. The
// copy is not altered afterwards, because result() uses it both as the base for its answer and as
// the "before" side of the comparison. Combo boxes carry their values as list positions, so the
// order of their items is part of the data. The indent limit also bounds the spacing before and
// after the paragraph.
constexpr int LargestIndent = 2000;
constexpr int LargestLineSpacing = 1000;
constexpr int LargestBorderWidth = 20;

QSpinBox *pixelBox(int value, int minimum, int maximum, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // The range comes before the value: a new QSpinBox allows only 0 to 99, so a value of 150 set
    // first would be cut to 99. A value outside the given range is moved to the nearest limit.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QCheckBox *sideBox(const QString &caption, int sides, int side, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    // sides is a mask with one bit for each side; the box is ticked when the bit of its own side
    // is set.
    box->setChecked(sides & side);
    return box;
}

} // namespace

TParagraphForm::TParagraphForm(const TParagraphFormRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_paragraph(request.paragraph)
{
    setObjectName(QStringLiteral("ParagraphForm"));
    setWindowTitle(QStringLiteral("Paragraph Settings and Borders"));
    const TParaInfo &para = m_paragraph;

    auto *paragraph = new QGroupBox(QStringLiteral("Paragraph"), this);
    cmbAlignment = new QComboBox(paragraph);
    // The position in this list is converted to and from RichAlignment by a plain cast, so the
    // items must stay in the order of that enumeration's values.
    cmbAlignment->addItems(
        { QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center"), QStringLiteral("Justify") });
    cmbAlignment->setCurrentIndex(int(para.Alignment));
    spnLeftIndent = pixelBox(para.LeftIndent, 0, LargestIndent, paragraph);
    spnRightIndent = pixelBox(para.RightIndent, 0, LargestIndent, paragraph);
    // The only box here that accepts negative values, so the first line can start to the left of
    // the lines below it.
    spnFirstIndent = pixelBox(para.FirstIndent, -LargestIndent, LargestIndent, paragraph);
    auto *paragraphValues = new QFormLayout(paragraph);
    paragraphValues->addRow(QStringLiteral("&Alignment:"), cmbAlignment);
    paragraphValues->addRow(QStringLiteral("&Left indent (pixels):"), spnLeftIndent);
    paragraphValues->addRow(QStringLiteral("&Right indent (pixels):"), spnRightIndent);
    paragraphValues->addRow(QStringLiteral("&First line (pixels):"), spnFirstIndent);

    auto *spacing = new QGroupBox(QStringLiteral("Spacing"), this);
    spnSpaceBefore = pixelBox(para.SpaceBefore, 0, LargestIndent, spacing);
    spnSpaceAfter = pixelBox(para.SpaceAfter, 0, LargestIndent, spacing);
    spnLineSpacing = pixelBox(para.LineSpacing, 0, LargestLineSpacing, spacing);
    cmbLineSpacingType = new QComboBox(spacing);
    // As with the alignment, the position is cast to RichLineSpacing: the order of these two items
    // must match its values.
    cmbLineSpacingType->addItems({ QStringLiteral("per cent"), QStringLiteral("pixels") });
    cmbLineSpacingType->setCurrentIndex(int(para.LineSpacingType));
    auto *lineSpacing = new QHBoxLayout;
    lineSpacing->addWidget(spnLineSpacing);
    lineSpacing->addWidget(cmbLineSpacingType);
    auto *spacingValues = new QFormLayout(spacing);
    spacingValues->addRow(QStringLiteral("&Before (pixels):"), spnSpaceBefore);
    spacingValues->addRow(QStringLiteral("A&fter (pixels):"), spnSpaceAfter);
    spacingValues->addRow(QStringLiteral("Line spacing:"), lineSpacing);

    auto *border = new QGroupBox(QStringLiteral("Border and Background"), this);
    spnBorderWidth = pixelBox(para.BorderWidth, 0, LargestBorderWidth, border);
    cmbBorderStyle = new QComboBox(border);
    // BorderStyle is stored as the position itself: "None" is 0, "Solid" 1, up to "Dashed" 4.
    // Inserting an item in the middle would change the meaning of stored styles.
    cmbBorderStyle->addItems({ QStringLiteral("None"), QStringLiteral("Solid"), QStringLiteral("Double"),
        QStringLiteral("Dotted"), QStringLiteral("Dashed") });
    cmbBorderStyle->setCurrentIndex(para.BorderStyle);
    btnBorderColor = new TColorButton(QStringLiteral("Automatic"), clWindowText, border);
    btnBorderColor->setColor(para.BorderColor);
    // Both colour buttons ask through the function supplied with the request, so the form needs no
    // colour dialog of its own.
    btnBorderColor->chooseColor = request.chooseColor;
    chkBorderLeft = sideBox(QStringLiteral("Left"), para.BorderSides, RichBorderSide::Left, border);
    chkBorderTop = sideBox(QStringLiteral("Top"), para.BorderSides, RichBorderSide::Top, border);
    chkBorderRight = sideBox(QStringLiteral("Right"), para.BorderSides, RichBorderSide::Right, border);
    chkBorderBottom = sideBox(QStringLiteral("Bottom"), para.BorderSides, RichBorderSide::Bottom, border);
    auto *sides = new QHBoxLayout;
    for (QCheckBox *side : { chkBorderLeft, chkBorderTop, chkBorderRight, chkBorderBottom })
        sides->addWidget(side);
    btnBackground = new TColorButton(QStringLiteral("None"), clNone, border);
    btnBackground->setColor(para.BackgroundColor);
    btnBackground->chooseColor = request.chooseColor;
    auto *borderValues = new QFormLayout(border);
    borderValues->addRow(QStringLiteral("Border &width (pixels):"), spnBorderWidth);
    borderValues->addRow(QStringLiteral("Border s&tyle:"), cmbBorderStyle);
    borderValues->addRow(QStringLiteral("Border &color:"), btnBorderColor);
    borderValues->addRow(QStringLiteral("Sides:"), sides);
    borderValues->addRow(QStringLiteral("Back&ground:"), btnBackground);

    // Created after the groups so that the Tab key, which follows the order of creation, reaches
    // the buttons last.
    QHBoxLayout *buttons = OkCancelRow(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(paragraph);
    layout->addWidget(spacing);
    layout->addWidget(border);
    layout->addLayout(buttons);
}

TParagraphFormResult TParagraphForm::result() const
{
    // Starts from the paragraph the dialog was opened with, so a field that has no control here
    // passes through unchanged.
    TParaInfo para = m_paragraph;
    para.Alignment = RichAlignment(cmbAlignment->currentIndex());
    para.LeftIndent = spnLeftIndent->value();
    para.RightIndent = spnRightIndent->value();
    para.FirstIndent = spnFirstIndent->value();
    para.SpaceBefore = spnSpaceBefore->value();
    para.SpaceAfter = spnSpaceAfter->value();
    para.LineSpacing = spnLineSpacing->value();
    para.LineSpacingType = RichLineSpacing(cmbLineSpacingType->currentIndex());
    para.BorderWidth = spnBorderWidth->value();
    para.BorderStyle = cmbBorderStyle->currentIndex();
    para.BorderColor = btnBorderColor->color();
    // Rebuilds the side mask from the boxes: with Left and Bottom ticked, it holds just those two
    // bits.
    para.BorderSides = (chkBorderLeft->isChecked() ? RichBorderSide::Left : 0)
        | (chkBorderTop->isChecked() ? RichBorderSide::Top : 0)
        | (chkBorderRight->isChecked() ? RichBorderSide::Right : 0)
        | (chkBorderBottom->isChecked() ? RichBorderSide::Bottom : 0);
    para.BackgroundColor = btnBackground->color();
    // The comparison is with the opening values, not with a record of edits, so a value that was
    // changed and then put back is not flagged.
    return { para, ChangedParaProperties(m_paragraph, para) };
}
