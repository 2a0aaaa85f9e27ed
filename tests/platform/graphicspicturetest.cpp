// Decoding stored picture bytes by image format code and by content, and recognising formats from the bytes.
#include "graphicstesting.h"
#include "platform/graphics/imageformat.h"
#include "platform/graphics/picturedecoder.h"
#include "support/picturefixtures.h"

#include <gtest/gtest.h>

using namespace PictureFixtures;

namespace {

// Four different corner colours reveal flipped rows, mirrored columns and swapped channels. The
// size assertion leaves only this helper when it fails, and keeps pixel() from being called
// outside the image.
void expectQuadrants(const QImage &image)
{
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
}

} // namespace

TEST(ImageFormatSniff, RecognisesSignatures)
{
    // An EMF is recognised by two places: record type 1 at the start and the signature at offset
    // 40. 44 bytes are just enough to hold both.
    QByteArray emf(44, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int expected;
    };
    // Signatures with zero bytes inside are given an explicit length, because QByteArray would
    // otherwise stop at the first zero. The last entries must give None: too few bytes, a format
    // without a signature, and plain text.
    const Case cases[] = {
        { "bmp", quadrantBmp(), ImageFormat::Bmp },
        { "png", pngOf(quadrantPicture()), ImageFormat::Png },
        { "gif", whitePixelGif(), ImageFormat::Gif },
        { "gif87", QByteArray("GIF87a\x01\x00"), ImageFormat::Gif },
        { "jpeg", jpegOf(quadrantPicture(), 90), ImageFormat::Jpeg },
        { "jpeg marker alone", QByteArray("\xFF\xD8\x00", 3), ImageFormat::Jpeg },
        { "tiff little-endian", tiffOf(quadrantPicture()), ImageFormat::Tiff },
        { "tiff big-endian", QByteArray("MM\0*\0\0\0\x08", 8), ImageFormat::Tiff },
        { "psd", QByteArray("8BPS\0\x01", 6), ImageFormat::Psd },
        { "psp", QByteArray("Paint Shop Pro Image File\n\x1A\0\0\0\0\0", 32), ImageFormat::Psp },
        { "dcx", QByteArray("\xB1\x68\xDE\x3A\0\0", 6), ImageFormat::Dcx },
        { "emf", emf, ImageFormat::Emf },
        { "placeable wmf", QByteArray("\xD7\xCD\xC6\x9A\0\0", 6), ImageFormat::Wmf },
        { "empty", QByteArray(), ImageFormat::None },
        { "one byte of a signature", QByteArray("B"), ImageFormat::None },
        { "pcx has no signature", QByteArray("\x0A\x05\x01\x08", 4), ImageFormat::None },
        { "text", QByteArray("hello, world"), ImageFormat::None },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImageFormat::sniff(c.bytes), c.expected) << c.name;
}

TEST(PictureDecoder, DecodesTheFormatsOfTheirCodes)
{
    // Each call passes bytes that match the code; mismatches are tested separately. The lossless
    // formats are compared exactly, while JPEG gets a small tolerance.
    expectQuadrants(PictureDecoder::decodeByFormat(ImageFormat::Bmp, quadrantBmp()).image);
    expectQuadrants(PictureDecoder::decodeByFormat(ImageFormat::Png, pngOf(quadrantPicture())).image);

    const DecodedPicture gif = PictureDecoder::decodeByFormat(ImageFormat::Gif, whitePixelGif());
    ASSERT_EQ(gif.image.size(), QSize(1, 1));
    EXPECT_EQ(gif.image.pixel(0, 0), qRgb(255, 255, 255));

    const DecodedPicture jpeg = PictureDecoder::decodeByFormat(ImageFormat::Jpeg, jpegOf(squaresPicture(), 100));
    ASSERT_EQ(jpeg.image.size(), QSize(32, 32));
    EXPECT_TRUE(pixelNear(jpeg.image, 8, 8, qRgb(220, 30, 40), 3));
}

TEST(PictureDecoder, DecodedPicturesAreStraightArgb32)
{
    const DecodedPicture png = PictureDecoder::decodeByFormat(ImageFormat::Png, pngOf(squaresPicture()));
    EXPECT_EQ(png.image.format(), QImage::Format_ARGB32);
    // Shows that the colour is not multiplied by alpha: a premultiplied pixel would hold about 128
    // × 128 / 255 = 64 in each channel.
    EXPECT_EQ(png.image.pixel(24, 24), qRgba(128, 128, 128, 128)) << "a transparent PNG keeps its alpha";
    EXPECT_EQ(png.image.pixel(8, 8), qRgb(220, 30, 40));
    EXPECT_EQ(PictureDecoder::decodeByFormat(ImageFormat::Bmp, quadrantBmp()).image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(PictureDecoder::decodeAny(whitePixelGif()).image.format(), QImage::Format_ARGB32);
}

TEST(PictureDecoder, CodesWithoutDecoderGiveAnEmptyPictureAndNoError)
{
    const QByteArray png = pngOf(quadrantPicture());
    const QByteArray tiff = tiffOf(quadrantPicture());
    // The bytes are good pictures, so an empty result can only come from the code. TIFF even gets
    // real TIFF bytes, which decodeAny does read: the stored code decides here, not the content.
    // The last entries are numbers without a decoder, one of them negative.
    const struct
    {
        int code;
        QByteArray bytes;
    } cases[] = {
        { ImageFormat::Pcx, png },
        { ImageFormat::Tiff, tiff },
        { ImageFormat::Dcx, png },
        { ImageFormat::Tga, png },
        { ImageFormat::Emf, png },
        { ImageFormat::Wmf, png },
        { ImageFormat::Psp, png },
        { ImageFormat::None, png },
        { 99, png },
        { 112, png },
        { -1, png },
    };
    for (const auto &c : cases) {
        const DecodedPicture decoded = PictureDecoder::decodeByFormat(c.code, c.bytes);
        EXPECT_FALSE(decoded.hasPicture()) << c.code;
        // A caller can tell the two failures apart: no decoder leaves the error unset, while
        // unreadable bytes count as damage.
        EXPECT_FALSE(decoded.isDamaged()) << c.code;
    }
}

TEST(PictureDecoder, EmptyBytesGiveNothing)
{
    // Even with a code that has a decoder, empty input means that no picture is stored, so no
    // error is reported.
    for (const int code : { ImageFormat::Bmp, ImageFormat::Jpeg, ImageFormat::Png, ImageFormat::Gif }) {
        const DecodedPicture decoded = PictureDecoder::decodeByFormat(code, QByteArrayView());
        EXPECT_FALSE(decoded.hasPicture());
        EXPECT_FALSE(decoded.isDamaged());
    }
    EXPECT_FALSE(PictureDecoder::decodeAny(QByteArrayView()).hasPicture());
}

TEST(PictureDecoder, BytesThatDoNotReadAsTheCodesFormatAreDamaged)
{
    const QByteArray png = pngOf(quadrantPicture());
    const QByteArray bmp = quadrantBmp();
    // The cuts fall at chosen places. A PNG's signature and header chunk take 33 bytes, so 30 end
    // inside that chunk; 54 bytes are a bitmap's two headers without a pixel; 12 end inside the
    // GIF's screen descriptor. The huge bitmap has its width and height, at offsets 18 and 22, set
    // to 65535 each. The mismatched entries show that decodeByFormat does not switch to the format
    // it finds in the bytes.
    const struct
    {
        const char *name;
        int code;
        QByteArray bytes;
    } cases[] = {
        { "png bytes as bmp", ImageFormat::Bmp, png },
        { "bmp bytes as png", ImageFormat::Png, bmp },
        { "bmp bytes as gif", ImageFormat::Gif, bmp },
        { "bmp bytes as jpeg", ImageFormat::Jpeg, bmp },
        { "png cut short", ImageFormat::Png, png.left(30) },
        { "bmp header only", ImageFormat::Bmp, bmp.left(54) },
        { "bmp with a huge size", ImageFormat::Bmp,
            QByteArray(bmp).replace(18, 8, QByteArray("\xFF\xFF\x00\x00\xFF\xFF\x00\x00", 8)) },
        { "gif cut short", ImageFormat::Gif, whitePixelGif().left(12) },
    };
    for (const auto &c : cases) {
        const DecodedPicture decoded = PictureDecoder::decodeByFormat(c.code, c.bytes);
        EXPECT_FALSE(decoded.hasPicture()) << c.name;
        EXPECT_TRUE(decoded.isDamaged()) << c.name;
    }
}

TEST(PictureDecoder, DecodeAnyRecognisesFormatsByContent)
{
    expectQuadrants(PictureDecoder::decodeAny(quadrantBmp()).image);
    expectQuadrants(PictureDecoder::decodeAny(pngOf(quadrantPicture())).image);
    // TIFF is read by this route only; decodeByFormat gives nothing for its code.
    expectQuadrants(PictureDecoder::decodeAny(tiffOf(quadrantPicture())).image);
    EXPECT_EQ(PictureDecoder::decodeAny(whitePixelGif()).image.size(), QSize(1, 1));
    const DecodedPicture jpeg = PictureDecoder::decodeAny(jpegOf(squaresPicture(), 100));
    EXPECT_TRUE(pixelNear(jpeg.image, 24, 8, qRgb(20, 200, 60), 3));

    // Unrecognised content is not damage, because no format was promised. The shortened PNG below
    // still has its signature, so failing to read it is an error.
    const DecodedPicture text = PictureDecoder::decodeAny(QByteArray("no picture in here at all"));
    EXPECT_FALSE(text.hasPicture());
    EXPECT_FALSE(text.isDamaged());
    EXPECT_TRUE(PictureDecoder::decodeAny(pngOf(quadrantPicture()).left(40)).isDamaged());
}

// A header that promises more pixels than the bytes behind it can hold is damage, never a huge picture; a
// picture that really packs many pixels into few bytes is read.
TEST(PictureDecoder, PicturesThatPromiseMorePixelsThanTheirBytesHoldAreDamaged)
{
    // Turns the small bitmap into a false claim by patching its header: the height starts at
    // offset 22, the bits per pixel at 28 and the compression at 30. The bytes behind the header
    // stay as they were.
    QByteArray rleClaim = quadrantBmp();
    rleClaim[22] = char(0xFF); // height 0x00FF0002 rows of run-length pixels over 16 bytes
    rleClaim[24] = char(0xFF);
    rleClaim[30] = 1; // BI_RLE8
    rleClaim[28] = 8;
    // The two refused bitmaps stand beside a flat picture of 16 million pixels that must pass, so
    // a large size or a high compression ratio alone is no reason to refuse. Plain text passes as
    // well: it promises no pixels, and holdsItsPixels does not judge whether bytes are a picture.
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool holds;
    } cases[] = {
        { "bitmap with every row", quadrantBmp(), true },
        { "bitmap claiming 16 million rows", oversizedBmp(), false },
        { "run-length bitmap claiming millions of pixels", rleClaim, false },
        { "flat picture of 4000 x 4000 packed small", flatPictureFile(QSize(4000, 4000), Qt::white), true },
        { "not a picture", QByteArray("plain text"), true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureDecoder::holdsItsPixels(c.bytes), c.holds);
        if (!c.holds) {
            // Both ways of decoding have to apply the check. The bitmap code suits each refused
            // entry, since both are bitmaps.
            for (const DecodedPicture &decoded :
                { PictureDecoder::decodeAny(c.bytes), PictureDecoder::decodeByFormat(ImageFormat::Bmp, c.bytes) }) {
                EXPECT_FALSE(decoded.hasPicture());
                // Comparing the exact error shows that the pixel check refused the file, and not
                // some later failure in reading it.
                EXPECT_EQ(decoded.error, PictureDecoder::promisesTooManyPixelsError());
            }
        }
    }
}
