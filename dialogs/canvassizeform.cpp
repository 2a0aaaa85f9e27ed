// TCanvasSizeForm: the canvas size and unused background colour dialog.
#include "dialogs/canvassizeform.h"

#include "ui/colorbutton.h"
#include "ui/modalresult.h"
#include "ui/themecolors.h"
#include "ui/zarnbutton.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// Builds the canvas size dialog and turns its typed text into checked numbers. The constructor
// fills the fields from the request. result() parses them, problem() derives its message from
// result(), and accept() closes the form only when there is no problem. After the form has closed
// with mrOk, the caller can read the values through result().
constexpr int ButtonWidth = 80;

QLineEdit *sizeEdit(const QString &name, int value, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::number(value), parent);
    edit->setObjectName(name);
    return edit;
}

// The edits are created beforehand by the caller; adding them to the form layout makes the group
// their parent.
QGroupBox *sizeGroup(const QString &title, QLineEdit *width, QLineEdit *height, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Width"), width);
    form->addRow(QStringLiteral("Height"), height);
    return group;
}

} // namespace

TCanvasSizeForm::TCanvasSizeForm(const TCanvasSizeRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
{
    setObjectName(QStringLiteral("CanvasSizeForm"));
    setWindowTitle(QStringLiteral("Adjust Canvas Size"));
    speWidth = sizeEdit(QStringLiteral("speWidth"), request.width, this);
    speHeight = sizeEdit(QStringLiteral("speHeight"), request.height, this);
    speWidthOld = sizeEdit(QStringLiteral("speWidthOld"), request.width, this);
    speHeightOld = sizeEdit(QStringLiteral("speHeightOld"), request.height, this);
    // The old size is shown for comparison only, and result() does not read these two fields.
    speWidthOld->setEnabled(false);
    speHeightOld->setEnabled(false);
    cbResizeToFit = new QCheckBox(QStringLiteral("Resize to fit canvas"), this);
    cbResizeToFit->setObjectName(QStringLiteral("cbResizeToFit"));
    // When the request does not allow resizing, the box stays visible but cannot be ticked.
    cbResizeToFit->setEnabled(request.resizeToFitEnabled);
    cpb1 = new TColorButton(QStringLiteral("Default"), ThemeColors.BtnFace, this);
    cpb1->setObjectName(QStringLiteral("cpb1"));
    cpb1->setColor(request.unusedColor);
    btnOK = new TzarnButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    btnOK->setFixedWidth(ButtonWidth);
    btnCancel = new TzarnButton(QStringLiteral("&Cancel"), this);
    btnCancel->setFixedWidth(ButtonWidth);
    connect(btnOK, &QPushButton::clicked, this, &TCanvasSizeForm::accept);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    QGroupBox *newSize = sizeGroup(QStringLiteral(" New Canvas Size "), speWidth, speHeight, this);
    // The cast relies on sizeGroup() giving its group a QFormLayout; another layout there would
    // make it invalid.
    static_cast<QFormLayout *>(newSize->layout())->addRow(cbResizeToFit);
    QGroupBox *oldSize = sizeGroup(QStringLiteral(" Old Canvas Size "), speWidthOld, speHeightOld, this);
    auto *unused = new QGroupBox(QStringLiteral(" Unused Background Area "), this);
    auto *unusedRow = new QFormLayout(unused);
    unusedRow->addRow(QStringLiteral("Color"), cpb1);
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(newSize);
    sizes->addWidget(oldSize);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sizes);
    layout->addWidget(unused);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // With the width focused and selected, typing replaces the old number at once.
    speWidth->setFocus();
    speWidth->selectAll();
}

std::optional<TCanvasSizeResult> TCanvasSizeForm::result() const
{
    // " 800 " gives 800, while "0", "12.5", "10001" and an empty field give nothing. One bad side
    // is enough to withhold the whole result.
    const std::optional<int> width = CanvasSize::sideOf(speWidth->text());
    const std::optional<int> height = CanvasSize::sideOf(speHeight->text());
    if (!width || !height)
        return std::nullopt;
    // A disabled box counts as not ticked, whatever its check state.
    return TCanvasSizeResult { *width, *height, cpb1->color(),
        cbResizeToFit->isEnabled() && cbResizeToFit->isChecked() };
}

QString TCanvasSizeForm::problem() const
{
    // Asking result() keeps the message and the returned values under the same rule, so neither
    // can accept what the other refuses.
    if (result())
        return QString();
    return QStringLiteral("The width and height must be whole numbers from %1 to %2 pixels.")
        .arg(CanvasSize::Smallest)
        .arg(QLocale().toString(CanvasSize::Largest));
}

// Reached by the OK button, which is also the default button for Enter. On a problem it warns,
// moves the focus to the width and returns without calling done(), so the form stays open with the
// typed text intact.
void TCanvasSizeForm::accept()
{
    if (const QString text = problem(); !text.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), text);
        speWidth->setFocus();
        return;
    }
    done(mrOk);
}

// Escape and the window's close button arrive here, so they end the dialog with the same code as
// the Cancel button.
void TCanvasSizeForm::reject()
{
    done(mrCancel);
}
