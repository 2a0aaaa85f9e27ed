// ShowHelpTopic: opens a page of the program's help.
#include "core/messages/helptopics.h"
#include "platform/programfolder/programfolder.h"

#include <QDesktopServices>

QUrl HelpTopicUrl(const QString &topic, const ProgramFolder &programFolder)
{
    const QString page = topic.isEmpty() ? HelpTopics::Welcome : topic;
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
