// Fuzzes the decoding of stored picture bytes: the first byte chooses decoding by content or an image format code.
#include "platform/graphics/picturedecoder.h"

#include <QByteArrayView>
#include <QImageReader>
#include <cstddef>
#include <cstdint>

namespace {

// 0: by content; 1 .. 12: the image format codes 100 .. 111.
constexpr int Choices = 13;
constexpr int FirstFormatCode = 100;
// Pictures up to the program's limit (256 MB) decode correctly but take seconds each under the sanitizers;
// a smaller limit keeps the fuzzer on the parsing code, where the faults would be.
constexpr int FuzzAllocationLimitMegabytes = 4;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QImageReader::setAllocationLimit(FuzzAllocationLimitMegabytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int choice = data[0] % Choices;
    const QByteArrayView picture(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const DecodedPicture decoded = choice == 0 ? PictureDecoder::decodeAny(picture)
                                               : PictureDecoder::decodeByFormat(FirstFormatCode + choice - 1, picture);
    if (decoded.hasPicture() && decoded.image.format() != QImage::Format_ARGB32)
        __builtin_trap();
    return 0;
}
