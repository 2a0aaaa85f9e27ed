// A published sample book: notes with styles, a table, a picture and an annotation, a board, an image, a painting.
#include "samplebook.h"

#include "support/fixturebytes.h"
#include "support/pageobjectfixtures.h"
#include "support/picturefixtures.h"
#include "support/rvffixtures.h"

#include <QPainter>

namespace SampleBook {

// Assembles a whole sample book in memory, from the settings record up to the document that
// travelJournal() returns. The settings are a zero-filled record whose fields are overwritten in
// place at the header's offsets. The pictures are painted at run time and stored as PNG, both as
// items of their own and, scaled down, inside the welcome note and as its preview. The note is put
// together from RVF lines, whose counts and byte sizes must agree with what follows them.
void setInt32(QByteArray &record, int offset, uint32_t value)
{
    record.replace(offset, 4, FixtureBytes().u32(value).bytes());
}

void setShortString(QByteArray &record, int offset, const QByteArray &text)
{
    // The replaced span is the text and one length byte, so the later fields keep their offsets.
    // The caller must leave room: the web address at 444 has 256 bytes before the e-mail address
    // at 700.
    record.replace(offset, int(text.size()) + 1, FixtureBytes().shortString(text).bytes());
}

QByteArray settings(const QByteArray &title)
{
    // Fields not set below stay zero, the splash mode and fade-in among them.
    QByteArray record(1056, '\0');
    record[0] = 1;
    setShortString(record, TitleOffset, title);
    setInt32(record, ClickActionOffset, 1);
    // The spaces around the address are part of the stored value, and it has no scheme.
    setShortString(record, WebAddressOffset, " www.example.com/travel ");
    setShortString(record, EmailAddressOffset, "author@example.com");
    for (int i = 0; i < 8; ++i)
        setInt32(record, FirstSwitchOffset + 4 * i, 1);
    return record;
}

QImage harbourPicture()
{
    QImage picture(240, 160, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the fill must come before any drawing.
    picture.fill(QColor(0x87, 0xCE, 0xEB));
    QPainter painter(&picture);
    painter.fillRect(0, 100, 240, 60, QColor(0x1E, 0x6F, 0xA8));
    painter.setBrush(QColor(0xFF, 0xC8, 0x30));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(180, 50), 22, 22);
    painter.setBrush(QColor(0x8B, 0x45, 0x13));
    // Drawn after the sea, which starts at row 100: the hull covers rows 88 to 101 and so dips two
    // rows into the water.
    painter.drawRect(40, 88, 70, 14);
    return picture;
}

QImage sketchPicture()
{
    QImage picture(120, 90, QImage::Format_ARGB32);
    // Clears the alpha too, so that everything outside the strokes stays transparent in the PNG.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 4));
    painter.drawLine(10, 80, 60, 10);
    painter.drawLine(60, 10, 110, 80);
    painter.setPen(QPen(QColor(0x20, 0x60, 0xC0), 3));
    painter.drawEllipse(QPoint(60, 55), 20, 20);
    return picture;
}

QByteArray welcomeNote()
{
    using namespace RvfFixture;
    // Two text styles, one paragraph style, no list style and six items: heading, text,
    // annotation, table, picture and closing text. Texts inside table cells are not among the six;
    // adding an item outside the table means raising the last number.
    QByteArray out = header("2 1 0 6");
    out += normalTextStyle();
    // size 16, navy, bold
    out += line("16 8388608 536870911 536870911 536870911 1 0 1 1 0 1 0") + text("Heading") + text("Arial");
    out += leftParaStyle();
    out += line("1 0 1") + text("") + text("Welcome to the Travel Journal");
    out += line("0 0 1") + text("") + text("This page has styles, a table, a picture and an annotation ");
    const QByteArray annotation = PageObjectFixtures::annotationStream(oneParagraph());
    // The third number is 0, so the annotation continues the paragraph of the text before it. The
    // last number of the control's line is the size of the stream, taken from the actual bytes.
    out += line("-5 0 0") + text("") + text("TZarnRVAnnotate") + text("ZarnRVAnnotate1")
        + line(("10 16 0 1 " + QByteArray::number(annotation.size())).constData()) + bytes(annotation);
    // a 2 x 2 table whose first row is one merged cell
    out += line("-20 0 1") + text("");
    // The closing 3 is the number of cell records: the grid has four places, but the first cell
    // spans two columns.
    out += line("2 2 -100 1 1 2 2 2 2 2 536870911 -2147483640 -2147483640 0 0 3") + text("") + bytes("");
    out += line("0 0");
    // Row 0, column 0, one row high and two columns wide; the final 1 is the number of items in
    // the cell.
    out += line("0 0 1 2 65535 536870911 0 0 0 0 0 1") + text("") + bytes("");
    out += line("1 0 1") + text("") + text("Itinerary");
    out += line("1 0 1 1 536870911 536870911 0 0 0 0 0 1") + text("") + bytes("");
    out += line("0 0 1") + text("") + text("Day 1: Harbour");
    out += line("1 1 1 1 536870911 536870911 0 0 0 0 0 1") + text("") + bytes("");
    out += line("0 0 1") + text("") + text("Day 2: Hills");
    // scaled() ignores the aspect ratio by default, so the 3:2 picture is stretched to 4:3.
    const QByteArray png = PictureFixtures::pngOf(harbourPicture().scaled(64, 48));
    out += line("-3 0 1") + text("") + text("TPNGObject")
        + line(("0 0 0 " + QByteArray::number(png.size())).constData()) + bytes(png);
    out += line("0 0 1") + text("") + text("Rest the mouse on the pin to read the annotation.");
    return out;
}

DataFileFixture::Document travelJournal(const QByteArray &scrambledPassword)
{
    DataFileFixture::Document document;
    document.focusedId = WelcomeNoteId;
    document.settings = settings("Travel Journal");
    document.fontName = "Sans";

    DataFileFixture::Item notebook;
    notebook.id = NotebookId;
    notebook.name = QStringLiteral("Travel Journal");
    notebook.kind = 0;
    notebook.imageIndex = 0;
    notebook.expanded = 1;
    notebook.boardAutoArrange = 0;

    DataFileFixture::Item welcome;
    welcome.depth = 1;
    welcome.id = WelcomeNoteId;
    welcome.name = QStringLiteral("Welcome");
    welcome.comments = QStringLiteral("Where the journey starts");
    welcome.content = welcomeNote();
    welcome.preview = PictureFixtures::pngOf(harbourPicture().scaled(48, 32));

    // A copy keeps whatever is not set again: the locked note has the depth and preview of the
    // welcome note, but its own content. Changes to the welcome item above this line carry over.
    DataFileFixture::Item locked = welcome;
    locked.id = LockedNoteId;
    locked.name = QStringLiteral("Private diary");
    locked.comments = QStringLiteral("Not for everyone");
    locked.password = scrambledPassword;
    locked.content = RvfFixture::oneParagraph();

    DataFileFixture::Item harbour;
    harbour.depth = 1;
    harbour.id = HarbourImageId;
    harbour.name = QStringLiteral("Harbour");
    harbour.kind = 3;
    harbour.imageIndex = 24;
    harbour.imageFormat = 102;
    harbour.content = PictureFixtures::pngOf(harbourPicture());
    harbour.cardLeft = 200;
    harbour.cardTop = 20;

    // The image index, depth and left edge come from the harbour item; only the top edge moves,
    // from 20 to 130, and to 240 for the next one.
    DataFileFixture::Item sketch = harbour;
    sketch.id = SketchPaintingId;
    sketch.name = QStringLiteral("Sketch");
    sketch.kind = 4;
    sketch.imageFormat = 0;
    sketch.content = PictureFixtures::pngOf(sketchPicture());
    sketch.cardTop = 130;

    DataFileFixture::Item oldScan = harbour;
    oldScan.id = OldScanImageId;
    oldScan.name = QStringLiteral("Old scan");
    oldScan.imageFormat = 111;
    // Only a 27-byte signature with no image data behind it; the explicit length leaves out the
    // literal's terminating zero.
    oldScan.content = QByteArray("Paint Shop Pro Image File\n\x1a", 27);
    oldScan.cardTop = 240;

    DataFileFixture::Item plan = harbour;
    plan.id = PlanDrawingId;
    plan.name = QStringLiteral("Route plan");
    plan.kind = 5;
    plan.content.clear();
    plan.cardLeft = 0; // placed in the column

    // The order matters: the notebook comes first, and the items of depth 1 after it are its
    // contents.
    document.items = { notebook, welcome, locked, harbour, sketch, oldScan, plan };
    return document;
}

} // namespace SampleBook
