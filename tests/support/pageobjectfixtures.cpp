// Fixture writer of the page objects' component streams, spelled byte by byte.
#include "pageobjectfixtures.h"

#include "support/fixturebytes.h"
#include "support/rvffixtures.h"

namespace PageObjectFixtures {

namespace {

// "TPF0", class and name as short strings.
FixtureBytes startComponent(const QByteArray &className, const QByteArray &name)
{
    // Leaves the property list open: the caller appends its properties and then calls
    // endComponent.
    FixtureBytes out;
    out.raw("TPF0").shortString(className).shortString(name);
    return out;
}

// Type 10 (binary), int32 length, then a counted payload: int32 count and the bytes.
void countedBinary(FixtureBytes &out, const QByteArray &name, const QByteArray &payload)
{
    // The outer length includes the four bytes of the inner count, so a movie of 22 bytes is
    // written as 26, then 22, then the movie.
    out.shortString(name).u8(0x0A).u32(uint32_t(payload.size() + 4)).block(payload);
}

QByteArray endComponent(FixtureBytes &out)
{
    // The first zero ends the properties, the second the empty child list. Both are added to the
    // caller's builder, so this is called once, as the last step.
    return out.u8(0x00).u8(0x00).bytes();
}

QByteArray controlRecord(const char *className, const char *name, const char *sizes, const QByteArray &stream)
{
    using namespace RvfFixture;
    // The stream's byte count closes the number line and must equal what follows, so it is taken
    // from the finished stream. Sizes "300 200" and a stream of 90 bytes give "300 200 0 1 90".
    const QByteArray numbers = QByteArray(sizes) + " 0 1 " + QByteArray::number(stream.size());
    return line("-5 0 1") + text("") + text(QString::fromLatin1(className)) + text(QString::fromLatin1(name))
        + line(numbers.constData()) + bytes(stream);
}

// A note: "Hello" in style 0, then one control record.
QByteArray helloThenControl(const char *className, const char *name, const char *sizes, const QByteArray &stream)
{
    using namespace RvfFixture;
    // The last header number counts the records that follow, here the text and one control. It
    // must change with them: a note with four controls has 5.
    QByteArray out = header("1 1 0 2");
    out += normalTextStyle() + leftParaStyle();
    out += line("0 0 1") + text("") + text("Hello");
    out += controlRecord(className, name, sizes, stream);
    return out;
}

} // namespace

QByteArray uncompressedMovie()
{
    FixtureBytes out;
    // The length field covers the whole file: 8 bytes up to and including itself, 8 for the frame
    // rectangle and 6 for rate, frame count and end tag.
    out.raw("FWS").u8(6).u32(22);
    for (int b : { 0x70, 0x00, 0x15, 0x7C, 0x00, 0x00, 0xFA, 0x00 })
        out.u8(uint32_t(b));
    out.u8(0x00).u8(0x0C); // 12 frames a second
    out.u8(0x01).u8(0x00); // one frame
    out.u8(0x00).u8(0x00); // end tag
    return out.bytes();
}

namespace {

// The picture and scale of a painting or an older doodle.
QByteArray paintingComponent(const char *className, const char *name, bool withLeft)
{
    FixtureBytes out = startComponent(className, name);
    if (withLeft)
        out.shortString("Left").u8(0x02).u8(16);
    // Unlike countedBinary there is no inner count: the 16 bytes are two int32 dimensions and two
    // pixels of four bytes each.
    out.shortString("Bitmap.Data").u8(0x0A).u32(16);
    out.u32(2).u32(1);
    out.u8(0x00).u8(0x00).u8(0xFF).u8(0xFF); // red, opaque
    out.u8(0xFF).u8(0x00).u8(0x00).u8(0x80); // blue, half transparent
    // 0x40000000 is the bit pattern of 2.0 in single precision, written low byte first.
    out.shortString("Scale").u8(0x0F).u32(0x40000000); // 2.0 as a single
    return endComponent(out);
}

} // namespace

QByteArray paintStream()
{
    return paintingComponent("TZarnPaint", "ZarnPaint1", true);
}

QByteArray doodleStream()
{
    return paintingComponent("TZarnDoodle", "ZarnDoodle1", false);
}

QByteArray nestedTextStream(const QByteArray &rvf)
{
    FixtureBytes out = startComponent("TZarnRVE", "ZarnRVE1");
    out.shortString("Color").u8(0x07).shortString("clInfoBk");
    countedBinary(out, "ZarnRVDocument", rvf);
    return endComponent(out);
}

QByteArray flashStream(const QByteArray &movie)
{
    FixtureBytes out = startComponent("TZarnFlashInner", "ZarnFlash1");
    // Type 3 is a 16-bit integer with its low byte first, so 26 02 reads as 0x0226 = 550.
    out.shortString("Width").u8(0x03).u8(0x26).u8(0x02);
    // Tests for null rather than empty: a null array leaves the property out, while an empty but
    // non-null one writes it with a count of 0.
    if (!movie.isNull())
        countedBinary(out, "FlashMovie", movie);
    return endComponent(out);
}

QByteArray annotationStream(const QByteArray &rvf)
{
    FixtureBytes out = startComponent("TZarnRVAnnotate", "ZarnRVAnnotate1");
    out.shortString("TitleCaption").u8(0x06).shortString("Idea");
    // Again 16-bit values, low byte first: 0x00F0 is 240 and, below, 0x00B4 is 180.
    out.shortString("LastWidth").u8(0x03).u8(0xF0).u8(0x00);
    out.shortString("LastHeight").u8(0x03).u8(0xB4).u8(0x00);
    out.shortString("ImageIndexOpen").u8(0x02).u8(3);
    countedBinary(out, "ZarnRVAnnotate", rvf);
    return endComponent(out);
}

QByteArray drawingStream(const QByteArray &document)
{
    FixtureBytes out = startComponent("TZarnDTP", "ZarnDTP1");
    countedBinary(out, "ZarnDTPDocument", document);
    return endComponent(out);
}

QByteArray noteWithDrawing(const QByteArray &document)
{
    return helloThenControl("TZarnDTP", "ZarnDTP1", "300 200", drawingStream(document));
}

QByteArray noteWithNestedDrawing(const QByteArray &document)
{
    // Built from the inside out, because each level stores the byte count of the finished level
    // within it.
    return helloThenControl("TZarnRVE", "ZarnRVE1", "320 220", nestedTextStream(noteWithDrawing(document)));
}

QByteArray noteWithEveryPageObject()
{
    using namespace RvfFixture;
    QByteArray out = header("1 1 0 5");
    out += normalTextStyle() + leftParaStyle();
    out += line("0 0 1") + text("") + text("Hello");
    // The class and name given here repeat those that annotationStream writes into the stream; the
    // other controls pair up in the same way.
    out += controlRecord("TZarnRVAnnotate", "ZarnRVAnnotate1", "10 16", annotationStream(oneParagraph()));
    out += controlRecord("TZarnRVE", "ZarnRVE1", "200 80", nestedTextStream(oneParagraph()));
    out += controlRecord("TZarnPaint", "ZarnPaint1", "120 90", paintStream());
    out += controlRecord("TZarnFlashInner", "ZarnFlash1", "550 400", flashStream(uncompressedMovie()));
    return out;
}

QByteArray noteWithAnnotationAndBox(const QByteArray &rvf)
{
    using namespace RvfFixture;
    QByteArray out = header("1 1 0 3");
    out += normalTextStyle() + leftParaStyle();
    out += line("0 0 1") + text("") + text("Hello");
    out += controlRecord("TZarnRVAnnotate", "ZarnRVAnnotate1", "10 16", annotationStream(rvf));
    out += controlRecord("TZarnRVE", "ZarnRVE1", "200 80", nestedTextStream(rvf));
    return out;
}

QByteArray noteWithNestedPainting()
{
    // The box holds a complete note with its own header and styles, not a fragment of the outer
    // one.
    const QByteArray box = helloThenControl("TZarnPaint", "ZarnPaint1", "120 90", paintStream());
    return helloThenControl("TZarnRVE", "ZarnRVE1", "320 220", nestedTextStream(box));
}

QByteArray noteWithDoodle()
{
    return helloThenControl("TZarnDoodle", "ZarnDoodle1", "120 90", doodleStream());
}

} // namespace PageObjectFixtures
