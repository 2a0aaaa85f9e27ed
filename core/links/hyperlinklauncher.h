// THyperlinkLauncher: opens the links that leave the document (web, e-mail, files, help pages), starts programs
// named by the program itself and dials telephone numbers.
#pragma once

#include "core/links/linkopening.h"

#include <QString>
#include <QStringList>

// What the launcher asks and tells: the program's message boxes in the program, a script in tests.
class THyperlinkPrompts
{
public:
    virtual ~THyperlinkPrompts() = default;
    // A confirmation with "Don't show this again." bound to askOption (as AskThreeChoicesRemembered); the result is
    // 6, 7 or 2 for the three buttons.
    virtual int askRemembered(bool &askOption, const QString &text, const QString &launchCaption,
        const QString &keepCaption, const QString &cancelCaption)
        = 0;
    virtual void showError(const QString &text) = 0;
    virtual void showHelpTopic(const QString &topic) = 0;
};

// The prompts on the program's message boxes and help.
class TMessageBoxHyperlinkPrompts : public THyperlinkPrompts
{
public:
    int askRemembered(bool &askOption, const QString &text, const QString &launchCaption, const QString &keepCaption,
        const QString &cancelCaption) override;
    void showError(const QString &text) override;
    void showHelpTopic(const QString &topic) override;
};

// Starts a program file with its arguments, detached; false when it could not be started.
using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;

class THyperlinkLauncher
{
public:
    // The two confirmation options are the program's: "AskBeforeLaunchingURL" and the dial confirmation. Ticking
    // "Don't show this again." switches the option off. An empty opener or starter is the desktop's.
    THyperlinkLauncher(bool &askBeforeLaunching, bool &askBeforeDialling, THyperlinkPrompts &prompts,
        UrlOpener opener = {}, ProgramStarter starter = {});

    // Opens a link after the question (when asked for): a help link ("lumhelp://" and a topic) shows its help page
    // without a question; a file URL becomes its path; web addresses without a scheme ("www.", "ftp.") get
    // "http://", e-mail addresses "mailto:"; anything else is opened as a file or folder. Failures are reported.
    void LaunchHyperlink(const QString &link);
    // Starts a program with an argument list, never through a command line. Failures are not reported.
    void RunProgram(const QString &program, const QStringList &arguments = {});
    // Hands the number, after its question, to the desktop's telephone program as a "tel:" URL.
    void DialNumber(const QString &number);

private:
    void open(const QString &target, LinkTarget kind);

    bool &m_askBeforeLaunching;
    bool &m_askBeforeDialling;
    THyperlinkPrompts &m_prompts;
    UrlOpener m_opener;
    ProgramStarter m_starter;
};

// Texts the launcher prompts with.
namespace HyperlinkTexts {
inline const QString LaunchQuestion = QStringLiteral("Are you sure you want to launch this hyperlink?");
inline const QString DialQuestion = QStringLiteral("Are you sure you want to dial this number?");
inline const QString HelpLinkPrefix = QStringLiteral("lumhelp://");
} // namespace HyperlinkTexts
