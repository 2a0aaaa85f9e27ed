// The editor window's on-screen prompts: the program's message box with the kind's caption, and its answers.
#include "editor/windowprompts.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Presses the button at index (0 first, 1 second, 2 third; -1 closes the box by its frame) of the next box and
// notes its caption.
void answerNextBox(int button, QString *caption)
{
    // Queued before the box exists and run by the box's own modal loop, so it must be armed before
    // the question is asked, and the caption must outlive that call.
    QTimer::singleShot(0, [button, caption] {
        auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *caption = box->windowTitle();
        // The array sets the meaning of the index: 0 is Button2, 1 is MMButton1 and 2 is Button3.
        TzarnButton *buttons[] = { box->Button2, box->MMButton1, box->Button3 };
        if (button < 0)
            box->reject();
        else
            buttons[button]->click();
    });
}

} // namespace

// Runs each case through a real box and compares both the returned answer and the window caption.
// Closing by the frame gives the answer of the last caption: mrCancel with three choices, mrNo
// with two.
TEST(WindowPrompts, QuestionsAreTheProgramsMessageBoxesAndClosingOneIsItsLastAnswer)
{
    const QStringList three { QStringLiteral("&Save"), QStringLiteral("Do &Not Save"), QStringLiteral("&Cancel") };
    const QStringList two { QStringLiteral("&Save as Version 3.6"), QStringLiteral("Do &Not Save") };
    const struct
    {
        const char *what;
        TMessageKind kind;
        QStringList captions;
        int button;
        ModalResult answer;
        const char *caption;
    } cases[] = {
        { "three: first", TMessageKind::Confirmation, three, 0, mrYes, "Quillbox Pro - Confirmation" },
        { "three: second", TMessageKind::Confirmation, three, 1, mrNo, "Quillbox Pro - Confirmation" },
        { "three: closed", TMessageKind::Confirmation, three, -1, mrCancel, "Quillbox Pro - Confirmation" },
        { "two: first", TMessageKind::Warning, two, 0, mrYes, "Quillbox Pro - Warning" },
        { "two: closed", TMessageKind::Warning, two, -1, mrNo, "Quillbox Pro - Warning" },
    };
    QWidget window;
    TWindowPrompts prompts(&window);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString caption;
        // Has to come before the ask call below, which returns only once the box is answered.
        answerNextBox(c.button, &caption);
        // The number of captions picks the call, so a case with any count other than three goes to
        // askTwoChoices.
        const ModalResult answer = c.captions.size() == 3
            ? prompts.askThreeChoices(c.kind, QStringLiteral("Question?"), c.captions, {})
            : prompts.askTwoChoices(c.kind, QStringLiteral("Question?"), c.captions, {});
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
    }
}
