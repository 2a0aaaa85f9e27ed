// The "Enter Text" dialog: the opener's text in the memo, the memo's text back on OK, Cancel and Escape.
#include "dialogs/memotextform.h"
#include "support/testoutput.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnmemo.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

// The dialog is run modally with exec(), which blocks until it closes. Each test therefore queues
// a zero-length timer beforehand, and its callback acts as the user once the dialog's event loop
// runs. The result of exec() tells how the dialog was closed, and text() is read after that.
TEST(MemoTextForm, ShowsTheTextAndGivesBackTheEditedTextOnOK)
{
    TMemoTextForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Enter Text"));
    EXPECT_EQ(form.lblObjectText->text(), QStringLiteral("Object Text"));
    EXPECT_TRUE(form.btnOK->isDefault());
    form.setText(QStringLiteral("first line\nsecond line"));
    EXPECT_EQ(form.ObjectText->toPlainText(), QStringLiteral("first line\nsecond line"));
    form.show();
    form.grab().save(testOutputPath("enter-text.png"));

    // With the form as context, the callback is dropped if the form goes first. appendPlainText
    // starts a new paragraph, which is why the expected text has a line break before "third".
    QTimer::singleShot(0, &form, [&] {
        form.ObjectText->appendPlainText(QStringLiteral("third"));
        form.btnOK->click();
    });
    EXPECT_EQ(form.exec(), mrOk);
    EXPECT_EQ(form.text(), QStringLiteral("first line\nsecond line\nthird"));
}

TEST(MemoTextForm, CancelAndEscapeCloseWithCancel)
{
    for (const bool escape : { false, true }) {
        TMemoTextForm form;
        QTimer::singleShot(0, &form, [&] {
            if (escape) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // Sent straight to the form, so the test does not depend on which control has the
                // focus.
                QCoreApplication::sendEvent(&form, &key);
            } else {
                form.btnCancel->click();
            }
        });
        EXPECT_EQ(form.exec(), mrCancel) << (escape ? "Escape" : "Cancel");
    }
}
