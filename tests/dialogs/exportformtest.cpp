// The export dialog and what it remembers: filling, enabling, the Export button's checks and the recent lists.
#include "dialogs/exportform.h"
#include "platform/registry/registry.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarncombobox.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives a test a real folder to export into and collects the messages of the forms it opens. It
// must outlive those forms, because their error handler points back to it.
struct ExportDialog
{
    QTemporaryDir folder;
    std::vector<QString> errors;

    // Builds the form without showing it and replaces its error display, so that a message is
    // recorded and doesn't wait for somebody to dismiss it.
    std::unique_ptr<TExportForm> open(TExportSettings settings, bool hasFocusedItem = true)
    {
        auto form = std::make_unique<TExportForm>(TExportFormRequest { std::move(settings), hasFocusedItem });
        form->showError = [this](const QString &message) { errors.push_back(message); };
        return form;
    }
};

} // namespace

TEST(ExportSettings, AFirstUseShowsTheDefaultsAndEveryValueComesBack)
{
    QTemporaryDir folder;
    Registry registry(std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings"))));
    // Nothing has been written yet, so these are the defaults. A format row of -1 means that no
    // format is chosen.
    const TExportSettings first = TExportSettings::load(registry);
    EXPECT_EQ(first.formatRow, -1);
    EXPECT_FALSE(first.oneFile);
    EXPECT_EQ(first.which, TExportWhich::OnlySelected);
    EXPECT_TRUE(first.overwrite);

    // The values differ from the defaults checked above, so one that is not saved or not read back
    // shows up as a difference.
    TExportSettings settings;
    settings.formatRow = 4;
    settings.recentFolders = { QStringLiteral("/b"), QStringLiteral("/a") };
    settings.recentFiles = { QStringLiteral("All notes") };
    settings.lastFolder = QStringLiteral("/b");
    settings.lastFile = QStringLiteral("All notes");
    settings.oneFile = true;
    settings.which = TExportWhich::SameLevel;
    settings.overwrite = false;
    settings.picturesAsJpeg = true;
    settings.separator = 3;
    settings.showTitle = true;
    settings.placement = QRect(10, 20, 560, 500);
    settings.save(registry);
    const TExportSettings read = TExportSettings::load(registry);
    EXPECT_EQ(read.formatRow, 4);
    EXPECT_EQ(read.recentFolders, settings.recentFolders);
    EXPECT_EQ(read.recentFiles, settings.recentFiles);
    EXPECT_EQ(read.lastFolder, settings.lastFolder);
    EXPECT_EQ(read.lastFile, settings.lastFile);
    EXPECT_TRUE(read.oneFile);
    EXPECT_EQ(read.which, TExportWhich::SameLevel);
    EXPECT_FALSE(read.overwrite);
    EXPECT_TRUE(read.picturesAsJpeg);
    EXPECT_EQ(read.separator, 3);
    EXPECT_TRUE(read.showTitle);
    EXPECT_EQ(read.placement, settings.placement);
}

TEST(ExportSettings, RecentListsKeepFiftyEntriesWithoutDuplicates)
{
    QTemporaryDir folder;
    Registry registry(std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings"))));
    ASSERT_TRUE(registry.openKey(QStringLiteral("Software\\Quillbox Pro 4\\NoteExport"), true));
    // Writes a list longer than the dialog keeps. The names repeat after 55, so entries 55 to 59
    // are /f0 to /f4 again: 60 stored, 55 different, 50 kept.
    registry.writeInteger(QStringLiteral("MRU.ExportPath.Count"), 60);
    for (int n = 0; n < 60; ++n)
        registry.writeString(QStringLiteral("MRU.ExportPath.%1").arg(n), QStringLiteral("/f%1").arg(n % 55));
    registry.closeKey();
    const TExportSettings read = TExportSettings::load(registry);
    ASSERT_EQ(read.recentFolders.size(), 50);
    EXPECT_EQ(read.recentFolders.first(), QStringLiteral("/f0"));

    QStringList list = { QStringLiteral("/a") };
    TExportSettings::remember(list, QStringLiteral("/b"));
    // A name that is new goes to the front, but one already in the list keeps its place: /a stays
    // second and doesn't move up.
    TExportSettings::remember(list, QStringLiteral("/a"));
    EXPECT_EQ(list, (QStringList { "/b", "/a" }));
}

TEST(ExportForm, ShowsTheRememberedChoicesAndEnablesTheOneFileControlsOnlyForOneFile)
{
    ExportDialog dialog;
    TExportSettings settings;
    settings.formatRow = 1;
    settings.lastFolder = dialog.folder.path();
    settings.which = TExportWhich::AllContent;
    settings.separator = 2;
    auto form = dialog.open(settings);
    EXPECT_EQ(form->ListBox1->count(), 6);
    EXPECT_EQ(form->ListBox1->currentItem()->text(), QStringLiteral("Rich Text Format (RTF)"));
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_TRUE(form->RadioButton6->isChecked());
    // These four controls matter only when everything goes into one file, which isn't the default,
    // so they start disabled. Clicking RadioButton7 enables them.
    for (QWidget *control :
        std::initializer_list<QWidget *> { form->ComboBox2, form->MMButton1, form->ComboBox3, form->CheckBox4 })
        EXPECT_FALSE(control->isEnabled());
    form->RadioButton7->click();
    EXPECT_TRUE(form->ComboBox2->isEnabled());
    EXPECT_TRUE(form->CheckBox4->isEnabled());
    // The remembered separator was kept while its control was disabled, and choosing one file
    // doesn't reset it.
    EXPECT_EQ(form->request().separator, 2);
    EXPECT_EQ(form->request().which, TExportWhich::AllContent);
}

TEST(ExportForm, TheExportButtonStaysOpenWithAMessageUntilTheRequestIsWhole)
{
    ExportDialog dialog;
    TExportSettings settings;
    // A folder that isn't on the disk, so the first step fails although a path is filled in.
    settings.lastFolder = dialog.folder.filePath(QStringLiteral("missing"));
    auto form = dialog.open(settings);
    struct Step
    {
        std::function<void(TExportForm &)> change;
        const char *message;
    };
    const QString folder = dialog.folder.path();
    // The steps build on each other, since the form keeps every change: each one mends what the
    // previous message asked for and so reaches the next check, first the folder, then the format,
    // then the file name.
    const Step steps[] = {
        { [](TExportForm &) {}, "Please choose a valid folder to export your Notes into." },
        { [folder](TExportForm &f) { f.ComboBox1->setText(folder); },
            "Please choose a File Format to export your Notes as." },
        { [](TExportForm &f) {
             f.ListBox1->setCurrentRow(4);
             f.RadioButton7->click();
             // Only blanks and characters that are removed from file names, so nothing is left
             // after cleaning and the name counts as missing.
             f.ComboBox2->setText(QStringLiteral(" :?* "));
         },
            "Please enter a filename. You don't need to enter the file extension." },
    };
    for (const Step &step : steps) {
        step.change(*form);
        form->MFButton1Click();
        ASSERT_FALSE(dialog.errors.empty());
        EXPECT_EQ(dialog.errors.back(), QString::fromLatin1(step.message));
        // After a failed check the result must not be OK, or the dialog would have closed.
        EXPECT_NE(form->result(), mrOk);
    }
    EXPECT_EQ(form->ComboBox2->Text(), QString()); // cleaned and trimmed, then put back
    // The colon is removed and the rest kept, so the request and the recent list both get "All
    // notes".
    form->ComboBox2->setText(QStringLiteral("All: notes"));
    form->MFButton1Click();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(form->request().fileName, QStringLiteral("All notes"));
    const TExportSettings remembered = form->remembered();
    EXPECT_EQ(remembered.recentFolders, QStringList { folder });
    EXPECT_EQ(remembered.recentFiles, QStringList { QStringLiteral("All notes") });
    EXPECT_EQ(remembered.formatRow, 4);
}

TEST(ExportForm, PerItemExportWithoutAFocusedItemKeepsTheDialogOpen)
{
    ExportDialog dialog;
    TExportSettings settings;
    settings.lastFolder = dialog.folder.path();
    settings.formatRow = 2;
    // Folder and format are valid, so the missing focused item is the only thing in the way. The
    // export is refused without a message.
    auto form = dialog.open(settings, false);
    form->MFButton1Click();
    EXPECT_NE(form->result(), mrOk);
    EXPECT_TRUE(dialog.errors.empty());
    // A cancelled dialog still remembers its choices, but adds nothing to the recent lists.
    EXPECT_TRUE(form->remembered().recentFolders.isEmpty());
    EXPECT_EQ(form->remembered().formatRow, 2);
}
