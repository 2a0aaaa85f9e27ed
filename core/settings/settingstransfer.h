// SettingsTransfer: saves the program settings to a registry-editor text file and restores them from one.
#pragma once

#include <QString>
#include <optional>

class Registry;

// The file is the registry editor's "Windows Registry Editor Version 5.00" text (UTF-16 with a byte-order mark;
// UTF-8 is read too) holding "HKEY_CURRENT_USER\Software\Quillbox Pro 4" with every key below it. Restoring
// takes only keys below that one; a file that cannot be read whole changes nothing. The caller loads the
// restored settings at once, so that the next exit does not write the old ones over them.
namespace SettingsTransfer {

inline constexpr const char *RootKey = "HKEY_CURRENT_USER\\Software\\Quillbox Pro 4";
inline constexpr const char *FileName = "QBP4_Settings.reg";

QByteArray exportText(Registry &registry);
// The reason when the file could not be written.
std::optional<QString> exportTo(Registry &registry, const QString &fileName);

// The reason when nothing was restored; values of other keys in the file are left out.
std::optional<QString> importText(Registry &registry, const QByteArray &text);
std::optional<QString> importFrom(Registry &registry, const QString &fileName);

} // namespace SettingsTransfer
