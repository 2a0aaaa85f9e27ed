// ShowHelpTopic: opens a page of the program's help.
#include "core/messages/helptopics.h"
#include "platform/programfolder/programfolder.h"

#include <QDesktopServices>
#include <QFileInfo>

QUrl HelpTopicUrl(const QString &topic, const ProgramFolder &programFolder)
{
    QString page = topic.isEmpty() ? HelpTopics::Welcome : topic;
    // "::/" (or "::") is how a topic names a page inside the help file; here the pages lie in the help folder.
    if (page.startsWith(HelpTopics::InsideHelpFile))
        page.remove(0, HelpTopics::InsideHelpFile.size());
    else if (page.startsWith(HelpTopics::InsideHelpFile.left(2)))
        page.remove(0, 2);
    auto path = programFolder.readPath(HelpTopics::HelpFolder + QLatin1Char('/') + page);
    // A topic may name its page without the extension ("Settings").
    if (!path && QFileInfo(page).suffix().isEmpty())
        path = programFolder.readPath(HelpTopics::HelpFolder + QLatin1Char('/') + page + QStringLiteral(".html"));
    return path ? QUrl::fromLocalFile(*path) : QUrl();
}

bool ShowHelpTopic(const QString &topic)
{
    const QUrl url = HelpTopicUrl(topic, ProgramFolder());
    if (url.isEmpty())
        qWarning("The help has no page \"%s\".", qPrintable(topic.isEmpty() ? HelpTopics::Welcome : topic));
    else
        QDesktopServices::openUrl(url);
    return true;
}
