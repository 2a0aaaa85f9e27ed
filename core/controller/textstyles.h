// The shared style sheet: its built-in styles and its styles file.
#pragma once

#include "platform/richtext/rvstyle.h"

#include <QString>

class IniFile;

namespace TextStylesFile {
// In the program folder.
inline const QString FileName = QStringLiteral("Styles/Styles.qbxstyles");
inline const QString Section = QStringLiteral("QuillboxStyles");
} // namespace TextStylesFile

// Text styles "Normal text", "Heading", "Subheading" and "Keywords" (all Verdana 8); paragraph styles
// "Normal Left", "Centered" and "Centered Outline".
RVStyle BuiltInTextStyles();

// The sheet kept in the styles file's section: "TextStyleCount" and "ParaStyleCount", then each style's
// values as "<value><number>" ("FontName0", "Alignment2"). False, leaving sheet as it was, when the section holds
// no text style.
bool ReadTextStyles(const IniFile &file, RVStyle &sheet);
// Replaces the section with the sheet.
void WriteTextStyles(IniFile &file, const RVStyle &sheet);
