// TIconLibSettings: what the icon library dialog keeps between runs.
#include "dialogs/iconlib/iconlibsettings.h"

#include "platform/registry/abstractregistry.h"

namespace {

namespace Values {
// These names are the stored format: after a rename, values saved earlier are no longer found and
// the defaults apply.
const QString LastFolderPathId = QStringLiteral("LastFolderPathId");
const QString LastFolderId = QStringLiteral("LastFolderId");
const QString Shrunken = QStringLiteral("ExSplitter1.shrunken");
const QString PanelWidth = QStringLiteral("Panel2.width");
} // namespace Values

} // namespace

// If the key cannot be opened, the defaults come back unchanged: path "|0|", folder 0, width 180
// and the panel not collapsed.
TIconLibSettings TIconLibSettings::load(AbstractRegistry &registry)
{
    TIconLibSettings settings;
    if (!registry.openKey(QString::fromLatin1(Key), false))
        return settings;
    settings.placement = TDialogPlacement::load(registry);
    settings.place.lastFolderPathId = registry.readString(Values::LastFolderPathId, settings.place.lastFolderPathId);
    settings.place.lastFolderId = registry.readInteger(Values::LastFolderId, settings.place.lastFolderId);
    settings.splitterShrunken = registry.readBool(Values::Shrunken, settings.splitterShrunken);
    // A stored width of 0 or less is ignored and 180 stays, so the panel cannot come back without
    // a width.
    if (const std::optional<qint32> width = registry.readInteger(Values::PanelWidth); width && *width > 0)
        settings.folderPanelWidth = *width;
    registry.closeKey();
    return settings;
}

void TIconLibSettings::save(AbstractRegistry &registry) const
{
    if (!registry.openKey(QString::fromLatin1(Key), true))
        return;
    placement.save(registry);
    registry.writeString(Values::LastFolderPathId, place.lastFolderPathId);
    registry.writeInteger(Values::LastFolderId, place.lastFolderId);
    registry.writeBool(Values::Shrunken, splitterShrunken);
    // Leaves the earlier width in place: saved at 240 and later closed while collapsed, the panel
    // still loads with 240.
    if (!splitterShrunken)
        registry.writeInteger(Values::PanelWidth, folderPanelWidth);
    registry.closeKey();
}
