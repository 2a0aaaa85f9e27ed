// ApplyLanguageFile: a dialog's texts and font replaced from the language file of the chosen language.
#pragma once

#include "core/language/languagefile.h"

#include <QString>

class QWidget;

enum class TLanguageApplied { NoFile, Applied, Unreadable };

namespace LanguageFiles {

// The language chosen at start ("Language", "English" when not set); the program never writes it.
void setLanguage(const QString &language);
QString language();
// The header of the file applied last (the defaults before any): read again at each application.
const TLanguageHeader &keptHeader();
// "<language>.zlf" in the program folder (the user's overlay first, then the shipped files); none when the
// language name leads out of the folder.
std::optional<QString> fileOfLanguage(const QString &language);

} // namespace LanguageFiles

// Called by a dialog once it has made its controls, with itself. A missing file changes nothing; a file that
// cannot be read changes nothing either and is named in the program's log.
TLanguageApplied ApplyLanguageFile(QWidget &form);
// The same with a given file.
TLanguageApplied ApplyLanguageFile(QWidget &form, const QString &fileName);
