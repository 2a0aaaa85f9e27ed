// The PNG image list: decoding once, alpha blending onto the canvas, faded disabled images, named pictures.
#include "ui/zarnpngimagelist.h"
#include "pixelsampling.h"
#include "ui/namedicons.h"

#include <QBuffer>
#include <QPainter>

namespace {

// A 4 x 1 PNG: opaque red, fully transparent, half-transparent blue, opaque green.
QByteArray samplePng()
{
    // The format needs an alpha channel, or the transparent and half-transparent pixels could not
    // be stored.
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(255, 0, 0, 255));
    image.setPixelColor(1, 0, QColor(0, 0, 0, 0));
    image.setPixelColor(2, 0, QColor(0, 0, 255, 128));
    image.setPixelColor(3, 0, QColor(0, 255, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so it is named here.
    image.save(&buffer, "PNG");
    return bytes;
}

const QColor canvasColor(200, 200, 200);

QImage drawn(TZarnPngImageList &list, int index, bool enabled)
{
    // Drawn at (1, 1), the 4 by 1 picture covers columns 1 to 4 of row 1. The canvas of 6 by 3
    // leaves a free pixel on every side to catch painting outside it.
    QImage image = canvas(QSize(6, 3), canvasColor);
    QPainter painter(&image);
    list.draw(painter, index, QPoint(1, 1), enabled);
    return image;
}

} // namespace

TEST(ZarnPngImageList, BlendsTheImageOntoTheCanvas)
{
    // The cell size of the list does not stretch a picture: the 4 by 1 sample is drawn pixel for
    // pixel.
    TZarnPngImageList list(QSize(16, 16));
    list.addPng(samplePng());
    const QImage image = drawn(list, 0, true);
    // The blue pixel has alpha 128, so 127 / 255 of the canvas remains: 200 * 127 / 255 is about
    // 100 for red and green, and blue adds 128 to that, giving about 227.
    expectSamples(image,
        { { "opaque pixel", QPoint(1, 1), QColor(255, 0, 0) },
            { "transparent pixel keeps the canvas", QPoint(2, 1), canvasColor },
            { "half-transparent pixel mixes", QPoint(3, 1), QColor(100, 100, 227) },
            { "beside the image", QPoint(5, 1), canvasColor }, { "above the image", QPoint(1, 0), canvasColor } });
}

TEST(ZarnPngImageList, DisabledImagesAreFadedAndShareTheCachedImage)
{
    TZarnPngImageList list(QSize(16, 16));
    list.addPng(samplePng());
    // The disabled picture is drawn first and the enabled one after it; the count of one shows
    // that fading does not store a second image.
    const QImage disabled = drawn(list, 0, false);
    drawn(list, 0, true);
    EXPECT_EQ(list.cachedImageCount(), 1);
    // Red at 96 of 255 over the canvas: 200 + (255 - 200) * 96 / 255 = 221, 200 * 159 / 255 = 125.
    expectSamples(disabled,
        { { "faded opaque pixel", QPoint(1, 1), QColor(221, 125, 125) },
            { "transparent pixel", QPoint(2, 1), canvasColor } });
}

TEST(ZarnPngImageList, DrawsNothingForBadIndicesOrEmptyEntries)
{
    TZarnPngImageList list(QSize(16, 16));
    list.addPng(samplePng());
    list.addPng(QByteArray());
    list.addPng(QByteArray("P"));
    list.addPng(QByteArray("not a picture"));
    // Entries that cannot be decoded still take an index, so the positions of later pictures do
    // not shift.
    EXPECT_EQ(list.Count(), 4);
    // Entries 1 to 3 hold no bytes, a single byte and bytes that are no picture; -1, 4 and 99 are
    // out of range. Entry 0 is good but is not drawn, so the cache must stay empty.
    for (int index : { -1, 1, 2, 3, 4, 99 }) {
        const QImage image = drawn(list, index, true);
        EXPECT_TRUE(pixelIs(image, QPoint(1, 1), canvasColor)) << index;
    }
    EXPECT_EQ(list.cachedImageCount(), 0);
}

// A window's lists hold hundreds of pictures: one made by a source is made when it is first used, and only once.
TEST(ZarnPngImageList, MakesAnEntryFromItsSourceAtItsFirstUseOnly)
{
    TZarnPngImageList list(QSize(16, 16));
    int made = 0;
    // The source keeps a reference to the counter, so the counter has to outlive every use of the
    // list that may run it.
    const int index = list.addPngSource([&made] {
        ++made;
        return samplePng();
    });
    list.addPngSource([] { return QByteArray("not a picture"); });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(list.Count(), 2);
    // Asking for the size is already a first use and runs the source. The answer is the picture's
    // own size, not the cell size of the list, and the drawing below must reuse what was made.
    EXPECT_EQ(list.GetImageSize(index), QSize(4, 1));
    EXPECT_TRUE(pixelIs(drawn(list, index, true), QPoint(1, 1), QColor(255, 0, 0)));
    EXPECT_EQ(made, 1);
    // A source that yields no picture ends in a null image, while its entry stays in the count.
    EXPECT_TRUE(list.image(1).isNull());
}

TEST(ZarnPngImageList, AddsTheBytesOfAStream)
{
    TZarnPngImageList list(QSize(16, 16));
    QByteArray bytes = samplePng();
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // The return value is the index of the new entry, 0 in an empty list.
    EXPECT_EQ(list.AddPngStream(stream), 0);
    EXPECT_EQ(list.image(0).size(), QSize(4, 1));
}

TEST(NamedIcons, EveryNameHasAPictureOfTheCellSize)
{
    TZarnPngImageList list(QSize(24, 24));
    // An unknown name still adds an entry, a placeholder of the list's cell size. The clear corner
    // and the painted centre show that it is neither a filled square nor blank.
    const int index = addNamedIcon(list, QStringLiteral("no-such-picture"));
    const QImage image = list.image(index);
    EXPECT_EQ(image.size(), QSize(24, 24));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the placeholder leaves its corners clear";
    EXPECT_GT(image.pixelColor(12, 12).alpha(), 0);
}
