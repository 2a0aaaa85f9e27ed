// TShapeHyperlinkForm: edits one hyperlink target (an item, a web or e-mail address, a number, a file) and, for
// text links, the four link colours.
#include "dialogs/shapehyperlinkform.h"

#include "core/links/fileurl.h"
#include "dialogs/wrappedlabel.h"
#include "ui/colorbutton.h"
#include "ui/modalresult.h"
#include "ui/namedicons.h"
#include "ui/zarnbutton.h"
#include "ui/zarnradiogroup.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

namespace Texts {
const QString Caption = QStringLiteral("QuillboxPro - Item Hyperlink");
const QString Header = QStringLiteral(
    "Use this facility to link destination content to the selected item. First choose the Hyperlink Type by clicking "
    "on the desired large icon, then either type in the hyperlink address in the input box below, or choose a target "
    "link item.");
const QString HelpTopic = QStringLiteral("Hyperlinks.html");
} // namespace Texts

// QLineEdit cuts longer text at this length, whether it is typed, pasted or set from code.
constexpr int MaxTargetLength = 500;
constexpr int TypeIconSize = 32;

TzarnButton *hintedButton(const QString &caption, const QString &hint)
{
    auto *button = new TzarnButton(caption);
    button->setToolTip(hint);
    return button;
}

// An empty string stands both for no clipboard and for one without text; updateControls needs no
// finer distinction to decide on Paste.
QString clipboardText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace

// Builds the controls first, then fills and connects them. The recent targets are loaded in the
// initializer list because createTargetGroup already puts them into the combo box. showTarget
// comes last: it ends in updateControls, which touches the type group, the edit and the buttons,
// so all of them must exist by then.
TShapeHyperlinkForm::TShapeHyperlinkForm(
    const TShapeHyperlinkRequest &request, AbstractRegistry &registry, QWidget *owner)
    : TWinMagnetDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_registry(registry)
    , m_recent(THyperlinkRecentTargets::load(registry))
{
    setObjectName(QStringLiteral("ShapeHyperlinkForm"));
    setWindowTitle(Texts::Caption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WrappedLabel(Texts::Header));
    layout->addWidget(createTypeGroup());
    layout->addWidget(createTargetGroup());
    layout->addWidget(createCustomization());
    layout->addLayout(createButtons());
    // The window keeps to the layout's size hint, so it shrinks when the colour group is hidden
    // and adapts when updateControls changes the explanation text.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    cmbText->setColor(request.textColor);
    cmbTextBack->setColor(request.textBackColor);
    cmbHoverText->setColor(request.hoverTextColor);
    cmbHoverTextBack->setColor(request.hoverTextBackColor);
    // The pickers are created and given their colours even when the group is hidden, because
    // result() reads all four in either case.
    gb1->setVisible(request.showLinkAppearance);
    connectControls();
    showTarget(request.target);
}

// Saving happens here and not in finish, so the registry is used until the very end and must
// outlive the form.
TShapeHyperlinkForm::~TShapeHyperlinkForm()
{
    m_recent.save(m_registry);
}

// Captions and icons are added in the order of the HyperlinkTypes table, so the group's item index
// is the hyperlink type itself. chooseType, updateControls and hyperlinkType() use the index that
// way without translating it; a change to the table's order must keep to the HyperlinkType values.
QWidget *TShapeHyperlinkForm::createTypeGroup()
{
    rgType = new TzarnRadioGroup;
    rgType->setTitle(QStringLiteral(" Hyperlink &Type "));
    QStringList captions;
    QList<QIcon> icons;
    for (const HyperlinkTypeEntry &entry : HyperlinkTypes) {
        captions << QString::fromLatin1(entry.caption);
        icons << QIcon(QPixmap::fromImage(namedIconImage(QString::fromLatin1(entry.picture), TypeIconSize)));
    }
    // As many columns as there are types puts all the icons in one row.
    rgType->setColumns(HyperlinkType::Count);
    // The header asks the user to click on the type's large icon.
    rgType->setItemIcons(icons, TypeIconSize);
    rgType->setItems(captions);
    // The buttons are matched to the table by caption, not by the order findChildren gives them
    // in. A button with another text yields -1 and gets no hint.
    const QList<QAbstractButton *> buttons = rgType->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        const int index = int(captions.indexOf(button->text()));
        if (index >= 0)
            button->setToolTip(QString::fromLatin1(HyperlinkTypes[index].hint));
    }
    return rgType;
}

QWidget *TShapeHyperlinkForm::createTargetGroup()
{
    gbTarget = new QGroupBox;
    lblTarget = WrappedLabel(QString());
    txtTarget = new QComboBox;
    txtTarget->setEditable(true);
    // Pressing Enter must not add the typed text to the list; targets are remembered only through
    // m_recent in finish.
    txtTarget->setInsertPolicy(QComboBox::NoInsert);
    txtTarget->lineEdit()->setMaxLength(MaxTargetLength);
    // The first item added to an empty combo box becomes current and fills the edit, so showTarget
    // has to set the text after this.
    txtTarget->addItems(m_recent.targets());
    txtTarget->setMinimumWidth(420);
    btnClear = hintedButton(QStringLiteral("Clea&r"), QStringLiteral("Clear the hyperlink"));
    btnCopy = hintedButton(QStringLiteral("Copy"), QStringLiteral("Copy to clipboard"));
    btnPaste = hintedButton(QStringLiteral("Paste"), QStringLiteral("Paste from clipboard"));
    btnGo = hintedButton(QStringLiteral("&Go"), QStringLiteral("Launch the hyperlink"));
    btnQuillboxLink
        = hintedButton(QStringLiteral("Choose &Item"), QStringLiteral("Locate and choose a different item"));
    btnFileLink = hintedButton(QStringLiteral("Choose &File"), QStringLiteral("Locate and choose a different file"));

    auto *editRow = new QHBoxLayout;
    editRow->addWidget(txtTarget, 1);
    for (TzarnButton *button : { btnClear, btnCopy, btnPaste, btnGo })
        editRow->addWidget(button);
    auto *chooseRow = new QHBoxLayout;
    chooseRow->addStretch();
    chooseRow->addWidget(btnQuillboxLink);
    chooseRow->addWidget(btnFileLink);
    auto *layout = new QVBoxLayout(gbTarget);
    layout->addWidget(lblTarget);
    layout->addLayout(editRow);
    layout->addLayout(chooseRow);
    return gbTarget;
}

QWidget *TShapeHyperlinkForm::createCustomization()
{
    gb1 = new QGroupBox(QStringLiteral(" Hyperlink Customi&zation "));
    cmbText = new TColorButton(QStringLiteral("Automatic"), clWindowText);
    cmbTextBack = new TColorButton(QStringLiteral("None"), clNone);
    cmbHoverText = new TColorButton(QStringLiteral("Automatic"), clWindowText);
    cmbHoverTextBack = new TColorButton(QStringLiteral("None"), clNone);
    cbAsNormal = new QCheckBox(QStringLiteral("Same As Normal Color"));

    auto *normal = new QGroupBox(QStringLiteral(" Normal Color "));
    auto *normalGrid = new QGridLayout(normal);
    normalGrid->addWidget(new QLabel(QStringLiteral("Text Color")), 0, 0);
    normalGrid->addWidget(cmbText, 0, 1);
    normalGrid->addWidget(new QLabel(QStringLiteral("Background Color")), 1, 0);
    normalGrid->addWidget(cmbTextBack, 1, 1);
    auto *hover = new QGroupBox(QStringLiteral(" Active/Hover Color "));
    auto *hoverGrid = new QGridLayout(hover);
    hoverGrid->addWidget(new QLabel(QStringLiteral("Text Color")), 0, 0);
    hoverGrid->addWidget(cmbHoverText, 0, 1);
    hoverGrid->addWidget(new QLabel(QStringLiteral("Background Color")), 1, 0);
    hoverGrid->addWidget(cmbHoverTextBack, 1, 1);
    hoverGrid->addWidget(cbAsNormal, 2, 0, 1, 2);
    auto *layout = new QHBoxLayout(gb1);
    layout->addWidget(normal);
    layout->addWidget(hover);
    return gb1;
}

QLayout *TShapeHyperlinkForm::createButtons()
{
    btnHelp = new TzarnButton(QStringLiteral("&Help"));
    btnOK = new TzarnButton(QStringLiteral("&OK"));
    btnCancel = new TzarnButton(QStringLiteral("&Cancel"));
    // Enter presses OK as long as no other auto-default button has the focus.
    btnOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    return buttons;
}

void TShapeHyperlinkForm::connectControls()
{
    // The lambda looks at the form's chooseColor when it is called, so the caller may set that
    // function after the constructor has run. Without one the choice counts as cancelled.
    for (TColorButton *picker : { cmbText, cmbTextBack, cmbHoverText, cmbHoverTextBack })
        picker->chooseColor
            = [this](TColor current) { return chooseColor ? chooseColor(current) : std::optional<TColor>(); };
    connect(rgType, &TzarnRadioGroup::clicked, this, [this] { chooseType(rgType->ItemIndex()); });
    // This fires for typing, for picking a recent target and for setEditText alike. updateControls
    // itself changes no target text, so it does not trigger itself.
    connect(txtTarget, &QComboBox::editTextChanged, this, &TShapeHyperlinkForm::updateControls);
    connect(btnClear, &QPushButton::clicked, this, [this] { txtTarget->setEditText(QString()); });
    connect(btnCopy, &QPushButton::clicked, this, [this] {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(target());
        // Copying leaves the target as it is, so no edit signal follows, yet the clipboard may now
        // hold text and Paste has to be enabled.
        updateControls();
    });
    connect(btnPaste, &QPushButton::clicked, this, [this] { txtTarget->setEditText(clipboardText()); });
    // Cancelling the chooser from this button keeps both the type and the target, unlike in
    // chooseType, which falls back to no type. The file button below works the same way.
    connect(btnQuillboxLink, &QPushButton::clicked, this, [this] {
        askForItem();
        updateControls();
    });
    connect(btnFileLink, &QPushButton::clicked, this, [this] {
        askForFile();
        updateControls();
    });
    connect(cbAsNormal, &QCheckBox::toggled, this, [this](bool same) {
        cmbHoverText->setEnabled(!same);
        cmbHoverTextBack->setEnabled(!same);
    });
    connect(btnGo, &QPushButton::clicked, this, [this] { finish(GoResult); });
    connect(btnOK, &QPushButton::clicked, this, [this] { finish(mrOk); });
    // Cancel bypasses finish because there is nothing to remember.
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        if (showHelp)
            showHelp(Texts::HelpTopic);
    });
}

// Sets the type before the text, so that the updateControls run by the edit signal already sees
// the new type. The last call is still needed: the signal stays away when the text does not
// change, for example when an empty box is given an empty text.
void TShapeHyperlinkForm::showTarget(const QString &target)
{
    const int type = DetectHyperlinkType(target);
    rgType->setItemIndex(type);
    txtTarget->setEditText(ShownHyperlinkTarget(target, type));
    updateControls();
}

// Sets the index itself because it can also be called from code, without a click. For the two
// asking types the chooser then runs: a chosen file puts its URL into the box and the type stays,
// while a cancelled chooser resets the type to None and leaves the text in the box as it was.
void TShapeHyperlinkForm::chooseType(int type)
{
    rgType->setItemIndex(type);
    const bool asked = type == HyperlinkType::Item || type == HyperlinkType::LocalFile;
    if (asked && !(type == HyperlinkType::Item ? askForItem() : askForFile()))
        rgType->setItemIndex(HyperlinkType::None);
    updateControls();
}

// Takes over the chosen link unchanged. An unset chooseItem counts as cancelled; a link that is
// present but empty counts as chosen, since only the optional is tested.
bool TShapeHyperlinkForm::askForItem()
{
    const std::optional<QString> link = chooseItem ? chooseItem() : std::nullopt;
    if (link)
        txtTarget->setEditText(*link);
    return link.has_value();
}

// Like askForItem, but the chooser gives a path, which is turned into a file URL before it goes
// into the box.
bool TShapeHyperlinkForm::askForFile()
{
    const std::optional<QString> path = chooseFile ? chooseFile() : std::nullopt;
    if (path)
        txtTarget->setEditText(PathToFileUrl(*path));
    return path.has_value();
}

// HyperlinkTargetControlsFor makes the decisions from the type, the text and whether the clipboard
// holds text; this only applies them. It must run after each change of one of the three. Nothing
// here listens to the clipboard, so text copied in another program counts from the next run on.
void TShapeHyperlinkForm::updateControls()
{
    const HyperlinkTargetControls controls
        = HyperlinkTargetControlsFor(rgType->ItemIndex(), target(), !clipboardText().isEmpty());
    txtTarget->setEnabled(controls.targetEnabled);
    btnClear->setEnabled(controls.clearEnabled);
    btnCopy->setEnabled(controls.copyEnabled);
    btnGo->setEnabled(controls.goEnabled);
    btnPaste->setEnabled(controls.pasteEnabled);
    btnFileLink->setEnabled(controls.chooseFileEnabled);
    btnQuillboxLink->setEnabled(controls.chooseItemEnabled);
    gbTarget->setTitle(controls.groupCaption);
    lblTarget->setText(controls.explanation);
}

int TShapeHyperlinkForm::hyperlinkType() const
{
    return rgType->ItemIndex();
}

// The text exactly as it stands in the box; result() passes it through FinalHyperlinkTarget,
// together with the type, before handing it out.
QString TShapeHyperlinkForm::target() const
{
    return txtTarget->currentText();
}

TShapeHyperlinkResult TShapeHyperlinkForm::result() const
{
    TShapeHyperlinkResult result;
    // The qualified name is needed because the local variable and this class's own result() both
    // hide QDialog's. The code is set by done(), so follow is meaningful only after the dialog has
    // ended.
    result.follow = QDialog::result() == GoResult;
    result.target = FinalHyperlinkTarget(target(), hyperlinkType());
    result.textColor = cmbText->color();
    result.textBackColor = cmbTextBack->color();
    result.hoverTextColor = cmbHoverText->color();
    result.hoverTextBackColor = cmbHoverTextBack->color();
    return result;
}

// Ends the dialog for OK and Go. Only OK adds to the recent targets, and it adds the text as shown
// in the box, not the form that FinalHyperlinkTarget makes of it. The list reaches the registry
// later, in the destructor.
void TShapeHyperlinkForm::finish(int modalResult)
{
    if (modalResult == mrOk)
        m_recent.add(target());
    done(modalResult);
}
