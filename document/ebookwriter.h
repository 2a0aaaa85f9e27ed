// TEBookWriter: writes stand-alone eBooks (the reader program, the book, the tail) and publication files.
#pragma once

#include "document/ebooktail.h"

#include <QString>
#include <cstdint>
#include <optional>

// A stand-alone eBook is the reader program byte for byte (P bytes), the data file byte for byte, then int32 P
// and int32 Magic, little-endian. It has no extension and may be run by everyone (mode 0755). Both products are
// written to a temporary file in the target's folder and renamed over the target only when complete, so a
// failure leaves an earlier product whole.
class TEBookWriter
{
public:
    // The reader program at the start of a stand-alone eBook: the first length bytes of the file, or all of it
    // when length is negative (a running eBook's own reader is the part of its file before its book).
    struct Program
    {
        QString file;
        qint64 length = -1;
    };

    static constexpr uint32_t Magic = TEBookTail::Magic;
    static constexpr qint64 TailSize = TEBookTail::Size;

    // folder/BASE for the document's file name FOLDER2/BASE.ext.
    static QString StandaloneFileName(const QString &folder, const QString &documentFileName);
    // folder/BASE.qbe.
    static QString PublicationFileName(const QString &folder, const QString &documentFileName);

    // Each gives the reason when it fails, naming the file, or nothing when the target was written.
    static std::optional<QString> writeStandalone(
        const QString &readerProgram, const QString &bookFile, const QString &target);
    static std::optional<QString> writeStandalone(
        const Program &readerProgram, const QString &bookFile, const QString &target);
    static std::optional<QString> writePublicationFile(const QString &bookFile, const QString &target);
};
