// The file dialogs of adding an item, chosen from the "&Navigator" menu with the mouse, open in a folder that exists
// when the program folder has neither an "Art" nor a "Templates" folder.
#include "platform/programfolder/programfolder.h"
#include "tools/realdialogswindow.h"

#include <QDir>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace {

class AddingDialogsWindowTest : public RealDialogsWindowTest
{
};

TEST_F(AddingDialogsWindowTest, AddImageAndAddNoteFromATemplateOpenInAFolderThatExists)
{
    openRealWindow();
    const QString programArt = QDir(ProgramFolder().overlayRoot()).filePath(QStringLiteral("Art"));
    const QString ownTemplates = QDir(ProgramFolder().overlayRoot()).filePath(QStringLiteral("Templates"));
    ASSERT_FALSE(QFileInfo::exists(programArt));
    const struct
    {
        const char *command;
        const char *title;
        QString folder; // where the dialog opens; empty: any folder that exists
    } cases[] = {
        { "qbaAddImage", "Zarn Quillbox Pro - Add Image To Quillbox Outline", QString() },
        { "qbaAddNoteFromTemplate", "Zarn Quillbox Pro - Choose a Quillbox Note Template", ownTemplates },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.command);
        QString title, openedIn;
        whenModal<QFileDialog>([&](QFileDialog &dialog) {
            title = dialog.windowTitle();
            openedIn = dialog.directory().absolutePath();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        chooseFromMenu({ QStringLiteral("&Navigator") }, testCase.command);
        processEventsUntil([&] { return !openedIn.isEmpty(); }, 5000);
        EXPECT_EQ(title, QString::fromLatin1(testCase.title));
        EXPECT_TRUE(QFileInfo(openedIn).isDir()) << openedIn.toStdString();
        if (!testCase.folder.isEmpty())
            EXPECT_EQ(openedIn, QDir(testCase.folder).absolutePath());
        EXPECT_FALSE(window->IsModified()) << "a cancelled dialog adds nothing";
    }
}

} // namespace
