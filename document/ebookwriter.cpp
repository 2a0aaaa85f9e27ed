// Stand-alone eBooks and publication files, each written whole or not at all.
#include "document/ebookwriter.h"

#include "document/exportfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace {

// Assembles its products by copying files chunk by chunk into a QSaveFile that is committed last.
// A stand-alone eBook takes the reader program, the book and then an 8-byte tail with the
// program's length, which is also the offset where TEBookTail::read finds the book; a publication
// file is a plain copy of the book. Steps return an error message or nothing, and an early return
// leaves the QSaveFile uncommitted, so the target is not replaced.
constexpr qint64 CopyChunk = 1 << 20;

QString baseOf(const QString &folder, const QString &documentFileName)
{
    // Only the last extension is dropped: "notes.v2.ext" gives "notes.v2".
    return QDir(folder).filePath(QFileInfo(documentFileName).completeBaseName());
}

QString cannotRead(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The file could not be read: %1\r\n\r\n%2").arg(QDir::toNativeSeparators(fileName), reason);
}

// Appends the file's first length bytes (the whole file when length is negative); how many when copied.
std::optional<QString> appendFile(QSaveFile &target, const QString &sourceName, qint64 &copied, qint64 length = -1)
{
    QFile source(sourceName);
    if (!source.open(QIODevice::ReadOnly))
        return cannotRead(sourceName, source.errorString());
    copied = 0;
    while (length < 0 ? !source.atEnd() : copied < length) {
        // The last read is cut to what remains: a length of 2,500,000 is read as at most
        // 1,048,576, 1,048,576 and 402,848 bytes.
        const QByteArray chunk = source.read(length < 0 ? CopyChunk : std::min(CopyChunk, length - copied));
        // An empty chunk must end the loop, since copied would no longer grow; without a system
        // error it means the source is shorter than length.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return cannotRead(sourceName, source.errorString());
        if (chunk.isEmpty())
            return cannotRead(sourceName, QStringLiteral("The file ends before the program it should hold."));
        if (target.write(chunk) != chunk.size())
            return ExportFile::CannotWriteMessage(target.fileName(), target.errorString());
        copied += chunk.size();
    }
    return std::nullopt;
}

std::optional<QString> commit(QSaveFile &target)
{
    if (!target.commit())
        return ExportFile::CannotWriteMessage(target.fileName(), target.errorString());
    return std::nullopt;
}

} // namespace

QString TEBookWriter::StandaloneFileName(const QString &folder, const QString &documentFileName)
{
    return baseOf(folder, documentFileName);
}

QString TEBookWriter::PublicationFileName(const QString &folder, const QString &documentFileName)
{
    return baseOf(folder, documentFileName) + QStringLiteral(".qbe");
}

std::optional<QString> TEBookWriter::writeStandalone(
    const QString &readerProgram, const QString &bookFile, const QString &target)
{
    // Program's length stays -1 here, so the whole file is taken as the reader.
    return writeStandalone(Program { readerProgram }, bookFile, target);
}

std::optional<QString> TEBookWriter::writeStandalone(
    const Program &readerProgram, const QString &bookFile, const QString &target)
{
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return ExportFile::CannotWriteMessage(target, output.errorString());
    qint64 programLength = 0;
    qint64 bookLength = 0;
    if (auto error = appendFile(output, readerProgram.file, programLength, readerProgram.length))
        return error;
    if (auto error = appendFile(output, bookFile, bookLength))
        return error;
    // The tail holds a signed 32-bit offset; a larger length would turn negative in the cast, and
    // TEBookTail::read rejects that.
    if (programLength > INT32_MAX)
        return ExportFile::CannotWriteMessage(target, QStringLiteral("The reader program is too large."));
    char tail[TailSize];
    // With a program of 5,000,000 bytes and a book of 2,000,000, the file has 7,000,008 bytes, and
    // the reader gets the book's length back as 7,000,008 - 5,000,000 - 8.
    qToLittleEndian<int32_t>(static_cast<int32_t>(programLength), tail);
    qToLittleEndian<uint32_t>(Magic, tail + 4);
    if (output.write(tail, TailSize) != TailSize)
        return ExportFile::CannotWriteMessage(target, output.errorString());
    const QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // Set before the commit, so the eBook is already executable when it appears under its name.
    if (!output.setPermissions(executable))
        return ExportFile::CannotWriteMessage(target, output.errorString());
    return commit(output);
}

std::optional<QString> TEBookWriter::writePublicationFile(const QString &bookFile, const QString &target)
{
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return ExportFile::CannotWriteMessage(target, output.errorString());
    qint64 bookLength = 0;
    if (auto error = appendFile(output, bookFile, bookLength))
        return error;
    return commit(output);
}
