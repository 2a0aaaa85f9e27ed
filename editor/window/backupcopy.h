// MakeBackupCopy: the copy of a data file kept before it is saved over.
#pragma once

#include <QString>

struct TEditorSettings;

// With "AlwaysMakeBak" on and the file present: the file kept as "<name>.bak" beside it, or in "OtherBakFolder" when
// "AlwaysBakInOtherFolder" is on (no backup when that folder does not exist), by a second name of the file where the
// disk allows it, else by a copy. An older backup is replaced. The data file itself stays whole under its name.
// Returns the backup's path, empty when none was made.
QString MakeBackupCopy(const QString &fileName, const TEditorSettings &settings);
