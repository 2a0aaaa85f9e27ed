// THyperlinkLauncher: opening links, starting programs, dialling numbers.
#include "core/links/hyperlinklauncher.h"

#include "core/links/fileurl.h"
#include "core/links/linkkind.h"
#include "core/messages/helptopics.h"
#include "core/messages/messageboxes.h"

#include <QProcess>
#include <utility>

namespace {

// Takes the text of a link or a telephone number to the desktop, with every question, error and
// help page going through the prompts object. LaunchHyperlink and DialNumber settle the final
// target, ask if their option is still on, and end in open, which reports a failure. RunProgram
// goes past both the questions and open. The two options are the caller's own variables, so an
// answer that switches one off already counts for the next call.
constexpr int AnswerYes = 6;
const QString TwoLineBreaks = QStringLiteral("\r\n\r\n");
const QString LineBreak = QStringLiteral("\r\n");

// Blanks and control characters go from both ends.
QString trimmedLink(const QString &link)
{
    // For a blank, a tab, "abc" and a line feed, start stops at 2 and end at 5, which leaves
    // mid(2, 3). A text of blanks alone ends with start equal to end and comes back empty.
    qsizetype start = 0;
    qsizetype end = link.size();
    while (start < end && link[start].unicode() <= ' ')
        ++start;
    while (end > start && link[end - 1].unicode() <= ' ')
        --end;
    return link.mid(start, end - start);
}

bool hasSchemeLessHost(const QString &link)
{
    const QString upper = AsciiUpper(link);
    return upper.startsWith(QLatin1String("WWW.")) || upper.startsWith(QLatin1String("FTP."));
}

} // namespace

int TMessageBoxHyperlinkPrompts::askRemembered(bool &askOption, const QString &text, const QString &launchCaption,
    const QString &keepCaption, const QString &cancelCaption)
{
    return AskThreeChoicesRemembered(
        askOption, mkConfirmation, text, QString(), launchCaption, keepCaption, cancelCaption);
}

void TMessageBoxHyperlinkPrompts::showError(const QString &text)
{
    ShowMessageBox(mkError, text);
}

void TMessageBoxHyperlinkPrompts::showHelpTopic(const QString &topic)
{
    ShowHelpTopic(topic);
}

// The options and the prompts are held by reference and must outlive the launcher. An empty opener
// or starter is stored as it is and replaced by the desktop's only at the call.
THyperlinkLauncher::THyperlinkLauncher(bool &askBeforeLaunching, bool &askBeforeDialling, THyperlinkPrompts &prompts,
    UrlOpener opener, ProgramStarter starter)
    : m_askBeforeLaunching(askBeforeLaunching)
    , m_askBeforeDialling(askBeforeDialling)
    , m_prompts(prompts)
    , m_opener(std::move(opener))
    , m_starter(std::move(starter))
{
}

void THyperlinkLauncher::LaunchHyperlink(const QString &link)
{
    QString target = trimmedLink(link);
    if (target.isEmpty())
        return;
    if (const qsizetype help = target.indexOf(HyperlinkTexts::HelpLinkPrefix); help >= 0) {
        m_prompts.showHelpTopic(target.remove(help, HyperlinkTexts::HelpLinkPrefix.size()));
        return;
    }
    target = FileUrlToPath(target);
    if (m_askBeforeLaunching
        && m_prompts.askRemembered(m_askBeforeLaunching, target + TwoLineBreaks + HyperlinkTexts::LaunchQuestion,
               QStringLiteral("&Launch"), QStringLiteral("Do &Not Launch"), QStringLiteral("&Cancel"))
            != AnswerYes)
        return;
    if (IsWebAddress(target)) {
        // Only the host forms lack a scheme; "mailto:", "news:" and the like keep theirs.
        if (hasSchemeLessHost(target))
            target.prepend(QLatin1String("http://"));
        open(target, LinkTarget::Address);
    } else if (IsEmailAddress(target)) {
        if (!AsciiUpper(target).contains(QLatin1String("MAILTO:")))
            target.prepend(QLatin1String("mailto:"));
        open(target, LinkTarget::Address);
    } else {
        open(target, LinkTarget::LocalPath);
    }
}

void THyperlinkLauncher::RunProgram(const QString &program, const QStringList &arguments)
{
    if (m_starter)
        m_starter(program, arguments);
    else
        QProcess::startDetached(program, arguments);
}

void THyperlinkLauncher::DialNumber(const QString &number)
{
    if (m_askBeforeDialling
        && m_prompts.askRemembered(m_askBeforeDialling, number + TwoLineBreaks + HyperlinkTexts::DialQuestion,
               QStringLiteral("&Start Dialer"), QStringLiteral("Do &Not Start"), QStringLiteral("&Cancel"))
            != AnswerYes)
        return;
    // Setting the path as a part of its own keeps a "#" in the number: "*21#" becomes "tel:*21%23"
    // instead of losing its end to a fragment.
    QUrl call;
    call.setScheme(QStringLiteral("tel"));
    call.setPath(trimmedLink(number));
    open(call.toString(), LinkTarget::Address);
}

void THyperlinkLauncher::open(const QString &target, LinkTarget kind)
{
    if (const std::optional<QString> failure = OpenLinkTarget(target, kind, m_opener))
        m_prompts.showError(target + LineBreak + *failure);
}
