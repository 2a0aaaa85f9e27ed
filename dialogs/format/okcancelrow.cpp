// OkCancelRow: the right-aligned "OK" and "Cancel" buttons the format dialogs end with.
#include "dialogs/format/okcancelrow.h"

#include "ui/modalresult.h"
#include "ui/zarnbutton.h"

#include <QDialog>
#include <QHBoxLayout>

namespace {

// Builds the button row and ties each button to the result code it closes the dialog with.
constexpr int ButtonWidth = 80;

} // namespace

QHBoxLayout *OkCancelRow(QDialog &dialog)
{
    auto *ok = new TzarnButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    ok->setFixedWidth(ButtonWidth);
    auto *cancel = new TzarnButton(QStringLiteral("Cancel"), &dialog);
    cancel->setFixedWidth(ButtonWidth);
    // The dialog is also the context of the connection, so the captured reference is not used
    // after the dialog is gone.
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(mrCancel); });
    // The layout has no parent yet; the caller adds it to its own layout, which then owns it.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}
