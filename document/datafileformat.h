// The data file's versions, signatures and fixed sizes, named once for its reader and writers.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

enum class TDataFileVersion { V10, V15, V21, V25, V30, V36, V40 };

namespace DataFileFormat {

constexpr qsizetype SignatureSize = 23;
// Shorter files are not data files.
constexpr qint64 MinimumFileSize = 27;
// Files with a password block are at least this long.
constexpr qint64 MinimumFileSizeWithPassword = 156;
// The password block: a short string[128]; writers store at most 127 characters.
constexpr qsizetype PasswordBlockSize = 129;
constexpr qsizetype PasswordRoom = 128;
constexpr qsizetype WrittenPasswordLength = 127;
constexpr int32_t NoFocusedItem = -1;
// Item records before 4.0: versions 2.1 to 3.6, and versions 1.0 and 1.5.
constexpr qsizetype ItemRecordSize = 320;
constexpr qsizetype OldestItemRecordSize = 124;
// The outline's image list holds this many built-in icons; higher indexes are a document's custom icons.
constexpr int32_t BuiltInIconCount = 187;

// The 23 signature bytes of a version.
QByteArray signatureOf(TDataFileVersion version);
// The version whose signature the bytes are, tried from the newest.
std::optional<TDataFileVersion> versionOfSignature(QByteArrayView bytes);

inline bool hasPasswordBlock(TDataFileVersion version)
{
    return version >= TDataFileVersion::V25;
}
inline bool hasDocumentRecords(TDataFileVersion version)
{
    return version >= TDataFileVersion::V30;
}

} // namespace DataFileFormat
