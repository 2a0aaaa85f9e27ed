// TRequestURLForm: asks for the web address of an image to download into the note.
#include "dialogs/requesturlform.h"

#include "dialogs/wrappedlabel.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

namespace Texts {
// Shows a small modal form with one address field and reports the choice through its result code.
// The opener's preset fills the field, the buttons close with mrOk or mrCancel, and address() then
// gives the text exactly as it stands. addressLines() is a separate step that turns such a text
// into trimmed, non-empty lines.
const QString Caption = QStringLiteral("QuillboxPro - Enter URL");
const QString Header = QStringLiteral("Inserting Web Based Data");
const QString Explanation = QStringLiteral(
    "The requested image data can be downloaded from the respective URL by connecting to the Internet. The image "
    "(if found) will then be inserted into the current note. Enter the URL, then click on Start Download.");
const QString Prompt
    = QStringLiteral("Enter the full URL of the Image you want to insert into the current note: (including http://)");
} // namespace Texts

} // namespace

TRequestURLForm::TRequestURLForm(const QString &presetAddress, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("RequestURLForm"));
    setWindowTitle(Texts::Caption);
    setFixedWidth(480);
    auto *header = new QLabel(Texts::Header);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    edAddress = new QLineEdit(presetAddress);
    btnHelp = new TzarnButton(QStringLiteral("&Help"));
    btnStartDownload = new TzarnButton(QStringLiteral("&Start Download"));
    btnClose = new TzarnButton(QStringLiteral("&Close"));
    btnStartDownload->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnStartDownload);
    buttons->addWidget(btnClose);
    // The widgets above were made without a parent. Through this layout and the button row nested
    // in it they become children of the dialog, which then deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(WrappedLabel(Texts::Explanation));
    layout->addWidget(WrappedLabel(Texts::Prompt));
    layout->addWidget(edAddress);
    layout->addLayout(buttons);

    // The help has no page on downloads, so the button is shown but cannot be pressed.
    btnHelp->setEnabled(false);
    // The text is not examined here, so an empty field also closes with mrOk; addressLines() gives
    // an empty list for it.
    connect(btnStartDownload, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnClose, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

QString TRequestURLForm::address() const
{
    return edAddress->text();
}

QStringList TRequestURLForm::addressLines(const QString &text)
{
    QStringList lines;
    // The pair \r\n stands first in the pattern so that it is taken as one break. For example
    // "a\r\n\r\n b " splits into "a", "" and " b ", and the result is "a" and "b".
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}
