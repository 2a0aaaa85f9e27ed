// Commands of the "T&ools" menu chosen with the mouse in the editor window and answered in their own dialogs: a
// picture downloaded from a typed address (from a local HTTP server), files downloaded from the selected lines,
// a backup that may close the window, the picture at the caret saved through the real save dialog, and the
// settings saved and restored through their own boxes.
#include "core/settings/programsettings.h"
#include "dialogs/backup/backupform.h"
#include "dialogs/html/downloaddataform.h"
#include "dialogs/html/htmlpicturecache.h"
#include "dialogs/requesturlform.h"
#include "editor/note/notepage.h"
#include "editor/tools/toolsarea.h"
#include "platform/richtext/richviewedit.h"
#include "realdialogswindow.h"
#include "support/cannedhttpserver.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QStringList Tools { QStringLiteral("T&ools") };

QByteArray pngOf(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::vector<RichPicture> picturesIn(const RichDocument &document)
{
    std::vector<RichPicture> pictures;
    document.walk(RichWalkDirection::Forward, [&pictures](const RichItemPosition &position) {
        if (position.list->kind(position.index) == RichItemKind::Picture)
            pictures.push_back(position.list->object(position.index)->picture);
        return true;
    });
    return pictures;
}

// A click apart from the one before, so that the two are not taken for a double click.
void click(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void typeInto(QWidget *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

QByteArray contentsOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ToolsCommandsWindowTest : public RealDialogsWindowTest
{
protected:
    RichViewEdit &note() const { return *window->notePage()->rve(); }

    // The window active and its note focused, as after a click into the note; the caret at the end.
    void focusNoteEnd()
    {
        window->activateWindow();
        processEventsUntil([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 3000);
        note().setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(&note(), Qt::Key_End, Qt::ControlModifier);
    }

    // The next message box: its text noted and its button clicked.
    void answerBox(const QString &caption, QString *text)
    {
        whenModal<TteDynaMess>([caption, text](TteDynaMess &box) {
            *text = box.MessageLabel->text();
            for (auto *button : box.findChildren<QPushButton *>())
                if (button->text() == caption && button->isVisible()) {
                    click(button);
                    return;
                }
            ADD_FAILURE() << "no button " << caption.toStdString();
            box.reject();
        });
    }
};

TEST_F(ToolsCommandsWindowTest, InsertImageFromUrlDownloadsTheTypedAddressIntoTheNote)
{
    openRealWindow();
    CannedHttpServer server;
    const QByteArray png = pngOf(24, 16, QColor(10, 120, 40));
    server.respond("/pictures/leaf.png", CannedHttpServer::response("200 OK", png, "Content-Type: image/png\r\n"));
    server.respond("/pictures/gone.png", CannedHttpServer::response("404 Not Found", "gone"));
    const QString leaf = server.address(QStringLiteral("/pictures/leaf.png"));
    const struct
    {
        const char *what;
        QString address;
        bool inserted;
        QString proposal; // the address the dialog offers: that of the picture at the caret
    } cases[] = {
        { "a picture", leaf, true, QString() },
        { "not found, after the picture", server.address(QStringLiteral("/pictures/gone.png")), false, leaf },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        focusNoteEnd();
        const size_t before = picturesIn(note().richDocument()).size();
        QString proposed, said;
        bool downloading = false;
        whenModal<TRequestURLForm>([&, this](TRequestURLForm &form) {
            proposed = form.edAddress->text();
            typeInto(form.edAddress, testCase.address);
            whenModal<TDownloadDataForm>([&](TDownloadDataForm &) { downloading = true; });
            if (!testCase.inserted)
                answerBox(QStringLiteral("&OK"), &said);
            click(form.btnStartDownload);
        });
        chooseFromMenu(Tools, "qbaInsertImageFromURL");
        processEventsUntil([&] { return testCase.inserted || !said.isEmpty(); }, 15000);
        EXPECT_EQ(proposed, testCase.proposal);
        EXPECT_TRUE(downloading) << "the download runs in its own dialog";
        const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
        if (!testCase.inserted) {
            EXPECT_EQ(pictures.size(), before);
            EXPECT_EQ(said, QStringLiteral("No picture could be downloaded from:\n") + testCase.address);
            continue;
        }
        ASSERT_EQ(pictures.size(), before + 1);
        EXPECT_EQ(QImage::fromData(pictures.back().bytes).size(), QSize(24, 16));
        EXPECT_EQ(pictures.back().fileName, testCase.address);
    }
}

TEST_F(ToolsCommandsWindowTest, DownloadFilesFetchesEveryAddressOfTheSelectedLines)
{
    openRealWindow();
    CannedHttpServer server;
    server.respond("/files/one.txt", CannedHttpServer::response("200 OK", "first file"));
    server.respond("/files/two.txt", CannedHttpServer::response("200 OK", "second file"));
    const QStringList addresses { server.address(QStringLiteral("/files/one.txt")),
        server.address(QStringLiteral("/files/two.txt")) };

    // Nothing selected: the command says what it needs.
    focusNoteEnd();
    QString said;
    answerBox(QStringLiteral("&OK"), &said);
    chooseFromMenu(Tools, "qbaDownloadFromURLs");
    EXPECT_EQ(said, QStringLiteral("Select the web addresses to download, one on each line."));

    // Both lines typed and selected: the dialog lists both, "&Start Download" fetches them into the cache.
    focusNoteEnd();
    QTest::keyClick(&note(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&note(), addresses[0]);
    QTest::keyClick(&note(), Qt::Key_Return);
    QTest::keyClicks(&note(), addresses[1]);
    QTest::keyClick(&note(), Qt::Key_A, Qt::ControlModifier);
    int listed = 0;
    bool allDone = false;
    QString cache;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        listed = form.vstDownloads->topLevelItemCount();
        cache = form.cacheFolder();
        // Every row selected with Ctrl+A in the list; then the button focused, as with Tab, and Space pressed on it.
        form.vstDownloads->setFocus();
        QTest::keyClick(form.vstDownloads, Qt::Key_A, Qt::ControlModifier);
        form.btnStart->setFocus();
        QTest::keyClick(form.btnStart, Qt::Key_Space);
        allDone = processEventsUntil([&form] { return form.queue().allDone(); }, 15000);
        click(form.btnClose);
    });
    chooseFromMenu(Tools, "qbaDownloadFromURLs");
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(allDone);
    ASSERT_FALSE(cache.isEmpty());
    EXPECT_EQ(contentsOf(QDir(cache).filePath(THtmlPictureCache::DownloadFileName(addresses[0]))), "first file");
    EXPECT_EQ(contentsOf(QDir(cache).filePath(THtmlPictureCache::DownloadFileName(addresses[1]))), "second file");
}

TEST_F(ToolsCommandsWindowTest, BackupWritesTheArchiveAndClosesTheWindowOnlyWhenAskedTo)
{
    const QString source = path(QStringLiteral("to keep"));
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/inner")));
    QFile(source + QStringLiteral("/inner/a.txt")).open(QIODevice::WriteOnly);
    const QString destination = path(QStringLiteral("archives"));
    ASSERT_TRUE(QDir().mkpath(destination));
    openRealWindow();
    const struct
    {
        const char *what;
        bool changedNote; // the open document has unsaved changes: the user is told they are not backed up
        bool exitAfter;
    } cases[] = {
        { "changes not saved, the window stays", true, false },
        { "exit after the backup", false, true },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        if (testCase.changedNote) {
            focusNoteEnd();
            QTest::keyClicks(&note(), QStringLiteral(" more"));
        } else {
            focusNoteEnd();
            QTest::keyClick(&note(), Qt::Key_S, Qt::ControlModifier);
            ASSERT_FALSE(window->IsModified());
        }
        QString told, archive, outcome;
        const auto backUp = [&](TBackupForm &form) {
            typeInto(form.RzComboBox1->lineEdit(), source);
            typeInto(form.RzComboBox2->lineEdit(), destination);
            click(form.zarnRadioButton2);
            if (form.zarnCheckBox2->isChecked() != testCase.exitAfter)
                click(form.zarnCheckBox2);
            archive = form.zarnEdit1->text();
            click(form.B_Connect);
            processEventsUntil([&form] { return !form.isVisible() || !form.isBusy(); }, 20000);
            outcome = form.RzPanel1->text();
            if (form.isVisible())
                click(form.MMButton1);
        };
        if (testCase.changedNote)
            answerBox(QStringLiteral("&OK"), &told);
        whenModal<TBackupForm>(backUp, 8000);
        chooseFromMenu(Tools, "actBackupFiles");
        processEventsUntil([&] { return !outcome.isEmpty(); }, 20000);
        EXPECT_EQ(told.isEmpty(), !testCase.changedNote) << told.toStdString();
        if (testCase.changedNote)
            EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path(QStringLiteral("tools.qbx"))))) << told.toStdString();
        EXPECT_EQ(outcome, QStringLiteral("Backup completed successfully"));
        EXPECT_TRUE(archive.endsWith(QStringLiteral(".zip"))) << archive.toStdString();
        EXPECT_TRUE(QFile::exists(QDir(destination).filePath(archive))) << archive.toStdString();
        processEventsUntil([this] { return !window->isVisible(); }, testCase.exitAfter ? 3000 : 100);
        EXPECT_EQ(window->isVisible(), !testCase.exitAfter);
    }
}

TEST_F(ToolsCommandsWindowTest, SaveSelectedImageAsWritesThePictureAtTheCaretUnderTheTypedName)
{
    openRealWindow();
    focusNoteEnd();
    window->updateActions();
    EXPECT_FALSE(action("actSaveSelectedImageAs").isVisible()) << "no picture at the caret, no entry";
    QImage copied(30, 20, QImage::Format_RGB32);
    copied.fill(QColor(220, 180, 20));
    QApplication::clipboard()->setImage(copied);
    QTest::keyClick(&note(), Qt::Key_V, Qt::ControlModifier);
    const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
    ASSERT_EQ(pictures.size(), 1u);
    QTest::keyClick(&note(), Qt::Key_Left);
    window->updateActions();
    if (!action("actSaveSelectedImageAs").isVisible()) {
        QTest::keyClick(&note(), Qt::Key_Right);
        window->updateActions();
    }
    ASSERT_TRUE(action("actSaveSelectedImageAs").isVisible());

    QString title, proposed;
    const QString typed = path(QStringLiteral("saved picture"));
    whenModal<QFileDialog>([&](QFileDialog &dialog) {
        title = dialog.windowTitle();
        if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            proposed = name->text();
        WindowDriving::typeFileNameAndAccept(dialog, typed);
    });
    chooseFromMenu(Tools, "actSaveSelectedImageAs");
    EXPECT_EQ(title, QStringLiteral("Zarn Quillbox Pro - Save Image"));
    const QString extension = QFileInfo(proposed).suffix();
    EXPECT_EQ(QFileInfo(proposed).completeBaseName(), QStringLiteral("Image"));
    ASSERT_FALSE(extension.isEmpty());
    const QByteArray written = contentsOf(typed + QLatin1Char('.') + extension);
    EXPECT_EQ(written, pictures[0].bytes);
    EXPECT_EQ(QImage::fromData(written).size(), copied.size());
}

TEST_F(ToolsCommandsWindowTest, SavedSettingsComeBackOnlyWhenTheRestoreIsConfirmed)
{
    openRealWindow();
    TProgramSettings &programSettings = controller->settings();
    programSettings.ShowMacroPlayConfirm = true;
    // Both commands are hidden in the menu, as they always were: their handlers are called.
    QString said;
    answerBox(QStringLiteral("&OK"), &said);
    window->toolsArea().saveSettingsExecute();
    ASSERT_TRUE(said.startsWith(QStringLiteral("The settings were saved to:\n"))) << said.toStdString();
    const QString savedTo = said.section(QLatin1Char('\n'), 1);
    EXPECT_TRUE(QFile::exists(savedTo)) << savedTo.toStdString();

    programSettings.ShowMacroPlayConfirm = false;
    QString asked;
    answerBox(QStringLiteral("&Cancel"), &asked);
    window->toolsArea().restoreSettingsExecute();
    EXPECT_TRUE(asked.contains(savedTo)) << asked.toStdString();
    EXPECT_FALSE(programSettings.ShowMacroPlayConfirm) << "cancelled: nothing restored";

    said.clear();
    whenModal<TteDynaMess>([&, this](TteDynaMess &question) {
        click(WindowDriving::buttonCaptioned(question, QStringLiteral("&Restore Settings")));
        answerBox(QStringLiteral("&OK"), &said);
    });
    window->toolsArea().restoreSettingsExecute();
    processEventsUntil([&said] { return !said.isEmpty(); }, 5000);
    EXPECT_EQ(said, QStringLiteral("The settings were restored."));
    EXPECT_TRUE(controller->settings().ShowMacroPlayConfirm);
}

} // namespace
