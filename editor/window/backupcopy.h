// MakeBackupCopy: the copy of a data file kept before it is saved over.
#pragma once

#include <QString>

struct TEditorSettings;

// With "AlwaysMakeBak" on and the file present: the copy "<name>.bak" beside it, or in "OtherBakFolder" when
// "AlwaysBakInOtherFolder" is on (no copy when that folder does not exist). An older copy is replaced.
// Returns the backup's path, empty when none was made.
QString MakeBackupCopy(const QString &fileName, const TEditorSettings &settings);
