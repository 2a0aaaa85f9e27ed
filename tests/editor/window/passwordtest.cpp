// File and item passwords in the window: setting them, the question on opening, and the unlock panel.
#include "editor/window/filearea.h"
#include "editor/pages/itemheader.h"
#include "editor/window/passwordcommands.h"
#include "editor/window/passwordpanel.h"
#include "editortesthelpers.h"
#include "ui/zarnedit.h"

#include <QPushButton>
#include <QTest>
#include <deque>

namespace {

// Drives file and item passwords through an editor window: a test queues its answers in prompts,
// runs a command or clicks a row, then checks the recorded captions and messages and the state of
// the window. SetUp only writes the data file, so a test opens its own window, and answers must be
// queued before the command that asks for them. Items are locked through protect; the lock is met
// after saveAndReopen or, with AskPassOnlyOnce off, on a later visit, and unlock then types into
// the panel.
class PasswordTest : public EditorWindowTest
{
protected:
    QString file;

    void SetUp() override { file = writeDataFile(QStringLiteral("secret.qbx"), EditorFixture::everyKind()); }

    // A failed save ends only this helper, because ASSERT_TRUE returns from the function it stands
    // in; the calling test runs on.
    void saveAndReopen()
    {
        ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
        // The old window is destroyed first, so the items seen afterwards have been read back from
        // disk.
        window.reset();
        openWindow(file);
    }

    // The password typed into the unlock panel's box over what it held, then Return or a click on its OK button.
    void unlock(const QString &typed, bool byReturn) const
    {
        TPasswordPanel &panel = *window->PanelPasswd();
        QTest::mouseClick(panel.eItemPasswd, Qt::LeftButton, {}, QPoint(4, 4));
        // Select all and Delete empty the box, so a second try cannot be appended to the first, as
        // in "KEYkey".
        QTest::keyClick(panel.eItemPasswd, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(panel.eItemPasswd, Qt::Key_Delete);
        QTest::keyClicks(panel.eItemPasswd, typed);
        if (byReturn)
            QTest::keyClick(panel.eItemPasswd, Qt::Key_Return);
        else
            QTest::mouseClick(panel.SpTBXButton5, Qt::LeftButton);
    }

    // Leaves the named item focused, since the command works on the focused item; a test must move
    // away and back to see the lock.
    void protect(const char *name, const QString &password)
    {
        focus(QString::fromLatin1(name));
        prompts.newPasswords.push_back(password);
        window->fileArea().qbaSetDocumentPasswordExecute();
    }
};

TEST_F(PasswordTest, FilePasswordIsAskedForWhenTheFileOpens)
{
    openWindow(file);
    prompts.newPasswords = { QStringLiteral("s\u00e9same") };
    window->passwords().qbaSetFilePasswordExecute();
    EXPECT_EQ(prompts.changeCaptions.back(), QStringLiteral("Quillbox Pro - Assign or Change File Password"));
    EXPECT_EQ(prompts.messages.back(), QStringLiteral("New password was set successfully."));
    EXPECT_TRUE(window->IsModified());
    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    window.reset();

    // A wrong password is told and asked for again, until the right one or Cancel.
    const struct
    {
        // Answers in the order they are given; nullopt stands for Cancel.
        std::deque<std::optional<QString>> typed;
        bool opens;
        // One message for each wrong answer: the last case has three answers, two of them wrong,
        // so 2.
        size_t messages;
    } cases[] = {
        { { QStringLiteral("Sesame"), std::nullopt }, false, 1 },
        { { std::nullopt }, false, 0 },
        { { QStringLiteral("s\u00e9same") }, true, 0 },
        { { QStringLiteral("Sesame"), QStringLiteral("sesame"), QStringLiteral("s\u00e9same") }, true, 2 },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.typed.front().value_or(QStringLiteral("(cancelled)")).toStdString());
        showWindow();
        // Cleared for each case, so that the counts below belong to this case alone.
        prompts.messages.clear();
        prompts.passwordCaptions.clear();
        prompts.passwords = entry.typed;
        EXPECT_EQ(window->OpenFile(file), entry.opens);
        // One question for each queued answer: three answers must give three equal captions.
        EXPECT_EQ(prompts.passwordCaptions,
            std::vector<QString>(entry.typed.size(), QStringLiteral("Zarn Quillbox Pro - File Password")));
        EXPECT_EQ(prompts.messages.size(), entry.messages);
        if (entry.messages)
            EXPECT_EQ(prompts.messages.back(), QStringLiteral("The password you entered was incorrect."));
    }
    // The password in force is offered as the current one; an empty new password removes the protection.
    prompts.newPasswords = { QString() };
    // Relies on the last case having opened the file, as the window left by the loop must hold the
    // protected document.
    window->passwords().qbaSetFilePasswordExecute();
    EXPECT_EQ(prompts.changeCurrentPasswords.back(), QStringLiteral("s\u00e9same"));
    EXPECT_TRUE(document().FilePassword.isEmpty());
}

TEST_F(PasswordTest, PasswordsNeedADataFileAndFitTheirRoom)
{
    showWindow();
    window->lifecycle().qbaNewExecute();
    // Only the name changes here, no file is written; the two extensions alone separate refusal
    // from acceptance.
    window->setOpenFilename(QStringLiteral("untitled.qbp"));
    window->passwords().qbaSetFilePasswordExecute();
    EXPECT_EQ(prompts.messages.back(), QStringLiteral("Passwords can only be set for QBX data files."));
    window->fileArea().qbaSetDocumentPasswordExecute();
    EXPECT_EQ(prompts.messages.back(), QStringLiteral("Passwords can only be set for documents in QBX data files."));

    window->setOpenFilename(QStringLiteral("untitled.qbx"));
    // One character over the limit of 64; the item must then keep its empty password.
    prompts.newPasswords = { QString(65, QLatin1Char('x')) };
    window->fileArea().qbaSetDocumentPasswordExecute();
    EXPECT_EQ(prompts.messages.back(), QStringLiteral("The password can be at most 64 characters long."));
    EXPECT_TRUE(window->focusedNode()->item.Password.isEmpty());
}

TEST_F(PasswordTest, ProtectedItemShowsTheUnlockPanelUntilTheRightPasswordIsGiven)
{
    openWindow(file);
    protect("Alpha", QStringLiteral("key"));
    EXPECT_EQ(prompts.changeCaptions.back(), QStringLiteral("Quillbox Pro - Assign or Change Outline Item Password"));
    // The password just set is remembered: the item stays open in this window.
    focus(QStringLiteral("Beta"));
    focus(QStringLiteral("Alpha"));
    EXPECT_FALSE(window->unlockPanelShown());
    typeIntoNote(QStringLiteral(" secret"));
    saveAndReopen();

    // Reading the file forgets the remembered password.
    window->activateWindow();
    clickItemRow(QStringLiteral("Alpha"));
    EXPECT_TRUE(window->unlockPanelShown());
    EXPECT_TRUE(window->PanelPasswd()->eItemPasswd->text().isEmpty());
    // Differs from the password only in case, so the comparison must be case-sensitive.
    unlock(QStringLiteral("KEY"), true);
    EXPECT_EQ(prompts.messages.back(), QStringLiteral("The password you entered was incorrect."));
    EXPECT_TRUE(window->unlockPanelShown());
    unlock(QStringLiteral("key"), false);
    EXPECT_FALSE(window->unlockPanelShown());
    EXPECT_EQ(noteText(), QStringLiteral("Hello secret"));
}

TEST_F(PasswordTest, LockedItemIsNotStoredWhenLeft)
{
    openWindow(file);
    protect("Alpha", QStringLiteral("key"));
    saveAndReopen();
    // A copy, not a reference, so that it keeps the state from before the visit.
    const TOutlineItem before = node(QStringLiteral("Alpha"))->item;
    clickItemRow(QStringLiteral("Alpha"));
    ASSERT_TRUE(window->unlockPanelShown());
    QTest::keyClicks(window->PanelDocHeader()->edAuthor, QStringLiteral("not stored"));
    // Leaving the row is the moment at which the typed author could reach the item.
    clickItemRow(QStringLiteral("Beta"));
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item, before);
}

TEST_F(PasswordTest, WithoutAskingOnlyOnceEveryVisitLocksAgain)
{
    settings.AskPassOnlyOnce = false;
    openWindow(file);
    protect("Alpha", QStringLiteral("key"));
    // Beta comes first because protect leaves Alpha focused; the two rounds cover Return and the
    // OK button.
    for (const bool byReturn : { true, false }) {
        clickItemRow(QStringLiteral("Beta"));
        clickItemRow(QStringLiteral("Alpha"));
        EXPECT_TRUE(window->unlockPanelShown());
        unlock(QStringLiteral("key"), byReturn);
        EXPECT_FALSE(window->unlockPanelShown());
    }
}

TEST_F(PasswordTest, AnEmptyNewPasswordRemovesTheItemsProtection)
{
    settings.AskPassOnlyOnce = false;
    openWindow(file);
    protect("Alpha", QStringLiteral("key"));
    focus(QStringLiteral("Beta"));
    focus(QStringLiteral("Alpha"));
    // Hands the password straight to the button's handler, without typing into the panel.
    window->SpTBXButton5Click(QStringLiteral("key"));
    prompts.newPasswords = { QString() };
    window->fileArea().qbaSetDocumentPasswordExecute();
    EXPECT_EQ(prompts.changeCurrentPasswords.back(), QStringLiteral("key"));
    focus(QStringLiteral("Beta"));
    focus(QStringLiteral("Alpha"));
    // With AskPassOnlyOnce off a remaining password would lock the item on this visit, so a hidden
    // panel proves the removal.
    EXPECT_FALSE(window->unlockPanelShown());
}

} // namespace
