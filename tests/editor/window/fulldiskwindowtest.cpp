// A save onto a disk that takes no more bytes, as a user meets it: Ctrl+S in the note, the program's message box,
// and both the open document and the file on disk kept. The disk is full for this process alone: the limit on the
// size of the files it writes is lowered for the time of the save. Also a save that fails after its backup copy was
// made, and a save into a folder that takes no file.
#include "support/filebytes.h"
#include "support/fileflags.h"
#include "support/filesizelimit.h"
#include "tools/toolstestwindow.h"
#include "windowdriving.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <iostream>

using namespace WindowDriving;

namespace {

class FullDiskWindowTest : public ToolsWindowTest
{
};

} // namespace

TEST_F(FullDiskWindowTest, ASaveOntoAFullDiskSaysWhereKeepsTheWorkAndTheFileAndSavesOnceThereIsRoom)
{
    openControllerWindow(true);
    const QString fileName = window->OpenFilename();
    const QDir folder = QFileInfo(fileName).absoluteDir();
    const QByteArray before = readFileBytes(fileName);
    const QStringList filesBefore = folder.entryList(QDir::Files);
    ASSERT_GT(before.size(), 1024);
    QApplication::setActiveWindow(window.get());
    focus(QStringLiteral("Beta"));
    settle();
    window->notePage()->rve()->setFocus();
    QWidget *note = QApplication::focusWidget();
    ASSERT_EQ(note, window->notePage()->rve());
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(note, QStringLiteral(" kept"));
    ASSERT_TRUE(window->IsModified());
    // The window's idle update enables Save, as it does before the user's next key.
    window->updateActions();

    QString told;
    {
        FileSizeLimit full(1024);
        ASSERT_TRUE(full.isSet());
        answerBox(QStringLiteral("&OK"), &told);
        QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_TRUE(
        told.startsWith(QStringLiteral("The file \"%1\" could not be saved.").arg(QDir::toNativeSeparators(fileName))))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(folder.absolutePath()))))
        << "the message names the folder";
    EXPECT_TRUE(told.contains(QStringLiteral("the disk is full"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Your work is still open"))) << told.toStdString();
    EXPECT_EQ(readFileBytes(fileName), before) << "the file on disk is unchanged";
    // The backup takes no room: it is the file itself under a second name, made before the save began.
    const QString backup = QFileInfo(fileName).completeBaseName() + QStringLiteral(".bak");
    QStringList filesAfter = filesBefore;
    filesAfter << backup;
    filesAfter.sort();
    EXPECT_EQ(folder.entryList(QDir::Files), filesAfter) << "no part-written file is left";
    EXPECT_EQ(readFileBytes(folder.filePath(backup)), before);
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(noteText().endsWith(QStringLiteral(" kept")));
    EXPECT_EQ(window->OpenFilename(), fileName);

    // With room again the same key saves the work (the window active again once the box is gone, as the window
    // manager makes it).
    QApplication::setActiveWindow(window.get());
    note->setFocus();
    QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->IsModified());
    EXPECT_TRUE(readFileBytes(fileName) != before) << "the work is in the file";
}

// With backups on, the backup is the data file under a second name: a save that fails after it was made leaves the
// data file whole under its own name, and the backup beside it holds the same bytes.
TEST_F(FullDiskWindowTest, WithBackupsOnASaveThatFailsLeavesTheDataFileWholeUnderItsName)
{
    openControllerWindow(true);
    window->settings().AlwaysMakeBak = true;
    const QString fileName = window->OpenFilename();
    const QString backup = QFileInfo(fileName).absoluteDir().filePath(QFileInfo(fileName).completeBaseName() + ".bak");
    QApplication::setActiveWindow(window.get());
    focus(QStringLiteral("Beta"));
    settle();
    window->notePage()->rve()->setFocus();
    QWidget *note = QApplication::focusWidget();
    ASSERT_EQ(note, window->notePage()->rve());
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(note, QStringLiteral(" saved"));
    window->updateActions();
    QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(window->IsModified());
    const QByteArray saved = readFileBytes(fileName);

    // The backup of the saved file fits on the disk; the file with the typed words does not.
    QTest::keyClicks(note, QString(300, QLatin1Char('w')));
    ASSERT_TRUE(window->IsModified());
    window->updateActions();
    QString told;
    {
        FileSizeLimit full(rlim_t(saved.size()) + 40);
        ASSERT_TRUE(full.isSet());
        answerBox(QStringLiteral("&OK"), &told);
        QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_TRUE(told.contains(QStringLiteral("the disk is full"))) << told.toStdString();
    EXPECT_EQ(readFileBytes(fileName), saved) << "the data file is whole under its name";
    EXPECT_EQ(readFileBytes(backup), saved);
    EXPECT_TRUE(window->IsModified());
}

// A folder that takes no new file, as root meets it too: a file standing where the folder was, or a folder the file
// system marks unchangeable. Ctrl+S names the file and the folder, and the work and the file on disk are kept.
TEST_F(FullDiskWindowTest, ASaveIntoAFolderThatTakesNoFileNamesTheFolderAndKeepsTheWork)
{
    openControllerWindow(true);
    const QString folder = path(QStringLiteral("docs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fileName = QDir(folder).filePath(QStringLiteral("notes.qbx"));
    ASSERT_TRUE(QFile::copy(window->OpenFilename(), fileName));
    ASSERT_TRUE(window->OpenFile(fileName));
    window->setOpenFilename(fileName);
    const QByteArray before = readFileBytes(fileName);
    QApplication::setActiveWindow(window.get());
    focus(QStringLiteral("Beta"));
    settle();
    window->notePage()->rve()->setFocus();
    QWidget *note = QApplication::focusWidget();
    ASSERT_EQ(note, window->notePage()->rve());
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(note, QStringLiteral(" kept"));
    ASSERT_TRUE(window->IsModified());
    window->updateActions();

    const QString moved = path(QStringLiteral("docs moved"));
    const struct
    {
        const char *what;
        const char *says;
        std::function<bool()> block; // false: this machine cannot block the folder so
        std::function<void()> unblock;
    } cases[] = {
        { "a file stands where the folder was", "The folder \"%1\" does not exist.",
            [&] { return QDir().rename(folder, moved) && writeFileBytes(folder, "a file, not a folder"); },
            [&] { EXPECT_TRUE(QFile::remove(folder) && QDir().rename(moved, folder)); } },
        { "the folder is marked unchangeable", "No file can be written in the folder \"%1\" (", {}, {} },
    };
    std::unique_ptr<FileFlag> unchangeable;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool blocked = false;
        if (c.block) {
            blocked = c.block();
        } else {
            unchangeable = std::make_unique<FileFlag>(folder, FileFlag::Unchangeable);
            blocked = unchangeable->isSet();
        }
        if (!blocked) {
            std::cerr << "This machine cannot do it: " << c.what << "\n";
            continue;
        }
        QString told;
        answerBox(QStringLiteral("&OK"), &told);
        QApplication::setActiveWindow(window.get());
        note->setFocus();
        QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
        if (c.unblock)
            c.unblock();
        unchangeable.reset();
        EXPECT_TRUE(told.startsWith(
            QStringLiteral("The file \"%1\" could not be saved.").arg(QDir::toNativeSeparators(fileName))))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.says).arg(QDir::toNativeSeparators(folder))))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Your work is still open"))) << told.toStdString();
        EXPECT_EQ(readFileBytes(fileName), before) << "the file on disk is unchanged";
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { QStringLiteral("notes.qbx") });
        EXPECT_TRUE(window->IsModified());
        EXPECT_TRUE(noteText().endsWith(QStringLiteral(" kept")));
    }

    QApplication::setActiveWindow(window.get());
    note->setFocus();
    QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->IsModified());
    EXPECT_NE(readFileBytes(fileName), before) << "the work is in the file";
}
