// The password-change dialog: OK closes it only with equal new passwords and the right existing password.
#include "dialogs/passwdchangeform.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each case fills the three edits, presses OK inside a running exec() and looks at how the dialog
// ended. The form's showError and showHelp are replaced by functions that record what they are
// given, so no message box waits for a click and the wording can be compared. On success
// NewPassword() gives the accepted text; on an error the dialog stays open with its input.
TEST(PasswdChangeForm, OkChecksTheNewPasswordsThenTheExistingOne)
{
    // In the case with both "wrong" and "abX" two things are amiss, and the message about the new
    // passwords wins, which fixes the order of the checks. "Old" against "old" shows that capitals
    // count. An empty new password is accepted, and where there is no existing password, typing
    // one is an error.
    const struct
    {
        const char *existing, *typedExisting, *newPassword, *again;
        const char *error; // nullptr: the dialog closes with OK
    } cases[] = {
        { "", "", "", "", nullptr },
        { "", "", "abc", "abc", nullptr },
        { "old", "old", "", "", nullptr },
        { "old", "old", "abc", "abd", "Both of the NEW passwords must be the same." },
        { "old", "Old", "abc", "abc", "You must enter the EXISTING password in order to change it to a new one." },
        { "old", "wrong", "abc", "abX", "Both of the NEW passwords must be the same." },
        { "", "typed", "abc", "abc", "You must enter the EXISTING password in order to change it to a new one." },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(std::string(entry.typedExisting) + "/" + entry.newPassword + "/" + entry.again);
        TPasswdChangeForm form;
        std::vector<QString> errors;
        form.showError = [&](const QString &message) { errors.push_back(message); };
        form.ExistingPassword = QString::fromLatin1(entry.existing);
        form.eExisting->setText(QString::fromLatin1(entry.typedExisting));
        form.eNew->setText(QString::fromLatin1(entry.newPassword));
        form.eNewAgain->setText(QString::fromLatin1(entry.again));
        QTimer::singleShot(0, &form, [&] {
            form.btnOK->click();
            // After a refused OK the dialog is still open and exec() would never return, so Cancel
            // ends it. That is why the error cases expect mrCancel.
            if (form.isVisible())
                form.btnCancel->click();
        });
        const int result = form.exec();
        if (entry.error) {
            EXPECT_EQ(result, mrCancel);
            // Just one message may be shown, even where both checks would fail.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors.front(), QString::fromLatin1(entry.error));
            EXPECT_EQ(form.eNew->text(), QString::fromLatin1(entry.newPassword)); // the input is kept
        } else {
            EXPECT_EQ(result, mrOk);
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(form.NewPassword(), QString::fromLatin1(entry.newPassword));
        }
    }
}

TEST(PasswdChangeForm, HelpOpensThePasswordProtectionPage)
{
    TPasswdChangeForm form;
    QStringList topics;
    form.showHelp = [&topics](const QString &topic) { topics << topic; };
    form.show();
    const QPoint middle = form.btnHelp->rect().center();
    // A full click is sent as a press and a release at the button's middle. The release lists no
    // held buttons, since the left one has just been let go.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(middle), form.btnHelp->mapToGlobal(QPointF(middle)),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(middle), form.btnHelp->mapToGlobal(QPointF(middle)),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.btnHelp, &press);
    QCoreApplication::sendEvent(form.btnHelp, &release);
    // Comparing the whole list also proves that one click asks for help once.
    EXPECT_EQ(topics, QStringList { QStringLiteral("Password Protection.html") });
}

TEST(PasswdChangeForm, EditsHideWhatIsTyped)
{
    TPasswdChangeForm form;
    for (const TzarnEdit *edit : { form.eExisting, form.eNew, form.eNewAgain })
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
}

} // namespace
