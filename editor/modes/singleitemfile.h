// SingleItemFile: a note, drawing or painting file read into the record of the one item a window mode holds, and
// that record written back to such a file.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

struct TOutlineItem;

// What a single-item file gives the item of its mode: the content as the item stores it (a note's RVF or RTF, a
// drawing's binary stream, a painting's PNG with its preview).
struct TSingleItemContent
{
    int mode = 0;
    QByteArray content;
    int32_t contentFormat = 0;
    QByteArray preview;
};

struct TSingleItemRead
{
    std::optional<TSingleItemContent> item;
    // Why the file could not be read, for the user; empty when it was.
    QString message;
};

namespace SingleItemFile {

// By the extension: ".qbp" and ".rvf" our RVF, ".rtf" RTF, ".qbd" a drawing in the binary or the text form, ".qbs"
// a drawing in the binary form only, ".bmp" a picture. A file that does not read as its kind gives a message.
TSingleItemRead read(const QString &fileName);
// Writes the item's content in the form the extension asks for, converting a note between RVF and RTF and a
// painting from PNG to BMP, through a temporary file and a rename. Nothing when it was written; else why not.
std::optional<QString> write(const QString &fileName, const TOutlineItem &item);
// A note template: its bytes when they are our RVF (an empty file is an empty note); else why not.
TSingleItemRead readNoteTemplate(const QString &fileName);
// The note record's content as RVF (or RTF); none when the content does not read as a note of ours.
std::optional<QByteArray> noteBytes(const TOutlineItem &item, bool rtf);

} // namespace SingleItemFile
