// TInputPEBForm: the reader's password dialog.
#include "reader/inputpebform.h"

#include "reader/dialogplacement.h"
#include "ui/modalresult.h"
#include "ui/namedicons.h"
#include "ui/zarnbutton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

// Builds the password dialog and runs it modally. InputPassword fills the form from its arguments,
// waits in exec() and copies the typed text out when the form ended with mrOk; the two buttons end
// it through done(), and showEvent sizes and places it each time it comes up.
constexpr int PictureSize = 32;
// The picture beside the texts: the outline's lock mark.
const QString PictureName = QStringLiteral("TVO_0091");

QLabel *pictureLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QPixmap picture;
    // The picture is made from PNG bytes; bytes that cannot be read leave the pixmap empty and the
    // label blank.
    picture.loadFromData(namedIconPng(PictureName, PictureSize), "PNG");
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignTop);
    return label;
}

} // namespace

TInputPEBForm::TInputPEBForm(QWidget *parent)
    : TWinMagnetDialog(parent)
{
    setWindowTitle(QStringLiteral("Enter Password"));
    auto *explanation = new QLabel(QStringLiteral("Please enter the required password to access this Note/Notebook."));
    explanation->setWordWrap(true);
    auto *editCaption = new QLabel(QStringLiteral("Enter the password"));
    PromptLabel = new QLabel(this);
    PromptLabel->hide();
    Edit1 = new QLineEdit(this);
    // The limit also cuts a text set by code, so a starting text of 120 characters is shown as its
    // first 100.
    Edit1->setMaxLength(MaxPasswordLength);
    OkButton = new TzarnButton(QStringLiteral("&OK"), this);
    OkButton->setDefault(true);
    CancelButton = new TzarnButton(QStringLiteral("&Cancel"), this);
    connect(OkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(pictureLabel(this), 0, 0, 3, 1);
    grid->addWidget(explanation, 0, 1);
    grid->addWidget(editCaption, 1, 1);
    grid->addWidget(Edit1, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setFixedWidth(360);
}

void TInputPEBForm::showEvent(QShowEvent *event)
{
    // The size is settled before the form is centred; the other way round, the place would be
    // worked out for a size that then changes.
    adjustSize();
    CentreOnOwnerOrScreen(*this);
    TWinMagnetDialog::showEvent(event);
}

bool InputPassword(QString &text, const QString &caption, const QString &prompt, bool masked, QWidget *parent)
{
    TInputPEBForm form(parent);
    form.setWindowTitle(caption);
    form.PromptLabel->setText(prompt);
    form.Edit1->setText(text);
    form.Edit1->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    // Another result than mrOk leaves the caller's text untouched, so it can be used again after a
    // cancelled question.
    if (form.exec() != mrOk)
        return false;
    text = form.Edit1->text();
    return true;
}
