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

// Names each control of the dialog that has a caption or a hint but no name, so that a language file reaches it:
// a prefix of its kind ("cb" check box, "rb" radio button, "btn" button, "lbl" label, "gb" group, "ed" edit, "ts"
// tab page, "sp" spin box, "cmb" combo box, "mnu" menu, "act" action, "dock" panel, "ctl" any other) and the words of
// its caption, else of its hint, each begun with a capital ("cbStartMinimized"); a name already taken gets a number
// from 2 on. ApplyLanguageFile does it first.
void NameUnnamedControls(QWidget &form);
// Called by a dialog once it has made its controls, with itself. A missing file changes nothing; a file that
// cannot be read changes nothing either and is named in the program's log.
TLanguageApplied ApplyLanguageFile(QWidget &form);
// The same with a given file.
TLanguageApplied ApplyLanguageFile(QWidget &form, const QString &fileName);
