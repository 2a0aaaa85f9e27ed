// The page objects inside note content: made by class name, their payloads read and written back byte for byte.
#include "pagecontent/pageobjects/annotationobject.h"
#include "pagecontent/pageobjects/balloontext.h"
#include "pagecontent/pageobjects/flashmovieobject.h"
#include "pagecontent/pageobjects/nestedtextobject.h"
#include "pagecontent/pageobjects/pagecontentclasses.h"
#include "pagecontent/pageobjects/paintpageobject.h"
#include "pagecontent/paintcanvas/paintbitmapdata.h"
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richdocument.h"
#include "platform/streaming/componentstream.h"
#include "support/fixturebytes.h"
#include "support/pageobjectfixtures.h"
#include "support/rvffixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads notes and single component streams, looks at the objects made from them and compares what
// they save with the bytes that went in. The fixture registers the page object classes with the
// shared factory once for the suite, before its first test asks for an object. Tests reach an
// object through its position in the note, and look inside a saved stream for one named property.
// Picture data that does not fit, or a stream of another class, is expected back unchanged. The
// balloon text tests stand apart and do without the fixture.
class PageObjects : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registerPageContentClasses(PageObjectFactory::instance()); }

    // The page object of the control item at index, as the class asked for (null when it is another).
    template <typename T> static std::shared_ptr<T> objectAt(const RichDocument &document, int index)
    {
        // Null covers two cases for the caller: no item at this index, and, through the cast
        // below, an object of another class.
        const RichObjectPtr item = document.topLevel().object(index);
        if (!item)
            return nullptr;
        return std::dynamic_pointer_cast<T>(item->control.object);
    }

    static const StreamValue *property(const QByteArray &stream, const char *name)
    {
        // The pointer returned points into this static record, and the next call overwrites it, so
        // a result has to be used before property is called again. It is null when the stream has
        // no such property.
        static StreamComponent record;
        record = ComponentStream::read(stream).value();
        return record.property(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(PageObjects, EveryPageObjectSurvivesASaveAndLoadOfItsNote)
{
    const QByteArray note = PageObjectFixtures::noteWithEveryPageObject();
    RichDocument document;
    ASSERT_EQ(document.loadRvf(note), RichLoadResult::Loaded);

    const auto annotation = objectAt<AnnotationObject>(document, 1);
    ASSERT_TRUE(annotation);
    EXPECT_EQ(annotation->TitleCaption, QStringLiteral("Idea"));
    EXPECT_EQ(annotation->LastWidth, 240);
    EXPECT_EQ(annotation->LastHeight, 180);
    EXPECT_EQ(annotation->ImageIndexOpen, 3);
    EXPECT_EQ(annotation->document().plainText(), QStringLiteral("Hello"));

    const auto box = objectAt<NestedTextObject>(document, 2);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->document().plainText(), QStringLiteral("Hello"));

    const auto painting = objectAt<PaintPageObject>(document, 3);
    ASSERT_TRUE(painting);
    const QImage &picture = painting->canvas()->picture();
    ASSERT_EQ(picture.size(), QSize(2, 1));
    EXPECT_EQ(picture.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(picture.pixel(1, 0), 0x800000FFu);
    EXPECT_EQ(painting->canvas()->Scale(), 2.0);

    const auto flash = objectAt<FlashMovieObject>(document, 4);
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->movie(), PageObjectFixtures::uncompressedMovie());

    EXPECT_EQ(document.saveRvf(), note) << "properties not modelled are written back where they were";
}

TEST_F(PageObjects, ChangedStateIsWhatTheNoteSaves)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(PageObjectFixtures::noteWithEveryPageObject()), RichLoadResult::Loaded);
    // objectAt shares the object the note holds, not a copy, so these changes are what saveRvf
    // writes below.
    objectAt<AnnotationObject>(document, 1)->TitleCaption = QStringLiteral("Later");
    objectAt<AnnotationObject>(document, 1)->document().addPlainText(QStringLiteral("more"));
    objectAt<PaintPageObject>(document, 3)->canvas()->setScale(1.5);

    RichDocument reread;
    ASSERT_EQ(reread.loadRvf(document.saveRvf()), RichLoadResult::Loaded);
    const auto annotation = objectAt<AnnotationObject>(reread, 1);
    ASSERT_TRUE(annotation);
    EXPECT_EQ(annotation->TitleCaption, QStringLiteral("Later"));
    EXPECT_EQ(annotation->document().plainText(), QStringLiteral("Hello\r\nmore"));
    EXPECT_EQ(objectAt<PaintPageObject>(reread, 3)->canvas()->Scale(), 1.5);
}

TEST_F(PageObjects, AOnePixelPictureStreamsAsTwelveBytesOfData)
{
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, 0x80112233);
    // Width and height take four bytes each and the pixel four more, lowest byte first: 0x80112233
    // is written 33 22 11 80, which is blue, green, red, alpha.
    const QByteArray expected = FixtureBytes().u32(1).u32(1).u8(0x33).u8(0x22).u8(0x11).u8(0x80).bytes();
    EXPECT_EQ(PaintBitmapData::write(picture), expected);

    PaintPageObject painting;
    painting.canvas()->setPicture(picture);
    const StreamValue *data = property(painting.save(), "Bitmap.Data");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->toBinary(), expected);

    PaintPageObject empty;
    EXPECT_FALSE(property(empty.save(), "Bitmap.Data")) << "an empty picture writes no Data";
}

TEST_F(PageObjects, PictureDataThatDoesNotFitIsKeptAsItWas)
{
    struct Case
    {
        const char *what;
        QByteArray data;
    };
    // The first case claims 10000 pixels but brings four bytes, and 0xFFFFFFFF is -1 as a signed
    // width. The huge size comes to about 1.8e19 bytes at four to a pixel, more than a signed
    // 64-bit number holds, so the check must not rely on a plain product. The last case passes its
    // length because its data contains a zero byte.
    const Case cases[] = {
        { "more pixels than bytes", FixtureBytes().u32(100).u32(100).u32(0).bytes() },
        { "a negative width", FixtureBytes().u32(0xFFFFFFFF).u32(1).bytes() },
        { "a huge size", FixtureBytes().u32(0x7FFFFFFF).u32(0x7FFFFFFF).bytes() },
        { "no header", QByteArray("\x01\x00", 2) },
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(PaintBitmapData::read(c.data)) << c.what;
        FixtureBytes stream;
        stream.raw("TPF0").shortString("TZarnPaint").shortString("P").shortString("Bitmap.Data").u8(0x0A).block(c.data);
        stream.u8(0).u8(0);
        // The picture data is the one part that does not read, yet the whole object becomes a
        // placeholder, which saves the bytes it was made from.
        const auto object = PageObjectFactory::instance().create(QStringLiteral("TZarnPaint"), stream.bytes());
        EXPECT_TRUE(object->isPlaceholder()) << c.what;
        EXPECT_EQ(object->save(), stream.bytes()) << c.what;
    }
}

TEST_F(PageObjects, FlashMovieKeepsItsBytesAndKnowsItsFrameSize)
{
    FlashMovieObject flash;
    ASSERT_TRUE(flash.load(PageObjectFixtures::flashStream(PageObjectFixtures::uncompressedMovie())));
    ASSERT_TRUE(flash.movieSize());
    EXPECT_EQ(*flash.movieSize(), QSize(550, 400));

    QByteArray compressed = PageObjectFixtures::uncompressedMovie();
    // In a Flash file the first letter of the signature says whether the rest is compressed, so
    // changing that one byte is enough here.
    compressed[0] = 'C';
    flash.setMovie(compressed);
    EXPECT_FALSE(flash.movieSize()) << "a compressed movie's frame is inside its compressed data";
    // mid(4) skips the four-byte size that stands before the movie in the property.
    EXPECT_EQ(property(flash.save(), "FlashMovie")->toBinary().value_or(QByteArray()).mid(4), compressed);
}

TEST_F(PageObjects, AnEmptyOrNegativeMovieCountLoadsEmptyAndSavesNoMovie)
{
    // 0xFFFFFFF0 is -16 as a signed count. No movie bytes follow either count.
    const QByteArray counts[] = { FixtureBytes().u32(0).bytes(), FixtureBytes().u32(0xFFFFFFF0).bytes() };
    for (const QByteArray &count : counts) {
        FixtureBytes stream;
        stream.raw("TPF0").shortString("TZarnFlashInner").shortString("F").shortString("FlashMovie").u8(0x0A);
        stream.block(count).u8(0).u8(0);
        FlashMovieObject flash;
        ASSERT_TRUE(flash.load(stream.bytes()));
        EXPECT_TRUE(flash.movie().isEmpty());
        // An empty movie leaves the property out altogether, so the saved stream differs from the
        // one loaded.
        EXPECT_FALSE(property(flash.save(), "FlashMovie"));
    }
}

TEST_F(PageObjects, FlashMovieLoadsAFileAndReportsAFileItCannotRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("movie.swf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PageObjectFixtures::uncompressedMovie());
    // Closing writes out what the file object still buffers; without it the load below could read
    // a short movie.
    file.close();

    FlashMovieObject flash;
    EXPECT_FALSE(flash.LoadMovieFromFile(folder.filePath(QStringLiteral("missing.swf"))));
    EXPECT_TRUE(flash.movie().isEmpty());
    ASSERT_TRUE(flash.LoadMovieFromFile(path));
    EXPECT_EQ(flash.movie(), PageObjectFixtures::uncompressedMovie());
}

TEST_F(PageObjects, AnEmptyBoxWritesItsSmallEmptyDocumentAndReadsBackEmpty)
{
    NestedTextObject box;
    const QByteArray stream = box.save();
    const QByteArray payload = property(stream, "ZarnRVDocument")->toBinary().value_or(QByteArray());
    // The payload is a four-byte size followed by the document, so even an empty box has bytes
    // here. The check also catches a value that is not binary, which value_or turned into an empty
    // array.
    ASSERT_GE(payload.size(), 4);
    const QByteArray rvf = payload.mid(4);
    EXPECT_FALSE(rvf.isEmpty());
    EXPECT_EQ(FixtureBytes().u32(uint32_t(rvf.size())).bytes(), payload.left(4));

    NestedTextObject reread;
    ASSERT_TRUE(reread.load(stream));
    EXPECT_TRUE(reread.document().plainText().isEmpty());
}

TEST_F(PageObjects, ABoxKeepsItsPictureAndTheControlsInsideIt)
{
    // A box whose content is the note with every page object: its annotation and painting live inside the box.
    const QByteArray inner = PageObjectFixtures::noteWithEveryPageObject();
    NestedTextObject box;
    ASSERT_TRUE(box.load(PageObjectFixtures::nestedTextStream(inner)));
    EXPECT_TRUE(objectAt<AnnotationObject>(box.document(), 1));
    EXPECT_TRUE(objectAt<PaintPageObject>(box.document(), 3));
    EXPECT_EQ(box.save(), PageObjectFixtures::nestedTextStream(inner));

    NestedTextObject withPicture;
    ASSERT_TRUE(withPicture.load(PageObjectFixtures::nestedTextStream(RvfFixture::everyItemKind())));
    EXPECT_EQ(withPicture.save(), PageObjectFixtures::nestedTextStream(RvfFixture::everyItemKind()));
}

TEST_F(PageObjects, AStreamOfAnotherClassIsKeptAsAPlaceholder)
{
    // The stream itself is an annotation, but the factory is asked for TZarnRVE. The mismatch
    // gives a placeholder rather than an object that would lose the annotation on saving.
    const QByteArray annotation = PageObjectFixtures::annotationStream(RvfFixture::oneParagraph());
    const auto object = PageObjectFactory::instance().create(QStringLiteral("TZarnRVE"), annotation);
    EXPECT_TRUE(object->isPlaceholder());
    EXPECT_EQ(object->save(), annotation);
}

TEST(BalloonText, AShortTextIsShownWholeFollowedByDots)
{
    RichDocument document;
    // At 29 characters this is under the line width of 50, so no break goes in, but the dots
    // follow even though nothing was cut.
    document.addPlainText(QStringLiteral("Thirty characters of text. ok"));
    EXPECT_EQ(BalloonText::fromItems(document), QStringLiteral("Thirty characters of text. ok..."));
}

TEST(BalloonText, ALongTextIsCutAndWrapped)
{
    RichDocument document;
    QString text;
    while (text.size() < 600)
        text += QStringLiteral("word-wrap sample. ");
    document.addPlainText(text);
    const QString shown = BalloonText::fromItems(document);
    ASSERT_TRUE(shown.endsWith(QStringLiteral("...")));
    const QString body = shown.chopped(3);
    // Inserted line breaks do not count towards the 250, so they are removed first, from a copy
    // because remove changes the string in place.
    EXPECT_LE(QString(body).remove(QStringLiteral("\r\n")).size(), 250);
    for (const QString &line : body.split(QStringLiteral("\r\n")))
        EXPECT_LE(line.size(), 50) << line.toStdString();
    // A text cut near 250 characters fills at least five lines of 50, which means four breaks or
    // more.
    EXPECT_GT(body.count(QStringLiteral("\r\n")), 3);
}

TEST(BalloonText, WrapBreaksAfterBreakCharactersOnly)
{
    struct Case
    {
        QString text;
        int column;
        QString wrapped;
    };
    // The break goes in after a space, hyphen or full stop, which stays at the end of its line:
    // "aaa " has 4 characters and "bbb " would make 8, over 5. A word longer than the column is
    // left whole. An existing line break starts the count anew, so in the fourth case "cd ef",
    // with 5 characters, is split at column 4.
    const Case cases[] = {
        { QStringLiteral("aaa bbb ccc"), 5, QStringLiteral("aaa \r\nbbb \r\nccc") },
        { QStringLiteral("one-two.three"), 6, QStringLiteral("one-\r\ntwo.\r\nthree") },
        { QStringLiteral("unbreakablelongword"), 5, QStringLiteral("unbreakablelongword") },
        { QStringLiteral("ab\r\ncd ef"), 4, QStringLiteral("ab\r\ncd \r\nef") },
        { QStringLiteral("short"), 50, QStringLiteral("short") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(BalloonText::wrap(c.text, c.column), c.wrapped) << c.text.toStdString();
}
