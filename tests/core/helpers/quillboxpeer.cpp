// A second editor start for the hand-over tests: "quillboxpeer NAME [PARAMETER...]" runs the editor's
// single-instance check under the instance name NAME with the parameters as its command line. Handed over: exit
// code 2. The only instance: prints "primary", waits for one hand-over, prints "file:" and the file, and ends.
#include "core/startup/commandline.h"
#include "core/startup/instancecheck.h"
#include "platform/registry/registry.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

enum ExitCode { Received = 0, HandedOver = 2, NothingReceived = 3, Usage = 5 };

void printLine(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return Usage;
    const QString name = arguments.takeFirst();
    Registry registry;
    TInstanceCheck check(registry, name);
    if (!check.CheckSingleInstance(TCommandLine(arguments)))
        return HandedOver;
    QObject::connect(&check, &TInstanceCheck::fileHandedOver, [&app](const QString &fileName) {
        printLine(QStringLiteral("file:") + fileName);
        app.exit(Received);
    });
    QTimer::singleShot(20000, &app, [&app] { app.exit(NothingReceived); });
    printLine(QStringLiteral("primary"));
    return app.exec();
}
