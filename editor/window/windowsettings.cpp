// The editor window's own values under "Software\Quillbox Pro 4\Main".
#include "editor/window/windowsettings.h"

#include "core/settings/settingsstorage.h"
#include "platform/registry/abstractregistry.h"

namespace {

const QString OpenFilenameValue = QStringLiteral("OpenFilename");

} // namespace

bool TWindowSettings::load(AbstractRegistry &registry)
{
    if (!registry.openKey(SettingsKeys::MainKey, false))
        return false;
    OpenFilename = registry.readString(OpenFilenameValue, OpenFilename);
    registry.closeKey();
    return true;
}

void TWindowSettings::save(AbstractRegistry &registry) const
{
    if (!registry.openKey(SettingsKeys::MainKey, true))
        return;
    registry.writeString(OpenFilenameValue, OpenFilename);
    registry.closeKey();
}
