// The editor window's on-screen prompts: the program's message box with the kind's caption, and its answers.
#include "editor/window/windowprompts.h"
#include "core/prompts/qtfilefilters.h"
#include "ui/messageboxanswer.h"

// Puts questions through the window's prompts and compares the answer and caption of each box,
// then checks how a string of labels and patterns split by bars becomes a list of Qt filters. A
// question returns only once it has an answer, so the button to press is arranged before the
// question is asked. Both tests run over a table, and the trace names the row that failed.
TEST(WindowPrompts, QuestionsAreTheProgramsMessageBoxesAndClosingOneIsItsLastAnswer)
{
    const QStringList three { QStringLiteral("&Save"), QStringLiteral("Do &Not Save"), QStringLiteral("&Cancel") };
    const QStringList two { QStringLiteral("&Save as Version 3.6"), QStringLiteral("Do &Not Save") };
    const struct
    {
        const char *what;
        TMessageKind kind;
        QStringList captions;
        // Index into the captions, or -1 to close the box without a button. Closing gives the
        // answer of the last caption: mrCancel with three captions, mrNo with two.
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
        answerNextBox(c.button, nullptr, false, &caption);
        const ModalResult answer = c.captions.size() == 3
            ? prompts.askThreeChoices(c.kind, QStringLiteral("Question?"), c.captions, {})
            : prompts.askTwoChoices(c.kind, QStringLiteral("Question?"), c.captions, {});
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
    }
}

TEST(QtFileFilters, ListEachPatternOnceSeparatedByBlanks)
{
    // Labels and patterns alternate between the bars. A pattern already in the label's brackets
    // gives way to the real ones, so "HTML files (*.html)|*.htm;*.html" lists "(*.htm *.html)".
    // Labels sharing a pattern stay separate entries, and a closing bar adds none.
    const struct
    {
        const char *filter;
        QStringList listed;
    } cases[] = {
        { "Quillbox Data files (*.qbx)|*.qbx", { QStringLiteral("Quillbox Data files (*.qbx)") } },
        { "QuillboxPro v4 files|*.qbx|Quillbox v3.6 files|*.qbx",
            { QStringLiteral("QuillboxPro v4 files (*.qbx)"), QStringLiteral("Quillbox v3.6 files (*.qbx)") } },
        { "HTML files (*.html)|*.htm;*.html", { QStringLiteral("HTML files (*.htm *.html)") } },
        { "HTML Plain (*.htm;*.html)|*.htm;*.html|Text (*.txt)|*.txt|",
            { QStringLiteral("HTML Plain (*.htm *.html)"), QStringLiteral("Text (*.txt)") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(QtFileFilters(QString::fromLatin1(c.filter)), c.listed);
    }
}
