// Opening a file from the files explorer: editor files in this or a new window, other files on the desktop, each
// after its question while the program asks.
#include "editor/files/explorerfileopening.h"
#include "editor/files/filesprompts.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Stands in for the dialogs: it hands out the prepared answers from front to back and records the
// text and button captions of each question, so a test can check both what was asked and what
// followed from the answer.
class FakeFilesPrompts : public TFilesPrompts
{
public:
    std::deque<ModalResult> answers;
    QStringList questions;
    std::vector<QStringList> buttons;
    bool tickDontShow = false;

    ModalResult askRemembered(bool &askOption, const QString &text, const QStringList &captions) override
    {
        questions.append(text);
        buttons.push_back(captions);
        // The option arrives by reference, so clearing it here acts like ticking the "don't show
        // again" box while the question is still open.
        if (tickDontShow)
            askOption = false;
        // Calling front() on an empty deque is undefined, so a question without a prepared answer
        // is recorded as a failure and answered with Cancel, which lets the test run on.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question";
            return mrCancel;
        }
        const ModalResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> chooseFolder(const QString &, const QString &) override { return std::nullopt; }
};

class ExplorerFileOpening : public ::testing::Test
{
protected:
    FakeFilesPrompts prompts;
    bool askWhere = true;
    bool newWindow = true;
    QStringList calls;
    QString desktopFailure;

    // Builds a new object for each call, so anything that lasts from one opening to the next has
    // to live in the fixture. The context works on the fixture's askWhere and newWindow
    // themselves, and the callbacks capture this, so the result must not outlive the fixture. Each
    // callback adds a prefixed entry to calls, which keeps targets and order visible.
    TExplorerFileOpening opening()
    {
        return TExplorerFileOpening(TExplorerOpeningContext {
            prompts,
            askWhere,
            newWindow,
            [this](const QString &file) { calls.append(QStringLiteral("this:") + file); },
            [this](const QString &file) { calls.append(QStringLiteral("new:") + file); },
            [this](const QString &file) {
                calls.append(QStringLiteral("desktop:") + file);
                // An empty text means that the desktop opened the file; other text is the reason
                // it could not, and is then reported through the error callback.
                return desktopFailure;
            },
            [this](const QString &text) { calls.append(QStringLiteral("error:") + text); },
        });
    }
};

struct OpeningCase
{
    const char *file;
    bool ask;
    bool newWindow;
    ModalResult answer; // mrNone: no question expected
    const char *call; // nullptr: nothing happens
};

// While the program asks, the answer decides and the kept choice does not: the first row has
// newWindow set, yet Yes opens the file in this window. Without asking, newWindow decides for
// editor files, while other files go straight to the desktop. The extension is matched without
// regard to case, and only its last part counts, so archive.qbx.zip is not an editor file.
TEST_F(ExplorerFileOpening, GoesWhereTheAnswerOrTheKeptChoiceSays)
{
    const OpeningCase cases[] = {
        { "/f/notes.qbx", true, true, mrYes, "this:/f/notes.qbx" },
        { "/f/NOTES.QBX", true, false, mrNo, "new:/f/NOTES.QBX" },
        { "/f/note.Qbp", true, true, mrCancel, nullptr },
        { "/f/text.rtf", false, true, mrNone, "new:/f/text.rtf" },
        { "/f/note.rvf", false, false, mrNone, "this:/f/note.rvf" },
        { "/f/photo.png", true, true, mrYes, "desktop:/f/photo.png" },
        { "/f/photo.png", true, true, mrNo, nullptr },
        { "/f/photo.png", true, true, mrCancel, nullptr },
        { "/f/photo.png", false, false, mrNone, "desktop:/f/photo.png" },
        { "/f/archive.qbx.zip", false, false, mrNone, "desktop:/f/archive.qbx.zip" },
    };
    for (const OpeningCase &c : cases) {
        askWhere = c.ask;
        // Both options are set again for each row, because an opening can write the answer back
        // into them.
        newWindow = c.newWindow;
        calls.clear();
        prompts.questions.clear();
        // Rows without a question add no answer, so a question asked by mistake finds the queue
        // empty and fails in the fake.
        if (c.answer != mrNone)
            prompts.answers = { c.answer };
        opening().open(QString::fromLatin1(c.file));
        EXPECT_EQ(prompts.questions.size(), c.answer == mrNone ? 0 : 1) << c.file;
        // The whole list is compared, so an extra call fails the row just as a missing one does.
        EXPECT_EQ(calls, c.call ? QStringList { QString::fromLatin1(c.call) } : QStringList()) << c.file;
    }
}

TEST_F(ExplorerFileOpening, AsksWithTheFileNameAndTheButtonsOfEachKind)
{
    prompts.answers = { mrCancel, mrCancel };
    opening().open(QStringLiteral("/f/notes.qbx"));
    opening().open(QStringLiteral("/f/photo.png"));
    EXPECT_EQ(prompts.questions[0],
        QStringLiteral("/f/notes.qbx\r\n\r\nWould you like to open the file in this Quillbox window?"));
    EXPECT_EQ(prompts.buttons[0],
        QStringList({ QStringLiteral("&This Window"), QStringLiteral("&New Window"), QStringLiteral("&Cancel") }));
    EXPECT_EQ(prompts.questions[1],
        QStringLiteral("/f/photo.png\r\n\r\nWould you like to open this file with it's associated application?"));
    EXPECT_EQ(prompts.buttons[1],
        QStringList({ QStringLiteral("&Open"), QStringLiteral("Do &Not Open"), QStringLiteral("&Cancel") }));
}

TEST_F(ExplorerFileOpening, AnAnswerGivenWithDontShowAgainIsUsedFromThenOn)
{
    // newWindow starts as true, so the Yes for a.qbx has to turn it to false. Only one answer is
    // queued: if b.qbx asked again, the fake would report an unexpected question.
    prompts.tickDontShow = true;
    prompts.answers = { mrYes };
    opening().open(QStringLiteral("/f/a.qbx"));
    EXPECT_FALSE(askWhere);
    EXPECT_FALSE(newWindow);
    opening().open(QStringLiteral("/f/b.qbx"));
    EXPECT_EQ(calls, QStringList({ QStringLiteral("this:/f/a.qbx"), QStringLiteral("this:/f/b.qbx") }));
}

TEST_F(ExplorerFileOpening, ADesktopThatCannotOpenTheFileIsReported)
{
    askWhere = false;
    desktopFailure = QStringLiteral("There is no application associated with the given filename extension.");
    opening().open(QStringLiteral("/f/data.xyz"));
    // The attempt itself is calls[0] and the report follows as calls[1]; the assertion stops the
    // test before a missing entry is indexed.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1], QStringLiteral("error:/f/data.xyz\r\n\r\n") + desktopFailure);
}

} // namespace
