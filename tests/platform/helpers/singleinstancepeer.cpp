// A second program for the single-instance tests: "singleinstancepeer NAME [TEXT...]" starts as an instance of
// NAME handing over the texts. When it becomes the primary it prints "primary", waits for one hand-over, prints
// each text received as "text:" and the text, and ends.
#include "platform/singleinstance/singleinstance.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {

enum ExitCode { Received = 0, HandedOver = 2, NothingReceived = 3, Unavailable = 4, Usage = 5 };

void printLine(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return Usage;
    SingleInstance instance(arguments.takeFirst());
    switch (instance.becomePrimaryOrHandOver(arguments, 5000)) {
    case SingleInstance::Outcome::HandedOver:
        return HandedOver;
    case SingleInstance::Outcome::Unavailable:
        return Unavailable;
    case SingleInstance::Outcome::Primary:
        break;
    }
    QObject::connect(&instance, &SingleInstance::messageReceived, [&app](const QStringList &texts) {
        for (const QString &text : texts)
            printLine(QStringLiteral("text:") + text);
        app.exit(Received);
    });
    QTimer::singleShot(20000, &app, [&app] { app.exit(NothingReceived); });
    printLine(QStringLiteral("primary"));
    return app.exec();
}
