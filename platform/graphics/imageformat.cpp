// The format codes an image item stores for its picture bytes, and recognising a format from the bytes.
#include "imageformat.h"

#include <array>
#include <string_view>

namespace {

// Recognises a picture format by comparing the start of the data with a table of known byte
// sequences, each at a fixed offset. The sniff function walks the table in order and returns the
// code of the first match; several rows may share one code. Separately, qtFormatName maps a code
// to the name of the Qt decoder for it.
struct Signature
{
    int code;
    int offset;
    std::string_view bytes;
};

using namespace std::string_view_literals;

// The sv suffix keeps the length of each literal, so signatures with zero bytes inside are
// compared in full instead of ending at the first zero.
const std::array Signatures = {
    Signature { ImageFormat::Bmp, 0, "BM"sv },
    Signature { ImageFormat::Jpeg, 0, "\xFF\xD8"sv },
    Signature { ImageFormat::Png, 0, "\x89PNG\r\n\x1A\n"sv },
    Signature { ImageFormat::Gif, 0, "GIF87a"sv },
    Signature { ImageFormat::Gif, 0, "GIF89a"sv },
    Signature { ImageFormat::Tiff, 0, "II*\0"sv },
    Signature { ImageFormat::Tiff, 0, "MM\0*"sv },
    Signature { ImageFormat::Dcx, 0, "\xB1\x68\xDE\x3A"sv },
    Signature { ImageFormat::Emf, 40, " EMF"sv },
    Signature { ImageFormat::Wmf, 0, "\xD7\xCD\xC6\x9A"sv }, // placeable metafile
    Signature { ImageFormat::Wmf, 0, "\x01\x00\x09\x00\x00\x03"sv }, // metafile in memory
    Signature { ImageFormat::Wmf, 0, "\x02\x00\x09\x00\x00\x03"sv }, // metafile on disk
    Signature { ImageFormat::Psd, 0, "8BPS"sv },
    Signature { ImageFormat::Psp, 0, "Paint Shop Pro Image File\n\x1A"sv },
};

bool matches(QByteArrayView bytes, const Signature &signature)
{
    const qsizetype length = static_cast<qsizetype>(signature.bytes.size());
    // Must come before the slice, which requires the range to lie inside the data. The EMF row
    // needs 40 + 4 = 44 bytes; shorter data simply does not match.
    if (bytes.size() < signature.offset + length)
        return false;
    return bytes.sliced(signature.offset, length) == QByteArrayView(signature.bytes.data(), length);
}

} // namespace

namespace ImageFormat {

int sniff(QByteArrayView bytes)
{
    for (const Signature &signature : Signatures) {
        if (matches(bytes, signature))
            return signature.code;
    }
    // Empty data also ends here, since no signature is empty.
    return None;
}

QByteArray qtFormatName(int code)
{
    switch (code) {
    case Bmp:
        return QByteArrayLiteral("bmp");
    case Png:
        return QByteArrayLiteral("png");
    case Gif:
        return QByteArrayLiteral("gif");
    case Psd:
        return QByteArrayLiteral("psd");
    // Covers None, unknown codes and the listed formats without a Qt name, such as Tiff and Wmf.
    default:
        return {};
    }
}

} // namespace ImageFormat
