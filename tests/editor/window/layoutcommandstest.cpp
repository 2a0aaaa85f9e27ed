// The layout commands: saving under a name, opening, and what a file that cannot be written or read does.
#include "chrometestwindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps three folders apart: the program's shipped files, the user's overlay over them, and a
// place that belongs to neither. Where a file turns up then tells which folder a command chose.
class LayoutCommands : public ::testing::Test
{
protected:
    QString shippedLayouts() const { return shipped.filePath(QStringLiteral("Layouts")); }
    QString userLayouts() const { return overlay.filePath(QStringLiteral("Layouts")); }

    QTemporaryDir shipped;
    QTemporaryDir overlay;
    QTemporaryDir elsewhere;
    // Members are built in the order they are declared, so the folders must stand before the
    // window that takes their paths, and the prompts reference after the window it points into.
    ChromeFixture::ChromeTestWindow window { false, ProgramFolder(shipped.path(), overlay.path()) };
    ChromeFixture::ScriptedLayoutPrompts &prompts = window.layoutPrompts;
};

TEST_F(LayoutCommands, SavingWithoutANamedLayoutAsksForANameInTheUsersLayoutsFolder)
{
    // Neither the untitled name nor the window's own CurrentLayout.qbw in the overlay counts as a
    // name the user gave, so both lead to the dialog.
    for (const QString &current :
        { QStringLiteral("Untitled.qbw"), overlay.filePath(QStringLiteral("CurrentLayout.qbw")) }) {
        window.currentLayout = current;
        // An empty choice stands for a cancelled dialog, which is why the current layout must be
        // unchanged below.
        prompts.fileToSave.clear();
        window.action("qbaSaveCurrentLayout").trigger();
        EXPECT_EQ(prompts.askedIn, userLayouts()) << current.toStdString();
        EXPECT_EQ(window.currentLayout, current);
    }
}

TEST_F(LayoutCommands, ALayoutSavedUnderANameBecomesCurrentAndListed)
{
    prompts.fileToSave = elsewhere.filePath(QStringLiteral("Mine.qbw"));
    window.action("qbaSaveLayoutAs").trigger();
    EXPECT_TRUE(QFile::exists(prompts.fileToSave));
    EXPECT_EQ(window.currentLayout, prompts.fileToSave);
    EXPECT_EQ(window.recentLayouts, QStringList({ prompts.fileToSave }));
    EXPECT_TRUE(prompts.errors.isEmpty());

    // Cleared so that an empty value afterwards proves that no dialog was opened. The second save
    // is reported to the recent list as well, which takes it from one entry to two.
    prompts.askedIn.clear();
    window.action("qbaSaveCurrentLayout").trigger();
    EXPECT_TRUE(prompts.askedIn.isEmpty()) << "a named layout is saved without asking";
    EXPECT_EQ(window.recentLayouts.size(), 2);
}

TEST_F(LayoutCommands, ALayoutThatCannotBeWrittenSaysSoAndIsNeitherMadeCurrentNorListed)
{
    // The parent folder does not exist, so the file cannot be created and the write fails.
    prompts.fileToSave = elsewhere.filePath(QStringLiteral("no such folder/Mine.qbw"));
    window.action("qbaSaveLayoutAs").trigger();
    EXPECT_EQ(
        prompts.errors, QStringList({ prompts.fileToSave + QStringLiteral("\n\nUnable to save this layout file.") }));
    EXPECT_EQ(window.currentLayout, QStringLiteral("Untitled.qbw"));
    EXPECT_TRUE(window.recentLayouts.isEmpty());

    // Setting the path by hand makes the layout count as named, so this save reaches the failing
    // write without a dialog.
    const QString gone = elsewhere.filePath(QStringLiteral("gone/Named.qbw"));
    window.currentLayout = gone;
    window.action("qbaSaveCurrentLayout").trigger();
    EXPECT_EQ(prompts.errors.last(), gone + QStringLiteral("\n\nUnable to save this layout file."));
    EXPECT_TRUE(window.recentLayouts.isEmpty());
}

TEST_F(LayoutCommands, OpeningStartsInTheLayoutsFolderAndAppliesTheChosenLayout)
{
    // The shipped Layouts folder is created and the user's is not, and the dialog is expected to
    // start in the one that exists.
    QDir().mkpath(shippedLayouts());
    prompts.fileToOpen = shipped.filePath(QStringLiteral("Layouts/Wide.qbw"));
    QFile file(prompts.fileToOpen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[MainWindow]\nWidth=1200\n");
    // Closing flushes the text to disk before the command reads it.
    file.close();
    window.action("qbaOpenLayout").trigger();
    EXPECT_EQ(prompts.askedIn, shippedLayouts());
    ASSERT_EQ(window.applied.size(), 1u);
    EXPECT_EQ(window.applied[0].Width, 1200);
    EXPECT_EQ(window.currentLayout, prompts.fileToOpen);
    EXPECT_EQ(window.recentLayouts, QStringList({ prompts.fileToOpen }));
}

TEST_F(LayoutCommands, ALayoutThatCannotBeReadSaysSoAndChangesNothing)
{
    prompts.fileToOpen = elsewhere.filePath(QStringLiteral("Folder.qbw"));
    // A folder bearing the layout's name exists but cannot be opened as a file, so the read fails
    // whatever the user's permissions are.
    QDir().mkpath(prompts.fileToOpen);
    window.action("qbaOpenLayout").trigger();
    EXPECT_EQ(prompts.errors, QStringList({ "Unable to load and apply this layout file." }));
    EXPECT_TRUE(window.applied.empty());
    EXPECT_EQ(window.currentLayout, QStringLiteral("Untitled.qbw"));
    EXPECT_TRUE(window.recentLayouts.isEmpty());
}

TEST_F(LayoutCommands, TheWindowsOwnLayoutGoesToTheUsersOverlay)
{
    // The overlay takes the write; the shipped folder must stay as it was installed.
    window.layouts.saveCurrentLayoutFile();
    EXPECT_TRUE(QFile::exists(overlay.filePath(QStringLiteral("CurrentLayout.qbw"))));
    EXPECT_FALSE(QFile::exists(shipped.filePath(QStringLiteral("CurrentLayout.qbw"))));
}

} // namespace

// Checks the dialog requests as plain values, with no window or dialog shown: first what differs
// between the two, then in the loop what they share.
TEST(LayoutDialogs, SaveAndOpenAskWithTheirCaptionsTheLayoutFilterAndItsExtension)
{
    const TFileDialogRequest save = layoutSaveDialog(QStringLiteral("/layouts"));
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.title, QStringLiteral("Save Layout"));
    EXPECT_EQ(save.initialFolder, QStringLiteral("/layouts"));
    const TFileDialogRequest open = layoutOpenDialog(QStringLiteral("/layouts"));
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.title, QStringLiteral("Zarn Quillbox Pro - Open a Quillbox Window Layout"));
    for (const TFileDialogRequest &request : { save, open }) {
        EXPECT_EQ(request.defaultExtension, QStringLiteral("qbw"));
        EXPECT_EQ(request.filter, QStringLiteral("Quillbox Window Layout(*.qbw)|*.qbw"));
        EXPECT_EQ(request.filterIndex, 1);
    }
}
