// TReaderBook: the book the reader shows, read from a data file, a publication file or a stand-alone eBook.
#pragma once

#include "document/datafilereader.h"
#include "document/outlinedocument.h"

#include <QString>

class QIODevice;

// The data file's records and outline as the reader reads them (the editor's reader with the reader's rules),
// and the numbering of the note items. A book is only ever read, never written back.
class TReaderBook
{
public:
    // The rules by which the reader reads the data format.
    static TDataFileReadRules readRules();

    TOutlineDocument document;
    // Number of note items (kind 2) in the book.
    int32_t NoteCount = 0;

    // The item's NoteNumber: the number of notes from the start of the book up to and including the item, kept
    // in the record's CaretPosition slot, which the reader has no other use for; 0 for an item not counted
    // (one whose content was cut off by the end of the book).
    static int32_t NoteNumber(const TOutlineItem &item) { return item.CaretPosition; }

    // Reads the book of length bytes that starts at the device's current position; name is what the password
    // prompt shows. The book is replaced only when the load succeeds.
    TDataFileLoadResult load(QIODevice &device, qint64 length, const QString &name, TDataFileHost &host);
    // Empties the book.
    void clear();

private:
    void numberNotes(bool lastItemUncounted);
};
