// Settings files written out by hand for tests and fuzz seeds: INI files and the settings store's JSON file.
#pragma once

#include <QByteArray>

namespace SettingsFixture {

// A window layout as Windows programs write it: CRLF, comments, blank lines, a key written twice, quotes.
QByteArray layoutIni();
// A language file in CP-1252 (not valid UTF-8).
QByteArray cp1252LanguageIni();
// A settings store file: "Software\Quillbox Pro 4" with "LastParams", and "Main" below it with an integer
// ("FThreshold" 8), a boolean ("WantSplashGraphic" 0), a string ("Language" "Deutsch") and bytes ("Bar" 00 ff 10).
QByteArray settingsJson();

} // namespace SettingsFixture
