// The reader's page views: note pages at a zoom, image and painting pages, and the page classes it registers.
#include "document/outlineitem.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/graphics/imageformat.h"
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richview.h"
#include "reader/notepageloader.h"
#include "reader/pagestylezoom.h"
#include "reader/picturepageview.h"
#include "reader/readerpageclasses.h"
#include "support/compressionfixtures.h"
#include "support/pageobjectfixtures.h"
#include "support/picturefixtures.h"
#include "support/rvffixtures.h"

#include <gtest/gtest.h>

namespace {

// Builds a note in memory, as the page loader takes an item and needs no book file. The format
// code says how the content bytes are to be read.
TOutlineItem noteItem(const QByteArray &content, int32_t format = ContentFormat::RichText)
{
    TOutlineItem item;
    item.Kind = ItemKind::Note;
    item.Name = QStringLiteral("A note");
    item.ContentStream = content;
    item.ContentFormat = format;
    return item;
}

// Serves image and painting pages alike. The name matters, because an image page falls back to it
// when its picture cannot be decoded.
TOutlineItem pictureItem(int32_t kind, int32_t format, const QByteArray &content)
{
    TOutlineItem item;
    item.Kind = kind;
    item.Name = QStringLiteral("Sunset");
    item.ImageFormat = format;
    item.ContentStream = content;
    return item;
}

} // namespace

// Sizes are cut, not rounded: 9 at 150 % is 13.5 and shows as 13. The floor of 4 comes afterwards,
// so 12 at 20 % (2.4) gives 4, and even 3 at 100 % is raised to 4.
TEST(PageStyleZoom, SizesAreTruncatedAndNeverBelowFour)
{
    struct Case
    {
        int size;
        int zoom;
        int shown;
    };
    const Case cases[]
        = { { 12, 20, 4 }, { 12, 110, 13 }, { 10, 100, 10 }, { 9, 150, 13 }, { 3, 100, 4 }, { 72, 50, 36 } };
    for (const Case &c : cases)
        EXPECT_EQ(PageStyleZoom::zoomedSize(c.size, c.zoom), c.shown) << c.size << " at " << c.zoom << " %";
}

// The zoom is taken from the loaded size 10, giving 15 at 150 %. Were the second load to start
// from the shown 15, it would give 22. The empty note at 200 % gives 20, again from 10.
TEST(NotePage, TheNotesStylesShowAtTheZoomOfTheSizesAsLoaded)
{
    RichView page;
    NotePageLoader::load(page, noteItem(RvfFixture::oneParagraph()), 150);
    EXPECT_EQ(page.richDocument().plainText(), QStringLiteral("Hello"));
    EXPECT_EQ(page.style().TextStyles[0].Size, 15);
    NotePageLoader::load(page, noteItem(RvfFixture::oneParagraph()), 150);
    EXPECT_EQ(page.style().TextStyles[0].Size, 15) << "showing again does not zoom twice";
    NotePageLoader::load(page, noteItem(QByteArray()), 200);
    EXPECT_TRUE(page.richDocument().plainText().isEmpty());
    EXPECT_EQ(page.style().TextStyles[0].Size, 20) << "an empty note starts from a fresh sheet";
}

TEST(NotePage, CompressedContentIsUnpackedFirst)
{
    // The same paragraph as in the other tests, only packed, so the text must come out identical.
    const QByteArray packed = CompressionFixture::compressedContent(RvfFixture::oneParagraph());
    RichView page;
    NotePageLoader::load(page, noteItem(packed, ContentFormat::CompressedRichText), 100);
    EXPECT_EQ(page.richDocument().plainText(), QStringLiteral("Hello"));
}

TEST(NotePage, RtfContentIsReadAsRtf)
{
    RichView page;
    NotePageLoader::load(page, noteItem("{\\rtf1\\ansi Hello {\\b bold}}", ContentFormat::Rtf), 100);
    EXPECT_EQ(page.richDocument().plainText(), QStringLiteral("Hello bold"));
}

// The RTF lacks its closing brace and is refused as a whole: not even the readable "Hello" is
// shown.
TEST(NotePage, ContentThePageCannotReadLeavesItEmptyWithoutAMessage)
{
    RichView page;
    // Puts text on the page first; otherwise an empty page would prove nothing.
    NotePageLoader::load(page, noteItem(RvfFixture::oneParagraph()), 100);
    NotePageLoader::load(page, noteItem("{\\rtf1 Hello", ContentFormat::Rtf), 100);
    EXPECT_TRUE(page.richDocument().plainText().isEmpty()) << "the note shown before is gone";
}

// Covers both sides of the registration: a note with a control of an unknown class keeps its text,
// and the four registered classes are created as real objects.
TEST(NotePage, ANoteThatEmbedsAnUnregisteredControlShowsItsTextWithoutIt)
{
    registerReaderPageClasses(PageObjectFactory::instance());
    RichView page;
    NotePageLoader::load(page, noteItem(RvfFixture::everyItemKind()), 100);
    EXPECT_TRUE(page.richDocument().plainText().contains(QStringLiteral("Anchored")));
    int shownControls = 0;
    // Adds 1 for each control that paints itself, so the sum stays 0 only if none does.
    page.forEachControl([&](PageObject *object) { shownControls += object->paintsItself(); });
    EXPECT_EQ(shownControls, 0) << "the unknown control takes no room on the page";

    NotePageLoader::load(page, noteItem(PageObjectFixtures::noteWithEveryPageObject()), 100);
    QStringList classes;
    page.forEachControl([&](PageObject *object) {
        // Placeholders stand in for controls that could not be created, so only real objects are
        // listed, in the order the page visits them.
        if (!object->isPlaceholder())
            classes << object->className();
    });
    EXPECT_EQ(classes,
        QStringList({ QStringLiteral("TZarnRVAnnotate"), QStringLiteral("TZarnRVE"), QStringLiteral("TZarnPaint"),
            QStringLiteral("TZarnFlashInner") }));
    // The factory is shared by the whole program, so the setting is put back for the tests that
    // run after this one.
    PageObjectFactory::instance().setShowUnknown(true);
}

TEST(PicturePage, ImagesDecodeByTheirFormatCode)
{
    TPicturePageView view;
    view.resize(300, 200);
    view.showImageItem(pictureItem(ItemKind::Image, ImageFormat::Bmp, PictureFixtures::quadrantBmp()));
    const QImage &shown = view.pictureView()->canvas().picture();
    // Asserted first, since reading a pixel needs a picture that was really decoded.
    ASSERT_EQ(shown.size(), QSize(2, 2));
    EXPECT_EQ(shown.pixel(0, 0), 0xFFFF0000u);
    // The name is only set when the page has no picture to show.
    EXPECT_TRUE(view.emptyPageName().isEmpty());

    view.showImageItem(
        pictureItem(ItemKind::Image, ImageFormat::Png, PictureFixtures::pngOf(PictureFixtures::squaresPicture())));
    EXPECT_EQ(view.pictureView()->canvas().picture().size(), QSize(32, 32));
}

TEST(PicturePage, AFormatWithNoDecoderShowsAnEmptyPageWithTheItemsName)
{
    // The format code decides, not the bytes: the last case holds a good bitmap under the unknown
    // code 999 and is still not shown. A known format with broken or empty bytes ends the same
    // way.
    const std::pair<int32_t, QByteArray> cases[] = {
        { ImageFormat::Psp, QByteArray("Paint Shop Pro Image File\n\x1a", 27) },
        { ImageFormat::Tiff, PictureFixtures::tiffOf(PictureFixtures::quadrantPicture()) },
        { ImageFormat::Png, QByteArray("not a picture") },
        { ImageFormat::Png, QByteArray() },
        { 999, PictureFixtures::quadrantBmp() },
    };
    TPicturePageView view;
    for (const auto &[format, bytes] : cases) {
        // Shows a good picture before each case, so a null picture afterwards means the old one
        // was cleared.
        view.showImageItem(pictureItem(ItemKind::Image, ImageFormat::Bmp, PictureFixtures::quadrantBmp()));
        view.showImageItem(pictureItem(ItemKind::Image, format, bytes));
        EXPECT_TRUE(view.pictureView()->canvas().picture().isNull()) << format;
        EXPECT_EQ(view.emptyPageName(), QStringLiteral("Sunset")) << format;
    }
}

// An empty painting is a valid page, unlike an empty image: it gives a 400 by 400 canvas that is
// fully transparent, checked at two opposite corners.
TEST(PicturePage, APaintingIsAClearCanvasUntilItsPictureIsRead)
{
    TPicturePageView view;
    view.showPaintingItem(pictureItem(ItemKind::Painting, 0, QByteArray()));
    const QImage &blank = view.pictureView()->canvas().picture();
    ASSERT_EQ(blank.size(), QSize(400, 400));
    EXPECT_EQ(qAlpha(blank.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(blank.pixel(399, 399)), 0);

    view.showPaintingItem(
        pictureItem(ItemKind::Painting, 0, PictureFixtures::pngOf(PictureFixtures::squaresPicture())));
    EXPECT_EQ(view.pictureView()->canvas().picture().size(), QSize(32, 32)) << "the picture takes its PNG's size";
    // Also checked after a picture was loaded, as loading must not switch to a drawing tool.
    EXPECT_EQ(view.pictureView()->canvas().Tool, PaintCanvas::ToolPan) << "the reader only pans";
}
