// The reader's password dialog.
#include "reader/inputpebform.h"
#include "support/testoutput.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the dialog that InputPassword shows, once it is up.
void answerWhenShown(const std::function<void(TInputPEBForm &)> &answer)
{
    // InputPassword blocks until its dialog closes, so the answer is queued beforehand and runs
    // from the dialog's own event loop. The callback is captured by value because this function
    // has returned by then.
    QTimer::singleShot(0, [answer] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // Hidden forms are passed over, so only the dialog now on screen gets the answer.
            if (auto *form = qobject_cast<TInputPEBForm *>(window); form && form->isVisible()) {
                answer(*form);
                return;
            }
        }
        ADD_FAILURE() << "no password dialog shown";
    });
}

} // namespace

TEST(InputPEBForm, StartsWithItsTextsAndAMaskedEdit)
{
    TInputPEBForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Enter Password"));
    EXPECT_EQ(form.Edit1->maxLength(), 100);
    EXPECT_EQ(form.OkButton->text(), QStringLiteral("&OK"));
    EXPECT_EQ(form.CancelButton->text(), QStringLiteral("&Cancel"));
    // The form is never shown, so isVisible() would be false for any child; isVisibleTo() tells
    // whether the label itself is hidden.
    EXPECT_FALSE(form.PromptLabel->isVisibleTo(&form));
    form.grab().save(testOutputPath(QStringLiteral("reader-password-dialog.png")));
}

TEST(InputPEBForm, InputPasswordGivesTheTypedTextOnOkAndNothingOnCancel)
{
    // The text goes in as the edit's first content and comes back as the result.
    QString text = QStringLiteral("start");
    answerWhenShown([](TInputPEBForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zarn eBook Reader - Password"));
        EXPECT_EQ(form.PromptLabel->text(), QStringLiteral("Enter the password:"));
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("start"));
        EXPECT_EQ(form.Edit1->echoMode(), QLineEdit::Password);
        form.Edit1->setText(QStringLiteral("typed"));
        form.OkButton->click();
    });
    // The last argument chooses masking: true here gives Password echo, false in the second call
    // gives Normal.
    EXPECT_TRUE(InputPassword(
        text, QStringLiteral("Zarn eBook Reader - Password"), QStringLiteral("Enter the password:"), true));
    EXPECT_EQ(text, QStringLiteral("typed"));

    answerWhenShown([](TInputPEBForm &form) {
        EXPECT_EQ(form.Edit1->echoMode(), QLineEdit::Normal);
        form.Edit1->setText(QStringLiteral("thrown away"));
        form.reject(); // Escape
    });
    EXPECT_FALSE(InputPassword(text, QStringLiteral("Caption"), QString(), false));
    // The edit held other text when the dialog was rejected, so the caller's string must change on
    // OK only.
    EXPECT_EQ(text, QStringLiteral("typed"));
}
