// Loading and saving the program settings under the editor's settings key, walking the one settings table.
#pragma once

#include <QString>

class AbstractRegistry;
class TAutostartEntry;
struct TProgramSettings;

namespace SettingsKeys {
// The program's own key, where a second start leaves its first parameter.
inline const QString ProgramKey = QStringLiteral("Software\\Quillbox Pro 4\\");
inline const QString MainKey = QStringLiteral("Software\\Quillbox Pro 4\\Main");
inline const QString LastParams = QStringLiteral("LastParams");
inline const QString Language = QStringLiteral("Language");
inline const QString WantSplashGraphic = QStringLiteral("WantSplashGraphic");
} // namespace SettingsKeys

// Reads every stored value that exists into settings; a missing key or value, or one stored with another type,
// leaves the start value. Recently-used templates, layouts and macros that no longer exist are left out.
void LoadSettings(TProgramSettings &settings, AbstractRegistry &registry);

// Writes every value in the table's order, then the custom colours and the recently-used lists, and makes the
// autostart entry follow "RunAtStartup". False when the key could not be created (nothing was written then).
bool SaveSettings(const TProgramSettings &settings, AbstractRegistry &registry, TAutostartEntry &autostart);
