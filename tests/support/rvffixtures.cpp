// Fixture writer of RVF notes: literal lines following the layout of our RVF form.
#include "rvffixtures.h"

namespace RvfFixture {

QByteArray line(const char *numbers)
{
    return QByteArray(numbers) + "\r\n";
}

QByteArray text(const QString &value)
{
    QByteArray out;
    for (QChar character : value) {
        out.append(char(character.unicode() & 0xFF));
        out.append(char(character.unicode() >> 8));
    }
    out.append("\x29\x20\r\n", 4);
    return out;
}

QByteArray bytes(const QByteArray &value)
{
    return value + "\r\n";
}

QByteArray header(const char *counts)
{
    return QByteArray("-8 1 3\r\n-9 QBRVF 1 ") + counts + "\r\n";
}

QByteArray headerOfVersion(const char *version, const char *counts)
{
    return QByteArray("-8 1 3\r\n-9 QBRVF ") + version + " " + counts + "\r\n";
}

QByteArray tinyPng()
{
    static const unsigned char png[] = { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
        0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15,
        0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05,
        0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82 };
    return QByteArray(reinterpret_cast<const char *>(png), sizeof png);
}

QByteArray unknownControlStream()
{
    return QByteArray("TPF0\x0bTZarnWidget\x07Widget1\x00\x00", 26);
}

// size color backColor hoverColor hoverBackColor style styleEx charset unicode jump standard vShift
QByteArray normalTextStyle()
{
    return line("10 -2147483640 536870911 536870911 536870911 0 0 1 1 0 1 0") + text("Normal") + text("Arial");
}

// alignment firstIndent leftIndent rightIndent spaceBefore spaceAfter lineSpacing lineSpacingType borderWidth
// borderColor borderStyle borderSides backgroundColor standard
QByteArray leftParaStyle()
{
    return line("0 0 0 0 0 0 100 0 0 -2147483640 0 15 536870911 1") + text("Left");
}

QByteArray linkParagraph(const QString &target, const QString &caption)
{
    QByteArray out = header("2 1 0 1");
    out += normalTextStyle();
    out += line("10 16711680 536870911 255 536870911 4 0 1 1 1 0 0") + text("Link") + text("Arial");
    out += leftParaStyle();
    out += line("1 0 1") + text(target) + text(caption);
    return out;
}

QByteArray fixedWidthTable(const QString &word, int width)
{
    const QByteArray cellLine = "0 %1 1 1 536870911 536870911 " + QByteArray::number(width) + " 0 0 0 0 1";
    QByteArray out = header("1 1 0 1") + normalTextStyle() + leftParaStyle();
    out += line("-20 0 1") + text("");
    out += line("1 2 0 1 1 2 2 2 2 2 536870911 -2147483640 -2147483640 0 0 2") + text("") + bytes("");
    out += line("0"); // the one row's height
    out += line(QByteArray(cellLine).replace("%1", "0").constData()) + text("") + bytes("");
    out += line("0 0 1") + text("") + text(word);
    out += line(QByteArray(cellLine).replace("%1", "1").constData()) + text("") + bytes("");
    out += line("0 0 1") + text("") + text(QStringLiteral("b"));
    return out;
}

QByteArray oneParagraph()
{
    return header("1 1 0 1") + normalTextStyle() + leftParaStyle() + line("0 0 1") + text("") + text("Hello");
}

QByteArray namedPictures()
{
    return headerOfVersion("2", "1 1 0 3") + normalTextStyle() + leftParaStyle() + line("-3 0 1") + text("")
        + text("TPNGObject") + line("0 0 0 67") + bytes(tinyPng()) + text("My Page_files/cat.png") + text("A cat")
        + line("-10 0 0") + text("http://example.com/") + text("TPNGObject") + line("1 1 0 67") + bytes(tinyPng())
        + text("") + text("") + line("0 0 1") + text("") + text("after");
}

QByteArray everyItemKind()
{
    QByteArray out = header("3 2 1 21");
    out += normalTextStyle();
    out += line("10 -2147483640 536870911 536870911 536870911 1 0 1 1 0 1 0") + text("Bold") + text("Arial");
    out += line("10 16711680 536870911 255 536870911 4 0 1 1 1 0 0") + text("Link") + text("Arial");
    out += leftParaStyle();
    out += line("2 0 0 0 0 0 100 0 0 -2147483640 0 15 536870911 1") + text("Centered");
    // list: levelCount standard, name; level: listType startFrom leftIndent markerIndent firstIndent fontSize
    // fontColor fontStyle pictureSize, format, font, picture class, picture
    out += line("1 1") + text("Numbers");
    out += line("2 1 24 0 0 10 -2147483640 0 0") + text("%0:s.") + text("Arial") + text("") + bytes("");

    // paragraph 0: three runs, the last a link with a tag
    out += line("0 0 1") + text("") + text("Hello ");
    out += line("1 0 0") + text("") + text("world");
    out += line("2 0 0") + text("quillbox://id.7") + text("link");
    // paragraph 1, centred, with a checkpoint
    out += line("-2 1 0") + text("") + text("top") + line("0");
    out += line("0 1 1") + text("") + text("Anchored");
    // two numbered paragraphs
    out += line("-11 0 1") + text("") + line("0 0 1 0");
    out += line("0 0 0") + text("") + text("First");
    out += line("-11 0 1") + text("") + line("0 0 1 0");
    out += line("0 0 0") + text("") + text("Second");
    // pictures, bullet and hotspot
    out += line("-3 0 1") + text("") + text("TPNGObject") + line("1 1 0 67") + bytes(tinyPng());
    out += line("-10 0 0") + text("http://example.com") + text("TPNGObject") + line("1 1 0 67") + bytes(tinyPng());
    out += line("-6 0 0") + text("") + text("ImageListNoteBullets") + line("3 -1");
    out += line("-4 0 0") + text("x") + text("ImageListNoteBullets") + line("1 2");
    // a tab between two runs
    out += line("0 0 1") + text("") + text("a");
    out += line("-12 0 0") + text("") + line("0");
    out += line("0 0 0") + text("") + text("b");
    // a horizontal line
    out += line("-1 0 1") + text("") + line("2 0 0");
    // a control of a class nobody registers
    out += line("-5 0 1") + text("") + text("TZarnWidget") + text("Widget1") + line("300 200 0 1 26")
        + bytes(unknownControlStream());
    // a 2 x 2 table whose first row is one merged cell
    // rows columns bestWidth borderWidth cellBorderWidth cellPadding cellVSpacing cellHSpacing borderVSpacing
    // borderHSpacing color borderColor cellBorderColor bgStyle bgSize cellCount
    out += line("-20 0 1") + text("");
    out += line("2 2 -100 1 1 2 2 2 2 2 536870911 -2147483640 -2147483640 0 0 3") + text("") + bytes("");
    out += line("0 0");
    // row column rowSpan columnSpan color borderColor bestWidth bestHeight vAlign bgStyle bgSize recordCount
    out += line("0 0 1 2 65535 536870911 0 0 0 0 0 1") + text("") + bytes("");
    out += line("0 0 1") + text("") + text("Merged");
    out += line("1 0 1 1 536870911 536870911 0 0 0 0 0 1") + text("") + bytes("");
    out += line("0 0 1") + text("") + text("A");
    out += line("1 1 1 1 536870911 536870911 0 0 1 0 0 2") + text("") + bytes("");
    out += line("-2 0 0") + text("cell anchor") + text("inner") + line("1");
    out += line("0 0 1") + text("") + text("B");
    // an empty paragraph and a last one
    out += line("0 0 1") + text("") + text("");
    out += line("0 0 1") + text("") + text("End");
    return out;
}

QByteArray otherSheetFragment()
{
    // text styles: 0 Normal (same look as the note's 0), 1 a red 14-point style the note lacks, 2 the same look as
    // the note's bold style under another name; paragraph styles: 0 centred, 1 left
    QByteArray out = header("3 2 0 4");
    out += normalTextStyle();
    out += line("14 255 536870911 536870911 536870911 0 0 1 1 0 1 0") + text("Red") + text("Arial");
    out += line("10 -2147483640 536870911 536870911 536870911 1 0 1 1 0 1 0") + text("Strong") + text("Arial");
    out += line("2 0 0 0 0 0 100 0 0 -2147483640 0 15 536870911 1") + text("Middle");
    out += leftParaStyle();
    out += line("1 0 1") + text("") + text("red ");
    out += line("2 0 0") + text("") + text("strong");
    out += line("0 1 1") + text("") + text("plain");
    out += line("1 1 0") + text("") + text(" more red");
    return out;
}

} // namespace RvfFixture
