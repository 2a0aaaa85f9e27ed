// Launching links through an injected URL opener: what is opened, the questions, help links and refused programs.
#include "core/links/hyperlinklauncher.h"

#include "core/links/fileurl.h"

#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Answers the questions from a script; an empty script answers "&Cancel".
class ScriptedHyperlinkPrompts : public THyperlinkPrompts
{
public:
    // One scripted reply. The result numbers are the dialog results the launcher acts on: 6 lets
    // the launch go ahead, while 7 and 2 stop it.
    struct Answer
    {
        int result;
        bool tickDontAskAgain = false;
    };

    // The launcher passes its option by reference, so clearing it here is what stops later
    // questions. The text is stored before the script is looked at, so refused questions are
    // counted as well.
    int askRemembered(bool &askOption, const QString &text, const QString &, const QString &, const QString &) override
    {
        questions.push_back(text);
        // A question no test expected is refused, so a surplus question shows up as a missing
        // launch.
        if (answers.empty())
            return 2;
        const Answer answer = answers.front();
        answers.pop_front();
        // The option is only ever cleared here; an answer without the tick leaves it as it was.
        if (answer.tickDontAskAgain)
            askOption = false;
        return answer.result;
    }
    void showError(const QString &text) override { errors.push_back(text); }
    void showHelpTopic(const QString &topic) override { helpTopics.push_back(topic); }

    std::deque<Answer> answers;
    QStringList questions;
    QStringList errors;
    QStringList helpTopics;
};

class HyperlinkLauncher : public ::testing::Test
{
protected:
    // Writes a file into the temporary folder and returns its full path. The file is closed before
    // the permissions change, so the bytes are on disk when the launcher looks at them.
    QString makeFile(const QString &name, const QByteArray &bytes, bool executable = false)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because the fatal form can only be used in a function
        // returning void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Adds the owner's execute bit to the permissions the file already has, so it stays
        // readable.
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // The launcher below reads these flags by reference: tests set them after it has been built
    // and the change takes effect. They and the prompts must stay declared before it.
    bool askBeforeLaunching = false;
    bool askBeforeDialling = false;
    ScriptedHyperlinkPrompts prompts;
    std::vector<QUrl> opened;
    bool openerSucceeds = true;
    THyperlinkLauncher launcher { askBeforeLaunching, askBeforeDialling, prompts,
        [this](const QUrl &url) {
            opened.push_back(url);
            // Read through the fixture at each call, so a test can make the opener fail between
            // two launches.
            return openerSucceeds;
        },
        [this](const QString &program, const QStringList &arguments) {
            started.push_back(program);
            started += arguments;
            return true;
        } };
    // Declared after the launcher whose callback fills it. This works because the callback runs
    // only when a test starts a program, when the whole fixture exists.
    QStringList started;
    QTemporaryDir folder;
};

} // namespace

TEST_F(HyperlinkLauncher, AddressesGetTheSchemeTheyLackAndOpenAsOneUrl)
{
    const struct
    {
        const char *link;
        const char *url;
    } cases[] = {
        { "  www.example.com/a;b&c  ", "http://www.example.com/a;b&c" },
        { "FTP.example.com", "http://FTP.example.com" },
        { "https://example.com/a b", "https://example.com/a b" },
        { "mailto:a@b.org", "mailto:a@b.org" }, // a scheme without "//" is kept as it is
        { "MAILTO:a@b.org", "MAILTO:a@b.org" },
        { "news:comp.lang.c", "news:comp.lang.c" },
        { "someone@example.com", "mailto:someone@example.com" },
        { "first.last@example.com", "mailto:first.last@example.com" },
    };
    for (const auto &c : cases) {
        // Emptied for each case, so a size of one proves that a link with ";" or "&" was not split
        // into several URLs.
        opened.clear();
        launcher.LaunchHyperlink(QString::fromUtf8(c.link));
        ASSERT_EQ(opened.size(), 1u) << c.link;
        EXPECT_EQ(opened[0], QUrl(QString::fromUtf8(c.url), QUrl::TolerantMode)) << c.link;
    }
    EXPECT_TRUE(prompts.errors.isEmpty());
    // The last case's URL is still in the list, so a count of one means that nothing was added.
    launcher.LaunchHyperlink(QStringLiteral(" \t\r\n"));
    EXPECT_EQ(opened.size(), 1u) << "a blank link does nothing";
}

TEST_F(HyperlinkLauncher, FileUrlsAndPathsOpenTheirFileAfterTheQuestion)
{
    askBeforeLaunching = true;
    const QString path = makeFile(QStringLiteral("My Notes.txt"), "notes");
    // One "yes" for each launch. With a single answer the second question would fall back to
    // cancel and only one URL would open.
    prompts.answers = { { 6 }, { 6 } };
    launcher.LaunchHyperlink(PathToFileUrl(path));
    launcher.LaunchHyperlink(folder.path());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(folder.path()));
    ASSERT_EQ(prompts.questions.size(), 2);
    // The text is the local path, a blank line and then the fixed question, although the link was
    // given as a file URL.
    EXPECT_EQ(prompts.questions[0], path + QStringLiteral("\r\n\r\n") + HyperlinkTexts::LaunchQuestion)
        << "the question shows the path, not the file URL";
}

TEST_F(HyperlinkLauncher, TheQuestionDecidesAndItsCheckBoxStopsAsking)
{
    askBeforeLaunching = true;
    // No, cancel, then yes with the tick. The fourth run must open without asking: a fourth
    // question would meet an empty script, be cancelled and leave only one URL opened.
    prompts.answers = { { 7 }, { 2 }, { 6, true } };
    for (int run = 0; run < 4; ++run)
        launcher.LaunchHyperlink(QStringLiteral("www.example.com"));
    EXPECT_EQ(prompts.questions.size(), 3) << "not asked again after \"Don't show this again.\"";
    EXPECT_EQ(opened.size(), 2u) << "the ticked launch and the one after it";
    EXPECT_FALSE(askBeforeLaunching);
}

TEST_F(HyperlinkLauncher, HelpLinksShowTheirTopicWithoutAQuestion)
{
    // Switched on so that the missing question below is due to the kind of link, not to the
    // option.
    askBeforeLaunching = true;
    launcher.LaunchHyperlink(QStringLiteral("lumhelp://Hyperlinks.html"));
    EXPECT_EQ(prompts.helpTopics, QStringList { QStringLiteral("Hyperlinks.html") });
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(HyperlinkLauncher, ProgramsAreNeverStartedFromALink)
{
    // Four ways to be a program: a script with the execute bit, a ".sh" name without it, a desktop
    // entry and an ELF header. The ELF literal is split after "\x7f" because the hex escape would
    // otherwise take in the "E" as another digit. The length 7 is passed explicitly.
    const QString programs[] = {
        makeFile(QStringLiteral("run"), "#!/bin/sh\necho hi\n", true),
        makeFile(QStringLiteral("tool.sh"), "echo hi\n"),
        makeFile(QStringLiteral("start.desktop"), "[Desktop Entry]\nType=Application\nExec=xterm\n"),
        makeFile(QStringLiteral("blob"),
            QByteArray("\x7f"
                       "ELF\x02\x01\x01",
                7)
                + QByteArray(64, '\0'),
            true),
    };
    for (const QString &program : programs) {
        // Cleared so that the single error checked below belongs to this program.
        prompts.errors.clear();
        launcher.LaunchHyperlink(PathToFileUrl(program));
        ASSERT_EQ(prompts.errors.size(), 1) << program.toStdString();
        EXPECT_TRUE(prompts.errors[0].startsWith(program + QStringLiteral("\r\n")));
        EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("never started"))) << prompts.errors[0].toStdString();
    }
    EXPECT_TRUE(opened.empty());
    // Content and name decide here: the execute bit is set, but plain text in a ".txt" file opens
    // like any document.
    launcher.LaunchHyperlink(makeFile(QStringLiteral("notes.txt"), "plain text", true));
    EXPECT_EQ(opened.size(), 1u) << "an executable flag alone does not make a text a program";
}

TEST_F(HyperlinkLauncher, FailuresAreReportedWithTheirReason)
{
    const QString existing = makeFile(QStringLiteral("a.xyz"), "data");
    // The first two cases differ in whether the parent folder exists, which selects "file" or
    // "path" in the message. The last two reach the opener and fail there, one as a file and one
    // as a web address, with the same reason.
    const struct
    {
        QString link;
        bool openerSucceeds;
        const char *reason;
    } cases[] = {
        { folder.filePath(QStringLiteral("missing.txt")), true, "The specified file was not found." },
        { folder.filePath(QStringLiteral("no/such/folder/a.txt")), true, "The specified path was not found." },
        { QStringLiteral("C:\\Docs\\a.txt"), true, "The specified file was not found." }, // a name here
        { existing, false, "There is no application associated with the given filename extension." },
        { QStringLiteral("www.example.com"), false,
            "There is no application associated with the given filename extension." },
    };
    for (const auto &c : cases) {
        prompts.errors.clear();
        // Must be set before the launch, since the opener callback reads it while the link is
        // being opened.
        openerSucceeds = c.openerSucceeds;
        launcher.LaunchHyperlink(c.link);
        ASSERT_EQ(prompts.errors.size(), 1) << c.link.toStdString();
        // Only the end of the message is compared: a line break and then the reason.
        EXPECT_TRUE(prompts.errors[0].endsWith(QStringLiteral("\r\n") + QString::fromLatin1(c.reason)))
            << prompts.errors[0].toStdString();
    }
}

TEST_F(HyperlinkLauncher, NumbersAreDialledAsTelUrlsAfterTheirQuestion)
{
    askBeforeDialling = true;
    // The first call is cancelled and opens nothing; the second is confirmed, so the only URL
    // belongs to the second number.
    prompts.answers = { { 2 }, { 6 } };
    launcher.DialNumber(QStringLiteral("555-0100"));
    EXPECT_TRUE(opened.empty());
    launcher.DialNumber(QStringLiteral(" +1 555 0100 "));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("tel"));
    // Outer blanks are trimmed and inner ones kept: " +1 555 0100 " becomes "+1 555 0100".
    EXPECT_EQ(opened[0].path(), QStringLiteral("+1 555 0100"));
    EXPECT_EQ(prompts.questions[0], QStringLiteral("555-0100\r\n\r\n") + HyperlinkTexts::DialQuestion);
}

TEST_F(HyperlinkLauncher, ProgramsRunWithAnArgumentList)
{
    // The second argument holds a space and a semicolon and must arrive as one entry. A command
    // line split by a shell would give more than the three strings expected here.
    launcher.RunProgram(QStringLiteral("/usr/bin/regedit"), { QStringLiteral("/s"), QStringLiteral("a b; c") });
    EXPECT_EQ(
        started, (QStringList { QStringLiteral("/usr/bin/regedit"), QStringLiteral("/s"), QStringLiteral("a b; c") }));
}
