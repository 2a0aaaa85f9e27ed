// TEB_NoteInfoForm: the document information dialog.
#include "reader/eb_noteinfoform.h"

#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Lays out a book's details as rows of caption and value above a Close button. The values are
// turned into label text during construction, so later changes to the information do not show.
// addRow builds each row and remembers its label in m_rows, from which valueOf reads the text
// back.
TEB_NoteInfoForm::TEB_NoteInfoForm(const TNoteInformation &information, QWidget *owner)
    : TWinMagnetDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("EB_NoteInfoForm"));
    setWindowTitle(QStringLiteral("Quillbox eBook"));
    setFont(QFont(QStringLiteral("Verdana"), font().pointSize()));
    auto *layout = new QVBoxLayout(this);
    // A dialog border: as large as its rows need, and no larger or smaller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // addRow finds this grid as item 0 of the form's layout, so it has to go in before the first
    // row and stay ahead of the buttons.
    layout->addLayout(new QGridLayout);
    addRow(QStringLiteral("Title of eBook"), information.title);
    addRow(QStringLiteral("Author"), information.author);
    addRow(QStringLiteral("Copyright"), information.copyright);
    addRow(QStringLiteral("Name of current note"), information.itemName);
    addRow(QStringLiteral("Size of current note"), information.sizeText());
    addRow(QStringLiteral("Number of paragraphs/lines"), QString::number(information.paragraphs));
    addRow(QStringLiteral("Number of words"), QString::number(information.words));
    addRow(QStringLiteral("Number of characters"), QString::number(information.characters));
    addRow(QStringLiteral("Number of hyperlinks"), QString::number(information.hyperlinks));
    // Created without a parent; the form becomes its owner once the button row joins the form's
    // layout.
    btnClose = new TzarnButton(QStringLiteral("&Close"));
    btnClose->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TEB_NoteInfoForm::addRow(const QString &caption, const QString &value)
{
    // The cast is unchecked and relies on the constructor's order of adding layouts.
    auto *grid = static_cast<QGridLayout *>(layout()->itemAt(0)->layout());
    auto *panel = new TzarnPanel;
    panel->setMinimumWidth(260);
    auto *valueLabel = new QLabel(value, panel);
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(4, 2, 4, 2);
    panelLayout->addWidget(valueLabel);
    // Taken before anything is added, so caption and value share one new row below the earlier
    // ones.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(panel, row, 1);
    m_rows.append({ caption, valueLabel });
}

QString TEB_NoteInfoForm::valueOf(const QString &caption) const
{
    // The caption must match exactly, including case; were two rows to share one, the first would
    // answer.
    for (const auto &[rowCaption, label] : m_rows)
        if (rowCaption == caption)
            return label->text();
    return {};
}
