// TExportForm: the "Export Items" dialog: format, folder, which items, options, one file or a file per item.
#pragma once

#include "dialogs/exportsettings.h"
#include "ui/winmagnetform.h"
#include "ui/zarnlistbox.h"
#include "ui/zarnstandardcontrols.h"

#include <functional>

class TzarnButton;
class TzarnComboBox;

// What the opener gives: the remembered values, and whether the outline has a focused item (without one the
// per-item export does nothing and the dialog stays open).
struct TExportFormRequest
{
    TExportSettings settings;
    bool hasFocusedItem = true;
};

// What the dialog gives back: the export to run (nothing after Cancel) and the values to remember either way.
struct TExportFormAnswer
{
    std::optional<TExportRequest> request;
    TExportSettings remembered;
};

// "&Export" closes the dialog with mrOk only when the request passes the checks; the opener then runs request().
// Whatever the result, the opener stores remembered().
class TExportForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TExportForm(const TExportFormRequest &request, QWidget *owner = nullptr);

    // The export the controls describe.
    TExportRequest request() const;
    // The values to remember: the controls' choices and the recent lists with the entries the export added.
    TExportSettings remembered() const;

    // The "&Export" button: cleans the file name, runs the checks (an error box and the focus on the control
    // at fault), then closes the dialog.
    void MFButton1Click();
    // How the error boxes are shown (the program's message box; tests record them).
    std::function<void(const QString &message)> showError;

    TzarnListBox *ListBox1;
    TzarnComboBox *ComboBox1; // the folder
    TzarnButton *MMButton3; // chooses the folder
    TzarnRadioButton *RadioButton2; // only selected
    TzarnRadioButton *RadioButton3; // all in same level
    TzarnRadioButton *RadioButton1; // all content
    TzarnCheckBox *CheckBox1; // overwrite
    TzarnCheckBox *CheckBox5; // pictures as JPEG
    TzarnRadioButton *RadioButton6; // a file per item
    TzarnRadioButton *RadioButton7; // one file
    TzarnComboBox *ComboBox2; // the one file's name
    TzarnButton *MMButton1; // chooses the one file
    TzarnComboBox *ComboBox3; // the separator
    TzarnCheckBox *CheckBox4; // show title

protected:
    // A dialog remembered where the work area has since shrunk comes back whole onto it.
    void showEvent(QShowEvent *event) override;

private:
    void createFormatGroup();
    void createFolderGroup();
    void createWhichGroup();
    void createOptionsGroup();
    void createFileGroup();
    void createButtons();
    void fill(const TExportSettings &settings);
    // The file-name combo is enabled only for one file; its button, the separator and "Show Title" follow it.
    void enableFileControls();
    void chooseFolder();
    void chooseFile();

    TExportSettings m_settings;
    bool m_hasFocusedItem;
};
