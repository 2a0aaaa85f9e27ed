// RunQuillbox: the editor process from its start to its end: single instance, splash, controller, event loop.
#include "core/startup/programstart.h"
#include "core/controller/appcontroller.h"
#include "core/language/applylanguagefile.h"
#include "core/messages/messageboxes.h"
#include "core/settings/autostartentry.h"
#include "core/settings/settingsstorage.h"
#include "core/startup/commandline.h"
#include "core/startup/instancecheck.h"
#include "core/startup/splashform.h"
#include "platform/registry/registry.h"

#include <QApplication>
#include <QFile>
#include <sys/vfs.h>

namespace {

// Takes the editor from its command line to the end of its event loop, with two early ways out:
// another instance has taken over this start, or the program sits on a CD or DVD file system. The
// stored language and splash choice are read, the splash shown and the controller built only after
// both checks. The small helpers open the registry key just for their own read and close it again.
// ReleaseInstanceMutex is called on both ways out that follow a passed instance check.
constexpr long Iso9660FileSystem = 0x9660;
constexpr long UdfFileSystem = 0x15013346;

// "Language" as stored at start, "English" when missing.
QString startLanguage(AbstractRegistry &registry)
{
    QString language = QStringLiteral("English");
    if (registry.openKey(SettingsKeys::MainKey, false)) {
        language = registry.readString(SettingsKeys::Language, language);
        registry.closeKey();
    }
    return language;
}

TSplashForm *showSplash()
{
    auto *splash = new TSplashForm;
    splash->show();
    splash->repaint();
    // The event loop is not running yet, so events are processed here to get the splash on screen;
    // user input is left out and stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return splash;
}

} // namespace

bool CheckNotOnReadOnlyDrive()
{
    struct statfs fileSystem
    {
    };
    const QByteArray folder = QFile::encodeName(QCoreApplication::applicationDirPath());
    // When the file system cannot be determined, the start is allowed rather than blocked.
    if (statfs(folder.constData(), &fileSystem) != 0)
        return true;
    if (long(fileSystem.f_type) != Iso9660FileSystem && long(fileSystem.f_type) != UdfFileSystem)
        return true;
    ShowMessageBox(mkError, QStringLiteral("Quillbox Pro cannot be run directly from a read-only drive."));
    return false;
}

bool SplashWanted(const TCommandLine &commandLine, AbstractRegistry &registry)
{
    bool wanted = true;
    if (registry.openKey(SettingsKeys::MainKey, false)) {
        wanted = registry.readBool(SettingsKeys::WantSplashGraphic, true);
        registry.closeKey();
    }
    return wanted && !commandLine.noSplash();
}

int RunQuillbox(QApplication &application, MainEditorFactory &editorFactory)
{
    const TCommandLine commandLine = TCommandLine::fromArguments(QCoreApplication::arguments());
    Registry registry;
    TInstanceCheck instanceCheck(registry);
    if (!instanceCheck.CheckSingleInstance(commandLine))
        return 0;
    if (!CheckNotOnReadOnlyDrive()) {
        instanceCheck.ReleaseInstanceMutex();
        return 0;
    }
    const QString language = startLanguage(registry);
    const bool splashWanted = SplashWanted(commandLine, registry);
    // The QPointer turns null if the splash is deleted elsewhere, which the test after the event
    // loop relies on.
    QPointer<TSplashForm> splash = splashWanted ? showSplash() : nullptr;

    // The controller ends the process when the last editor window has gone and the settings are saved.
    application.setQuitOnLastWindowClosed(false);
    TAutostartEntry autostart;
    TAppController controller(commandLine, editorFactory, registry, autostart);
    controller.settings().Language = language;
    LanguageFiles::setLanguage(language);
    controller.setSplashForm(splash);
    QObject::connect(&instanceCheck, &TInstanceCheck::fileHandedOver, &controller,
        &TAppController::WMOpenFromOtherInstance, Qt::QueuedConnection);
    // A direct quit() before exec() would have no effect; the queued call waits until events are
    // processed.
    QObject::connect(
        &controller, &TAppController::shutdownRequested, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    application.exec();

    if (splash) {
        // Closing may wait for the rest of the minimum show time with events running. The splash
        // has no parent, so it is deleted here; deleting through a QPointer that has become null
        // does nothing.
        splash->close();
        delete splash;
    }
    instanceCheck.ReleaseInstanceMutex();
    return 0;
}
