// Seeds of picture_fuzz: small picture files behind the byte that chooses how they are decoded.
#include "seedregistry.h"
#include "support/picturefixtures.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

using namespace PictureFixtures;

// Every seed is a choice byte followed by a picture, the layout picture_fuzz takes apart. The same
// kinds of picture appear behind a format choice and behind ByContent, so both ways of decoding
// start from readable files.
constexpr char ByContent = 0;
// Choice k decodes as image format code 99 + k.
constexpr char AsBmp = 1, AsJpeg = 2, AsPng = 3, AsGif = 4, AsTiff = 6;

// Progressive mode and quality must be set before write(), which encodes the image into bytes
// through the buffer.
QByteArray progressiveJpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(60);
    writer.write(image);
    return bytes;
}

FuzzSeed seed(const char *name, char choice, const QByteArray &picture)
{
    // The count-and-character constructor keeps a choice of 0 as a real byte; a C string would
    // lose it.
    return { QStringLiteral("picture_fuzz"), QString::fromLatin1(name), QByteArray(1, choice) + picture };
}

std::vector<FuzzSeed> pictureSeeds()
{
    // A single-channel source, so that jpeg-gray differs from the colour pictures.
    QImage gray(8, 8, QImage::Format_Grayscale8);
    gray.fill(100);
    return {
        seed("bmp", AsBmp, quadrantBmp()),
        seed("png", AsPng, pngOf(squaresPicture())),
        seed("gif", AsGif, whitePixelGif()),
        seed("jpeg", AsJpeg, jpegOf(squaresPicture(), 90)),
        seed("jpeg-progressive", AsJpeg, progressiveJpegOf(squaresPicture())),
        seed("jpeg-gray", AsJpeg, jpegOf(gray, 75)),
        seed("tiff", AsTiff, tiffOf(quadrantPicture())),
        seed("any-jpeg", ByContent, jpegOf(quadrantPicture(), 50)),
        seed("any-png", ByContent, pngOf(quadrantPicture())),
        seed("any-bmp", ByContent, quadrantBmp()),
        seed("bmp-oversized", AsBmp, oversizedBmp()),
    };
}

} // namespace

QB_FUZZ_SEEDS(pictureSeeds);
