// The small prompts: the password prompt and the folder chooser, answered as a user would.
#include "core/prompts/folderprompt.h"
#include "core/prompts/passwdform.h"
#include "support/testoutput.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Queues an answer for the next modal window of type Form. Call it before the prompt, which
// blocks: the timer fires inside the prompt's event loop. The answer is copied into the callback,
// but whatever it captures by reference must live until the prompt returns.
template <typename Form> void answerNext(const std::function<void(Form &)> &answer)
{
    QTimer::singleShot(0, [answer] {
        auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        answer(*form);
    });
}

} // namespace

TEST(PasswordPrompt, OkGivesTheTypedPasswordAndCancelNone)
{
    QString shownName;
    QString shownCaption;
    answerNext<TPasswdForm>([&](TPasswdForm &form) {
        shownName = form.lblFileName->text();
        shownCaption = form.windowTitle();
        EXPECT_EQ(form.ePassword->echoMode(), QLineEdit::Password);
        form.ePassword->setText(QStringLiteral("s3cret"));
        form.grab().save(testOutputPath(QStringLiteral("passwdform.png")));
        // Everything of interest is read before this click, since it ends the prompt.
        form.btnOK->click();
    });
    QString password;
    EXPECT_TRUE(AskPassword(QStringLiteral("Enter Password"), QStringLiteral("/notes/locked.qbx"), password));
    EXPECT_EQ(password, QStringLiteral("s3cret"));
    EXPECT_EQ(shownName, QStringLiteral("/notes/locked.qbx"));
    EXPECT_EQ(shownCaption, QStringLiteral("Enter Password"));

    answerNext<TPasswdForm>([](TPasswdForm &form) {
        form.ePassword->setText(QStringLiteral("typed"));
        form.btnCancel->click();
    });
    // A known starting value shows that Cancel leaves the caller's string alone, although "typed"
    // had been entered.
    password = QStringLiteral("kept");
    EXPECT_FALSE(AskPassword(QStringLiteral("Enter Password"), QStringLiteral("a.qbx"), password));
    EXPECT_EQ(password, QStringLiteral("kept"));
}

TEST(FolderPrompt, OkGivesTheChosenFolderAndCancelKeepsTheOldOne)
{
    QTemporaryDir root;
    const QString chosen = root.filePath(QStringLiteral("Chosen"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    QString startedIn;
    QString caption;
    answerNext<QFileDialog>([&](QFileDialog &chooser) {
        startedIn = chooser.directory().absolutePath();
        caption = chooser.windowTitle();
        // The folder must be selected before the dialog is accepted, because accepting reads the
        // current selection.
        chooser.selectFile(chosen);
        // QFileDialog makes accept protected, while it is public in QDialog. The call is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog &>(chooser).accept();
    });
    // Serves both ways: the chooser starts in this folder, and OK replaces it with the chosen one.
    QString folder = root.path();
    EXPECT_TRUE(SelectDiskFolder(QStringLiteral("Select a folder:"), QStringLiteral("Backup Folder"), folder));
    // Both sides go through QDir so that a difference in spelling, such as a trailing slash,
    // doesn't count.
    EXPECT_EQ(QDir(folder).absolutePath(), QDir(chosen).absolutePath());
    EXPECT_EQ(startedIn, QDir(root.path()).absolutePath());
    EXPECT_EQ(caption, QStringLiteral("Backup Folder"));

    answerNext<QFileDialog>([](QFileDialog &chooser) { chooser.reject(); });
    // Set back to the root because the accepted call above changed it.
    folder = root.path();
    EXPECT_FALSE(SelectDiskFolder(QString(), QStringLiteral("Select Folder"), folder));
    EXPECT_EQ(folder, root.path());
}
