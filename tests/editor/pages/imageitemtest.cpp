// Image items: format codes by extension, decoding by code, previews and icons.
#include "editor/pages/imageitem.h"
#include "platform/graphics/imageformat.h"
#include "support/picturefixtures.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

TEST(ImageItem, FormatCodesComeFromTheExtensionInLowerCase)
{
    // The extension starts at the last dot, so the one in "dir.x" does not matter. Only the listed
    // spellings count: "tif" gives 105 but "tiff" gives 0, the same as an unknown or absent
    // extension.
    const std::pair<const char *, int32_t> files[] = {
        { "a.bmp", 100 },
        { "a.JPG", 101 },
        { "a.jpe", 101 },
        { "dir.x/a.JPEG", 101 },
        { "a.png", 102 },
        { "a.gif", 103 },
        { "a.pcx", 104 },
        { "a.tif", 105 },
        { "a.tiff", 0 },
        { "a.dcx", 106 },
        { "a.tga", 107 },
        { "a.emf", 108 },
        { "a.wmf", 109 },
        { "a.psd", 110 },
        { "a.psp", 111 },
        { "a.txt", 0 },
        { "noextension", 0 },
    };
    for (const auto &[name, code] : files)
        EXPECT_EQ(ImageItem::formatOfFileName(QString::fromLatin1(name)), code) << name;
}

TEST(ImageItem, DecodesByItsCodeAndLeavesOtherCodesEmpty)
{
    const QImage squares = PictureFixtures::squaresPicture();
    const QByteArray png = PictureFixtures::pngOf(squares);
    const DecodedPicture decoded = ImageItem::DecodeImageStream(ImageFormat::Png, png);
    ASSERT_TRUE(decoded.hasPicture());
    // The alpha channel of a PNG survives.
    EXPECT_EQ(qAlpha(decoded.image.pixel(24, 24)), 128);
    EXPECT_EQ(ImageItem::DecodeImageStream(ImageFormat::Bmp, PictureFixtures::quadrantBmp()).image.size(), QSize(2, 2));
    // The bytes are a valid PNG each time, which shows that the code and not the content picks the
    // decoder. A code that is not decoded gives no picture, but is not reported as damage.
    for (const int32_t code : { ImageFormat::Pcx, ImageFormat::Tiff, ImageFormat::Wmf, 0, 999 }) {
        const DecodedPicture none = ImageItem::DecodeImageStream(code, png);
        EXPECT_FALSE(none.hasPicture()) << code;
        EXPECT_FALSE(none.isDamaged()) << code;
    }
    EXPECT_FALSE(ImageItem::DecodeImageStream(ImageFormat::Png, {}).hasPicture());
    // 40 bytes hold the PNG signature and the whole header chunk, 33 bytes together, but no
    // pixels. A stream that starts well and breaks off is damaged, unlike the empty one above.
    EXPECT_TRUE(ImageItem::DecodeImageStream(ImageFormat::Png, png.left(40)).isDamaged());
}

TEST(ImageItem, PreviewsFitSixtyFourPixelsAsBmpFiles)
{
    // The longer side is brought down to 64 and the other follows in proportion: 20 x 200 shrinks
    // by 0.32, and 6.4 becomes 6. A picture that fits already keeps its size.
    const struct
    {
        QSize picture;
        QSize preview;
    } sizes[] = { { { 64, 30 }, { 64, 30 } }, { { 128, 60 }, { 64, 30 } }, { { 20, 200 }, { 6, 64 } } };
    for (const auto &size : sizes) {
        const QByteArray png = PictureFixtures::pngOf(PictureFixtures::squaresPicture().scaled(size.picture));
        const QByteArray preview = ImageItem::MakePreviewStream(ImageFormat::Png, png);
        EXPECT_EQ(preview.left(2), QByteArray("BM"));
        EXPECT_EQ(QImage::fromData(preview, "BMP").size(), size.preview);
    }
    EXPECT_TRUE(
        ImageItem::MakePreviewStream(ImageFormat::Tiff, PictureFixtures::tiffOf(QImage(8, 8, QImage::Format_RGB32)))
            .isEmpty());
    // Real BMP bytes do not help when the code is 0; the content is not examined to find the
    // format.
    EXPECT_TRUE(ImageItem::MakePreviewStream(0, PictureFixtures::quadrantBmp()).isEmpty());
}

TEST(ImageItem, IconsAreSixteenPixelsWithMagentaWhereThePictureDoesNotReach)
{
    // Smaller than the icon, so it is placed at the top left without being enlarged: pixel 9 is
    // the last one covered and pixel 10 the first one left magenta.
    QImage green(10, 10, QImage::Format_ARGB32);
    green.fill(0xFF00FF00);
    const QByteArray icon = ImageItem::MakeIconStream(ImageFormat::Png, PictureFixtures::pngOf(green));
    const QImage read = QImage::fromData(icon, "ICO");
    ASSERT_EQ(read.size(), QSize(16, 16));
    EXPECT_EQ(read.pixel(9, 9), 0xFF00FF00u);
    EXPECT_EQ(read.pixel(10, 0), 0xFFFF00FFu);
    EXPECT_EQ(read.pixel(0, 15), 0xFFFF00FFu);
    // A wide picture is fitted first: 32 x 16 becomes 16 x 8.
    const QByteArray wide = ImageItem::MakeIconStream(
        ImageFormat::Png, PictureFixtures::pngOf(PictureFixtures::squaresPicture().scaled(32, 16)));
    // The fitted picture fills rows 0 to 7, so row 12 lies below it.
    EXPECT_EQ(QImage::fromData(wide, "ICO").pixel(0, 12), 0xFFFF00FFu);
    EXPECT_TRUE(ImageItem::MakeIconStream(ImageFormat::Pcx, QByteArray("pcx bytes")).isEmpty());
}

} // namespace
