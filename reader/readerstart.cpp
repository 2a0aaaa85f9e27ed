// RunReader: the reader process from start to end.
#include "reader/readerstart.h"

#include "platform/richtext/pageobjectfactory.h"
#include "platform/singleinstance/singleinstance.h"
#include "reader/itemrequest.h"
#include "reader/mainreaderform.h"
#include "reader/readerfolders.h"
#include "reader/readerpageclasses.h"
#include "reader/splashform.h"
#include "ui/controlsbuild.h"
#include "ui/namedicons.h"
#include "ui/themecolors.h"
#include "ui/themedforms.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>
#include <memory>

namespace {

// Brings up the reader process and runs it until its event loop ends. TReaderStart works out from
// the program name and the parameters alone whether to show a splash and what to hand over.
// RunReader() first registers pictures and page classes, then either hands its parameters to a
// running instance and returns 0, or builds the main window and enters the event loop.
const QString PlainReaderName = QStringLiteral("qbreader");
// The reader's own tint until its settings choose another.
constexpr TColor ReaderThemeColor = 0xF5E6D6;

} // namespace

bool TReaderStart::showsSplash() const
{
    // The name is compared in lower case, so "QbReader" counts as the plain reader too.
    return programFileName.toLower() == PlainReaderName && !parameters.contains(QStringLiteral("-nosplash"));
}

QStringList TReaderStart::handOverParameters() const
{
    QStringList handedOver = parameters;
    if (!handedOver.isEmpty() && NamesFile(handedOver.first()))
        handedOver.first() = QFileInfo(handedOver.first()).absoluteFilePath();
    return handedOver;
}

int RunReader(int argc, char *argv[], const TReaderStarted &started)
{
    QApplication app(argc, argv);
    registerProgramPictures();
    registerReaderPageClasses(PageObjectFactory::instance());
    SetControlsBuild(TControlsBuild::Reader);
    const TReaderStart start { ProgramFileName(), QApplication::arguments().mid(1) };

    SingleInstance instance(start.instanceName());
    // This comes before the splash and the window, so a start that hands over shows neither.
    if (instance.becomePrimaryOrHandOver(start.handOverParameters()) == SingleInstance::Outcome::HandedOver)
        return 0;

    std::unique_ptr<TSplashForm> splash;
    if (start.showsSplash()) {
        splash = std::make_unique<TSplashForm>();
        splash->showNow();
    }
    SetThemeColor(ReaderThemeColor);
    TMainReaderForm window(start.parameters, QApplication::applicationFilePath());
    // Connected before the event loop starts, so the window is ready for later hand-overs.
    QObject::connect(&instance, &SingleInstance::messageReceived, &window, &TMainReaderForm::HandOver);
    if (splash) {
        splash->closeWhenShownLongEnough();
        splash.reset();
    }
    window.show();
    if (started)
        started(window, instance);
    return app.exec();
}
