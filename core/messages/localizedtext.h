// LocalizedText: the look-up by number through which the program's built-in texts pass.
#pragma once

#include <QString>

// The built-in text, unchanged: language files replace the captions of the forms, not these texts. The number
// names the text (100 to 139 the colour names, 813 "&Cancel", 816 "&Save", 817 "Do &Not Save").
QString LocalizedText(int number, const QString &builtInText);

// Whether the interface language asks for the numbered texts: any language but "English" and "Default".
bool IsLocalizedLanguage(const QString &language);

namespace TextNumbers {
constexpr int OpenImageAsCellBackground = 506;
constexpr int ImportCsvAsTable = 515;
constexpr int Cancel = 813;
constexpr int Save = 816;
constexpr int DoNotSave = 817;
} // namespace TextNumbers
