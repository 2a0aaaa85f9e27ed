// The export dialog: its controls, what they remember, the Export button's checks and the folder and file choosers.
#include "dialogs/exportform.h"

#include "core/language/applylanguagefile.h"
#include "core/messages/helptopics.h"
#include "core/messages/messageboxes.h"
#include "core/prompts/folderprompt.h"
#include "core/prompts/qtfilefilters.h"
#include "ui/modalresult.h"
#include "ui/placedwidget.h"
#include "ui/zarnbutton.h"
#include "ui/zarncombobox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>

namespace {

// Asks what to export, in which format and where to, and turns the controls into a TExportRequest.
// The constructor builds the groups and fill() loads the remembered settings into them; request()
// reads the controls back at any time. The Export button cleans the file name, lets
// ItemExportRules check the request and closes with mrOk only if nothing is wrong. remembered() is
// meant for after closing, as it looks at the dialog's result to decide whether the recent lists
// grow.
constexpr int FormWidth = 620;
constexpr int FormHeight = 500;
constexpr int Margin = 10;
const QString HelpTopic = QStringLiteral("Exporting");

// The row number itself is the format: it goes into formatRow of the settings and the request, and
// chooseFile derives the save dialog's type from it. Moving a row changes what a remembered number
// means.
const QStringList FormatRows = { QStringLiteral("Quillbox Note Format (QBP)"), QStringLiteral("Rich Text Format (RTF)"),
    QStringLiteral("Plain Text (TXT)"), QStringLiteral("Unicode Text (TXT)"), QStringLiteral("Simple HTML (HTML)"),
    QStringLiteral("Accurate HTML with stylesheet (HTML+CSS)") };
// Position is the separator's number in settings and request; fill() clamps to 0 to 5, which
// matches these six names.
const QStringList SeparatorNames = { QStringLiteral("Nothing"), QStringLiteral("Single blank line"),
    QStringLiteral("Double blank line"), QStringLiteral("Thin divider line"), QStringLiteral("Medium divider line"),
    QStringLiteral("Thick divider line") };
// The save dialog's types: the k-th is format row k; the note format has none of its own.
const QString OneFileFilter = QStringLiteral("RTF Files (*.rtf)|*.rtf|Text (*.txt)|*.txt|Unicode Text (*.txt)|*.txt|"
                                             "HTML Plain (*.htm;*.html)|*.htm;*.html|HTML with stylesheet "
                                             "(*.htm;*.html)|*.htm;*.html|");

} // namespace

// The order matters: the create functions make the controls, ApplyLanguageFile then works on the
// complete dialog, and fill() writes to controls from all the groups. A remembered placement gives
// only the corner, since the size is fixed; an empty one leaves the position alone.
TExportForm::TExportForm(const TExportFormRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_settings(request.settings)
    , m_hasFocusedItem(request.hasFocusedItem)
{
    setObjectName(QStringLiteral("ExportForm"));
    setWindowTitle(QStringLiteral("Export Items"));
    setFixedSize(FormWidth, FormHeight);
    // A default that can be replaced; MFButton1Click reports each failed check through it.
    showError = [](const QString &message) { ShowMessageBox(mkError, message, HelpTopic); };
    createFormatGroup();
    createFolderGroup();
    createWhichGroup();
    createOptionsGroup();
    createFileGroup();
    createButtons();
    ApplyLanguageFile(*this);
    fill(m_settings);
    if (!m_settings.placement.isEmpty())
        move(m_settings.placement.topLeft());
}

// Runs after the constructor has moved the dialog to its remembered corner, so the fitting works
// on that position.
void TExportForm::showEvent(QShowEvent *event)
{
    TWinMagnetDialog::showEvent(event);
    FitToWorkArea();
}

void TExportForm::createFormatGroup()
{
    auto *group = placed(
        new TzarnGroupBox(QStringLiteral(" File Format of Exported Content "), this), Margin, Margin, 330, 150);
    ListBox1 = placed(new TzarnListBox(group), 8, 20, 314, 120);
    ListBox1->addItems(FormatRows);
}

void TExportForm::createFolderGroup()
{
    auto *group = placed(new TzarnGroupBox(QStringLiteral(" Export To Folder "), this), Margin, 166, 330, 56);
    ComboBox1 = placed(new TzarnComboBox(group), 8, 22, 280, 22);
    ComboBox1->setDropDownCount(16);
    MMButton3 = placed(new TzarnButton(QStringLiteral("..."), group), 292, 22, 30, 22);
    MMButton3->setToolTip(QStringLiteral("Choose a folder"));
    connect(MMButton3, &QPushButton::clicked, this, &TExportForm::chooseFolder);
}

// The three buttons share one parent, which makes them exclude each other without touching the
// file buttons in the other group. request() treats "Only selected" as the answer when neither of
// the others is checked.
void TExportForm::createWhichGroup()
{
    auto *group = placed(new TzarnGroupBox(QStringLiteral(" Which Items To Export "), this), 350, Margin, 260, 84);
    RadioButton2 = placed(new TzarnRadioButton(QStringLiteral("Only selected"), group), 10, 20, 240, 18);
    RadioButton3 = placed(new TzarnRadioButton(QStringLiteral("All in Same Level"), group), 10, 40, 240, 18);
    RadioButton1 = placed(new TzarnRadioButton(QStringLiteral("All Content"), group), 10, 60, 240, 18);
}

void TExportForm::createOptionsGroup()
{
    auto *group = placed(new TzarnGroupBox(QStringLiteral(" Export Options "), this), 350, 100, 260, 64);
    CheckBox1 = placed(new TzarnCheckBox(QStringLiteral("Overwrite existing files"), group), 10, 20, 240, 18);
    CheckBox5 = placed(new TzarnCheckBox(QStringLiteral("Convert images in Notes to JPG"), group), 10, 40, 240, 18);
}

void TExportForm::createFileGroup()
{
    auto *group = placed(
        new TzarnGroupBox(QStringLiteral(" Export File Options "), this), Margin, 230, FormWidth - 2 * Margin, 220);
    RadioButton6 = placed(
        new TzarnRadioButton(QStringLiteral("Create a file for each content (filename is the content title)"), group),
        10, 20, 500, 18);
    RadioButton7 = placed(new TzarnRadioButton(QStringLiteral("Place content in one file:"), group), 10, 44, 200, 18);
    ComboBox2 = placed(new TzarnComboBox(group), 30, 66, 400, 22);
    MMButton1 = placed(new TzarnButton(QStringLiteral("..."), group), 436, 66, 30, 22);
    MMButton1->setToolTip(QStringLiteral("Choose a file"));
    placed(new TzarnLabel(QStringLiteral("Separate each item with"), group), 30, 98, 160, 20);
    ComboBox3 = placed(new TzarnComboBox(group), 190, 96, 180, 22);
    ComboBox3->setStyle(TzarnComboBox::TComboStyle::csDropDownList);
    ComboBox3->setItems(SeparatorNames);
    CheckBox4 = placed(new TzarnCheckBox(QStringLiteral("Show Title"), group), 380, 98, 120, 18);
    auto *note
        = placed(new TzarnLabel(QStringLiteral("Images, Paintings and Drawings will be saved in their original "
                                               "format, eg: Paintings will be PNG, JPG etc. Drawings will be QBD"),
                     group),
            10, 130, FormWidth - 2 * Margin - 20, 40);
    note->setWordWrap(true);
    // clicked comes only from the user, not from setChecked(), which is why fill() calls
    // enableFileControls itself.
    connect(RadioButton6, &QRadioButton::clicked, this, &TExportForm::enableFileControls);
    connect(RadioButton7, &QRadioButton::clicked, this, &TExportForm::enableFileControls);
    connect(MMButton1, &QPushButton::clicked, this, &TExportForm::chooseFile);
}

void TExportForm::createButtons()
{
    auto *help = placed(new TzarnButton(QStringLiteral("Help"), this), Margin, FormHeight - 38, 80, 28);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpTopic); });
    auto *exportButton
        = placed(new TzarnButton(QStringLiteral("&Export"), this), FormWidth - 190, FormHeight - 38, 86, 28);
    exportButton->setObjectName(QStringLiteral("MFButton1"));
    exportButton->setDefault(true);
    connect(exportButton, &QPushButton::clicked, this, &TExportForm::MFButton1Click);
    auto *cancel = placed(new TzarnButton(QStringLiteral("&Cancel"), this), FormWidth - 96, FormHeight - 38, 86, 28);
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Writes the settings into the controls; remembered() goes the other way. Each recent list is set
// before its text, so the last folder or file name is what stands in the box at the end, whether
// or not the list contains it.
void TExportForm::fill(const TExportSettings &settings)
{
    // A row outside the list, such as one from a damaged setting, is ignored and the current row
    // stays.
    if (settings.formatRow >= 0 && settings.formatRow < ListBox1->count())
        ListBox1->setCurrentRow(settings.formatRow);
    ComboBox1->setItems(settings.recentFolders);
    ComboBox1->setText(settings.lastFolder);
    ComboBox2->setItems(settings.recentFiles);
    ComboBox2->setText(settings.lastFile);
    (settings.which == TExportWhich::AllContent         ? RadioButton1
            : settings.which == TExportWhich::SameLevel ? RadioButton3
                                                        : RadioButton2)
        ->setChecked(true);
    CheckBox1->setChecked(settings.overwrite);
    CheckBox5->setChecked(settings.picturesAsJpeg);
    (settings.oneFile ? RadioButton7 : RadioButton6)->setChecked(true);
    // A stored -1 becomes 0 and a stored 9 becomes 5, so a name is always chosen.
    ComboBox3->setItemIndex(std::clamp(settings.separator, 0, 5));
    CheckBox4->setChecked(settings.showTitle);
    enableFileControls();
}

// These four controls matter only when everything goes into one file; they keep their contents
// while disabled, and request() still reads them.
void TExportForm::enableFileControls()
{
    const bool oneFile = RadioButton7->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *> { ComboBox2, MMButton1, ComboBox3, CheckBox4 })
        control->setEnabled(oneFile);
}

// Takes a plain snapshot without checking it; MFButton1Click does the checking. The folder is
// trimmed here, while the file name is passed on as it stands in the box.
TExportRequest TExportForm::request() const
{
    TExportRequest request;
    request.folder = ComboBox1->Text().trimmed();
    // -1 when no row is current.
    request.formatRow = ListBox1->currentRow();
    request.oneFile = RadioButton7->isChecked();
    request.fileName = ComboBox2->Text();
    request.which = RadioButton1->isChecked() ? TExportWhich::AllContent
        : RadioButton3->isChecked()           ? TExportWhich::SameLevel
                                              : TExportWhich::OnlySelected;
    request.overwrite = CheckBox1->isChecked();
    request.picturesAsJpeg = CheckBox5->isChecked();
    // No chosen separator is index -1 and counts as 0, "Nothing".
    request.separator = std::max(0, ComboBox3->ItemIndex());
    request.showTitle = CheckBox4->isChecked();
    return request;
}

// Starts from the settings the dialog was given, so whatever the controls do not cover is carried
// over. The request is then merged in by rememberRequest.
TExportSettings TExportForm::remembered() const
{
    TExportSettings settings = m_settings;
    const TExportRequest current = request();
    // Copied before rememberRequest, so that both lists can be put back when the dialog did not
    // end with an export.
    const QStringList recentFolders = settings.recentFolders;
    const QStringList recentFiles = settings.recentFiles;
    settings.rememberRequest(current);
    // Only an export puts its folder and file name into the lists.
    if (result() != mrOk) {
        settings.recentFolders = recentFolders;
        settings.recentFiles = recentFiles;
    }
    // Set whatever the result, unlike the lists: a name typed before Cancel is there again next
    // time.
    settings.lastFile = current.fileName;
    // The frame's corner, where move() puts it back: the inner corner would open the dialog a title bar lower
    // each time.
    settings.placement = QRect(pos(), size());
    return settings;
}

void TExportForm::MFButton1Click()
{
    // The cleaned name goes into the box before request() reads it, so the user sees the name that
    // is checked and later used.
    ComboBox2->setText(ItemExportRules::CleanedFileName(ComboBox2->Text()));
    const TExportRequest current = request();
    if (const std::optional<TExportProblem> problem = ItemExportRules::Check(current)) {
        // The dialog stays open, with the cursor in the box the problem names; other problems
        // leave the focus alone.
        showError(problem->message);
        if (problem->focus == TExportField::Folder)
            ComboBox1->setFocus();
        else if (problem->focus == TExportField::FileName)
            ComboBox2->setFocus();
        return;
    }
    // Separate files need a focused item: without one the click ends here and the dialog stays
    // open. One file for everything does not depend on it.
    if (!current.oneFile && !m_hasFocusedItem)
        return;
    done(mrOk);
}

void TExportForm::chooseFolder()
{
    const QString caption = QStringLiteral("Choose a folder to store the exported files in");
    // Starts from the folder in the box; the box changes only when the chooser reports success.
    QString folder = ComboBox1->Text();
    if (SelectDiskFolder(caption, caption, folder))
        ComboBox1->setText(QDir::toNativeSeparators(folder));
}

void TExportForm::chooseFile()
{
    QFileDialog dialog(this, QStringLiteral("Save as..."), ComboBox1->Text());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = QtFileFilters(OneFileFilter);
    dialog.setNameFilters(filters);
    const int row = ListBox1->currentRow();
    // The types start one row later than the formats: row 4, simple HTML, takes entry 3. Row 0,
    // the note format, and -1, no row, have no type and fall back to entry 0, RTF.
    dialog.selectNameFilter(filters.value(row >= 1 && row <= filters.size() ? row - 1 : 0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The same shift backwards: entry 3 selects row 4. Accepting therefore also sets the format,
    // so a user who came with the note format and kept the first type leaves with RTF.
    ListBox1->setCurrentRow(int(filters.indexOf(dialog.selectedNameFilter())) + 1);
    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    // The chosen path is split over the two boxes: C:\Out\notes.txt puts C:\Out into the folder
    // box and notes.txt into the file box.
    ComboBox1->setText(QDir::toNativeSeparators(chosen.absolutePath()));
    ComboBox2->setText(chosen.fileName());
}
