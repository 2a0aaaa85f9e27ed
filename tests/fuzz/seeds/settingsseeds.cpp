// Seeds of the settings-file fuzz targets: INI files as Windows programs write them and a settings store file.
#include "seedregistry.h"
#include "support/settingsfixtures.h"

namespace {

std::vector<FuzzSeed> settingsSeeds()
{
    namespace fx = SettingsFixture;
    const auto seed = [](const char *target, const char *name, QByteArray bytes) {
        return FuzzSeed { QString::fromLatin1(target), QString::fromLatin1(name), std::move(bytes) };
    };
    const QByteArray json = fx::settingsJson();
    return {
        seed("inifile_fuzz", "layout", fx::layoutIni()),
        seed("inifile_fuzz", "cp1252", fx::cp1252LanguageIni()),
        seed("inifile_fuzz", "empty", {}),
        seed("registryjson_fuzz", "settings", json),
        seed("registryjson_fuzz", "cut", json.left(json.size() / 2)),
    };
}

} // namespace

QB_FUZZ_SEEDS(settingsSeeds);
