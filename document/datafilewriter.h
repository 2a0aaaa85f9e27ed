// Writing a document as a data file in the 4.0 layout or the older 3.6 layout.
#pragma once

#include "document/outlinedocument.h"

#include <QIODevice>
#include <QString>

class TWorkProgress;

enum class TDataFileLayout { Version40, Version36 };

struct TDataFileWriteOptions
{
    // The setting "WantToCompressNotes": the 3.6 layout stores notebook and note content compressed.
    bool compressNotes = false;
};

struct TDataFileSaveResult
{
    bool ok = false;
    QString message; // why the save failed
    bool cancelled = false; // the user stopped it: nothing was written
};

// Writes the whole file to the device; false when the device refuses a write or progress was cancelled. progress
// hears of every item written ("Saving...", items written of all).
bool WriteDataFile(QIODevice &device, const TOutlineDocument &document, TDataFileLayout layout,
    const TDataFileWriteOptions &options = {}, TWorkProgress *progress = nullptr);
// Writes a temporary file beside fileName and renames it over the old file only when everything was written, so a
// failed or cancelled save leaves the old file whole.
TDataFileSaveResult SaveDataFile(const QString &fileName, const TOutlineDocument &document, TDataFileLayout layout,
    const TDataFileWriteOptions &options = {}, TWorkProgress *progress = nullptr);

// What the file system said when a save failed.
struct TSaveFailure
{
    bool opened = false; // the temporary file beside the target could be made
    QString reason; // the system's error text
    bool folderExists = true;
    qint64 bytesAvailable = -1; // free bytes on the folder's disk, -1 when unknown
};
// The message of a failed save: what happened (missing folder, a folder that takes no new files, a full disk, or
// the system's reason) and where, and that the work is still open and the file on disk unchanged.
QString SaveFailureMessage(const QString &fileName, const TSaveFailure &failure);

// One item in the 4.0 layout: its depth, the fixed fields, the three 8-bit texts (at most 64 characters), the four
// UTF-16 texts with their byte counts and the three streams with theirs.
QByteArray WriteItem40(const TOutlineItem &item, int32_t depth);

// What is on disk before a save: -1 no file or one too short to be a data file, 40 (36) a file of the 4.0 (3.6)
// layout, 1 any other file.
int ExistingFileVersion40(const QString &fileName);
int ExistingFileVersion36(const QString &fileName);
