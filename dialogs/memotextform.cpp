// TMemoTextForm: a label, a multi-line memo and OK/Cancel.
#include "dialogs/memotextform.h"

#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnmemo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Builds a small dialog around one memo, which holds the text itself: setText fills it and text()
// reads it back, with no copy kept in the form. Each way out passes a modal result to done(), and
// the text stays readable afterwards, whichever result was given.
constexpr QSize kFormSize(360, 260);
constexpr int kButtonWidth = 80;
} // namespace

TMemoTextForm::TMemoTextForm(QWidget *owner)
    : TWinMagnetDialog(owner)
{
    setObjectName(QStringLiteral("MemoTextForm"));
    setWindowTitle(QStringLiteral("Enter Text"));
    resize(kFormSize);
    lblObjectText = new QLabel(QStringLiteral("Object Text"), this);
    ObjectText = new TzarnMemo(this);
    ObjectText->setObjectName(QStringLiteral("ObjectText"));
    lblObjectText->setBuddy(ObjectText);
    btnOK = new TzarnButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    btnOK->setFixedWidth(kButtonWidth);
    btnCancel = new TzarnButton(QStringLiteral("&Cancel"), this);
    btnCancel->setFixedWidth(kButtonWidth);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblObjectText);
    layout->addWidget(ObjectText, 1);
    layout->addLayout(buttons);
    // The caret starts in the memo, so the user can type at once.
    ObjectText->setFocus();
}

QString TMemoTextForm::text() const
{
    return ObjectText->toPlainText();
}

void TMemoTextForm::setText(const QString &text)
{
    ObjectText->setPlainText(text);
}

// QDialog calls this for Escape; its own version would end with QDialog::Rejected instead of the
// mrCancel that the opener compares with.
void TMemoTextForm::reject()
{
    done(mrCancel);
}
