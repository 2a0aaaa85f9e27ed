// The signatures of the data file versions.
#include "datafileformat.h"

#include <array>
#include <utility>

namespace DataFileFormat {
namespace {

// Each text must be exactly 23 characters, because both functions below take SignatureSize bytes
// from the pointer without looking for its end. A new version needs a row here and a larger array
// size.
constexpr std::array<std::pair<TDataFileVersion, const char *>, 7> Signatures { {
    { TDataFileVersion::V40, "Zarn - Quillbox v4.0 - " },
    { TDataFileVersion::V36, "Zarn - Quillbox v3.6 - " },
    { TDataFileVersion::V30, "Zarn - Quillbox v3.0 - " },
    { TDataFileVersion::V25, "Zarn - Quillbox v2.5 - " },
    { TDataFileVersion::V21, "Zarn - Quillbox v2.1 - " },
    { TDataFileVersion::V15, "Zarn - Quillbox v1.5 - " },
    { TDataFileVersion::V10, "Zarn - Quillbox v1.0 - " },
} };

} // namespace

QByteArray signatureOf(TDataFileVersion version)
{
    for (const auto &[known, signature] : Signatures) {
        if (known == version)
            return QByteArray(signature, SignatureSize);
    }
    return {};
}

// Lengths are compared too, so the caller passes exactly the 23 bytes; an empty array from a
// failed read matches no row and gives nullopt.
std::optional<TDataFileVersion> versionOfSignature(QByteArrayView bytes)
{
    for (const auto &[version, signature] : Signatures) {
        if (bytes == QByteArrayView(signature, SignatureSize))
            return version;
    }
    return std::nullopt;
}

} // namespace DataFileFormat
