// TShapeHyperlinkForm: edits one hyperlink target (an item, a web or e-mail address, a number, a file) and, for
// text links, the four link colours.
#pragma once

#include "dialogs/hyperlinktarget.h"
#include "ui/winmagnetform.h"

#include <functional>
#include <optional>

class AbstractRegistry;
class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class TColorButton;
class TzarnButton;
class TzarnRadioGroup;

// The caller hands in a request and, after mrOk or GoResult, takes result(). The recent targets are read from the
// registry when the dialog is created and written back when it is destroyed, whatever the dialog ended with.
class TShapeHyperlinkForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    // "&Go": the target is handed back to be followed at once.
    static constexpr int GoResult = 4;

    TShapeHyperlinkForm(const TShapeHyperlinkRequest &request, AbstractRegistry &registry, QWidget *owner = nullptr);
    ~TShapeHyperlinkForm() override;

    TShapeHyperlinkResult result() const;
    int hyperlinkType() const;
    QString target() const;
    // Chooses a type as a click on its icon does: "Quillbox Item" and "Local File" ask for their target at once
    // and fall back to no type when that is cancelled.
    void chooseType(int type);

    // The item chooser: the internal link of the chosen item (and anchor); nothing when cancelled.
    std::function<std::optional<QString>()> chooseItem;
    // The file chooser: the chosen file's path; nothing when cancelled.
    std::function<std::optional<QString>()> chooseFile;
    std::function<std::optional<TColor>(TColor current)> chooseColor;
    std::function<void(const QString &topic)> showHelp;

    TzarnRadioGroup *rgType;
    QGroupBox *gbTarget;
    QLabel *lblTarget;
    QComboBox *txtTarget;
    TzarnButton *btnClear;
    TzarnButton *btnCopy;
    TzarnButton *btnPaste;
    TzarnButton *btnGo;
    TzarnButton *btnQuillboxLink;
    TzarnButton *btnFileLink;
    QGroupBox *gb1;
    TColorButton *cmbText;
    TColorButton *cmbTextBack;
    TColorButton *cmbHoverText;
    TColorButton *cmbHoverTextBack;
    QCheckBox *cbAsNormal;
    TzarnButton *btnHelp;
    TzarnButton *btnOK;
    TzarnButton *btnCancel;

private:
    QWidget *createTypeGroup();
    QWidget *createTargetGroup();
    QWidget *createCustomization();
    QLayout *createButtons();
    void connectControls();
    void showTarget(const QString &target);
    void updateControls();
    // Ask for an item or a file and take it as the target; false when cancelled.
    bool askForItem();
    bool askForFile();
    void finish(int modalResult);

    AbstractRegistry &m_registry;
    THyperlinkRecentTargets m_recent;
};
