// The one table of program settings: stored name, type, start value and write order of every field.
#pragma once

#include "core/settings/programsettings.h"

#include <span>
#include <variant>

// The order of the alternatives of SettingDefinition::field.
enum class SettingType { Boolean, Integer, String };

struct SettingDefinition
{
    using Field = std::variant<bool TProgramSettings::*, qint32 TProgramSettings::*, QString TProgramSettings::*>;
    using StartValue = std::variant<bool, qint32, const char *>;

    // Where a text's start value lies: as it stands, or as a path inside the program folder.
    enum class Start { AsGiven, InProgramFolder };

    const char *name;
    Field field;
    StartValue startValue;
    Start start = Start::AsGiven;

    SettingType type() const { return SettingType(field.index()); }
};

// A recently-used list as stored: its values are the prefix followed by ".MaxItems", ".Count" and each index.
struct RecentListDefinition
{
    const char *prefix;
    TRecentList TProgramSettings::*list;
    // Templates, layouts and macros that no longer exist are left out when the list is loaded.
    bool onlyExistingFiles;
};

// In the order in which they are written.
std::span<const SettingDefinition> ProgramSettingsTable();
std::span<const RecentListDefinition> RecentListsTable();
