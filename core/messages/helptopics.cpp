// ShowHelpTopic: opens a page of the program's help.
#include "core/messages/helptopics.h"
#include "platform/programfolder/programfolder.h"

#include <QDesktopServices>

QUrl HelpTopicUrl(const QString &topic, const ProgramFolder &programFolder)
{
    QString page = topic.isEmpty() ? HelpTopics::Welcome : topic;
    // "::/" is how a topic names a page inside the help file; here the pages lie in the help folder.
    if (page.startsWith(HelpTopics::InsideHelpFile))
        page.remove(0, HelpTopics::InsideHelpFile.size());
    const auto path = programFolder.readPath(HelpTopics::HelpFolder + QLatin1Char('/') + page);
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
