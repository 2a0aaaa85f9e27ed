// Loading and saving the program settings under the editor's settings key, walking the one settings table.
#include "core/settings/settingsstorage.h"
#include "core/settings/autostartentry.h"
#include "core/settings/programsettings.h"
#include "core/settings/settingstable.h"
#include "platform/registry/abstractregistry.h"

#include <QFileInfo>

namespace {

// Carries the settings between TProgramSettings and the main settings key. LoadSettings and
// SaveSettings open that key, walk the settings table, then the custom colours, then the table of
// recent lists, and close it again; the helpers rely on the key being open and pass value names
// only. Loading lays stored values over what the settings already hold, so these must have their
// start values first. Loading and saving share the same names and types, so a change to one side
// needs the same change on the other.
const QString CustomColorsCount = QStringLiteral("CustomColors.Count");
const QString CustomColorPrefix = QStringLiteral("CustomColor.");

QString listValueName(const RecentListDefinition &definition, const QString &suffix)
{
    return QString::fromLatin1(definition.prefix) + suffix;
}

// The alternative held by definition.field selects the read call. Each read gives an optional, and
// an empty one leaves the field untouched.
void loadValue(TProgramSettings &settings, const SettingDefinition &definition, const AbstractRegistry &registry)
{
    const QString name = QString::fromLatin1(definition.name);
    if (auto boolField = std::get_if<bool TProgramSettings::*>(&definition.field)) {
        if (const auto value = registry.readBool(name))
            settings.*(*boolField) = *value;
    } else if (auto integerField = std::get_if<qint32 TProgramSettings::*>(&definition.field)) {
        if (const auto value = registry.readInteger(name))
            settings.*(*integerField) = *value;
    } else if (const auto value = registry.readString(name)) {
        settings.*std::get<QString TProgramSettings::*>(definition.field) = *value;
    }
}

void loadCustomColors(TProgramSettings &settings, const AbstractRegistry &registry)
{
    // Without a stored count the sixteen start colours stay. With one, the stored list replaces
    // them entirely: a count of 0 leaves no colours, and a missing index is skipped, so later
    // colours move up one place.
    const auto count = registry.readInteger(CustomColorsCount);
    if (!count)
        return;
    settings.CustomColors.clear();
    for (qint32 index = 0; index < *count; ++index) {
        if (const auto color = registry.readString(CustomColorPrefix + QString::number(index)))
            settings.CustomColors << *color;
    }
}

void loadRecentList(TRecentList &list, const RecentListDefinition &definition, const AbstractRegistry &registry)
{
    // The maximum must be set before entries are added, because adding trims the list. With a
    // stored maximum of 30 and 25 entries, the default of 20 would lose the entries of index 20 to
    // 24.
    if (const auto maxItems = registry.readInteger(listValueName(definition, QStringLiteral(".MaxItems"))))
        list.setMaxItems(*maxItems);
    // A missing count reads as 0, so the loop starts at -1 and does not run.
    const qint32 count = registry.readInteger(listValueName(definition, QStringLiteral(".Count")), 0);
    // Adding puts an entry at the top, so the entry of index 0 is added last.
    for (qint32 index = count - 1; index >= 0; --index) {
        // A gap in the stored indexes reads as an empty text and is skipped without ending the
        // loop.
        const QString entry = registry.readString(listValueName(definition, QString::number(index)), QString());
        if (entry.isEmpty() || (definition.onlyExistingFiles && !QFileInfo::exists(entry)))
            continue;
        list.add(entry);
    }
}

void saveValue(const TProgramSettings &settings, const SettingDefinition &definition, AbstractRegistry &registry)
{
    const QString name = QString::fromLatin1(definition.name);
    if (auto boolField = std::get_if<bool TProgramSettings::*>(&definition.field))
        registry.writeBool(name, settings.*(*boolField));
    else if (auto integerField = std::get_if<qint32 TProgramSettings::*>(&definition.field))
        registry.writeInteger(name, settings.*(*integerField));
    else
        registry.writeString(name, settings.*std::get<QString TProgramSettings::*>(definition.field));
}

void saveCustomColors(const TProgramSettings &settings, AbstractRegistry &registry)
{
    // The count is what bounds loading. When a list has become shorter, values of higher indexes
    // from an earlier save may remain stored, but they are no longer read.
    registry.writeInteger(CustomColorsCount, qint32(settings.CustomColors.size()));
    for (qsizetype index = 0; index < settings.CustomColors.size(); ++index)
        registry.writeString(CustomColorPrefix + QString::number(index), settings.CustomColors.at(index));
}

void saveRecentList(const TRecentList &list, const RecentListDefinition &definition, AbstractRegistry &registry)
{
    // The maximum is stored along with the entries, as loading needs it before it adds the first
    // one.
    registry.writeInteger(listValueName(definition, QStringLiteral(".MaxItems")), list.maxItems());
    registry.writeInteger(listValueName(definition, QStringLiteral(".Count")), list.count());
    for (int index = 0; index < list.count(); ++index)
        registry.writeString(listValueName(definition, QString::number(index)), list.items().at(index));
}

} // namespace

void LoadSettings(TProgramSettings &settings, AbstractRegistry &registry)
{
    // Passing false opens the key without creating it, so a first start leaves the registry
    // unchanged and the settings at their start values.
    if (!registry.openKey(SettingsKeys::MainKey, false))
        return;
    for (const SettingDefinition &definition : ProgramSettingsTable())
        loadValue(settings, definition, registry);
    // Only the two toolbar sets exist; any other number keeps the simple one.
    if (settings.ToolIconMode != 1)
        settings.ToolIconMode = 0;
    // Comes after the table values but does not depend on them; the colours and lists have stored
    // names of their own and no row in the settings table.
    loadCustomColors(settings, registry);
    for (const RecentListDefinition &definition : RecentListsTable())
        loadRecentList(settings.*definition.list, definition, registry);
    registry.closeKey();
}

bool SaveSettings(const TProgramSettings &settings, AbstractRegistry &registry, TAutostartEntry &autostart)
{
    // Done before the key is opened, so the autostart entry follows RunAtStartup even when the
    // settings themselves cannot be stored.
    autostart.apply(settings.RunAtStartup);
    if (!registry.openKey(SettingsKeys::MainKey, true))
        return false;
    // Writes every row, also those still at their start value, so a later change of a start value
    // in the table does not reach users who have saved once.
    for (const SettingDefinition &definition : ProgramSettingsTable())
        saveValue(settings, definition, registry);
    saveCustomColors(settings, registry);
    for (const RecentListDefinition &definition : RecentListsTable())
        saveRecentList(settings.*definition.list, definition, registry);
    registry.closeKey();
    return true;
}
