// Export of the notebook board: each file form's header and picture size, the web page, and empty boards.
#include "pagecontent/board/boardexport.h"
#include "pagecontent/board/mindscapemodel.h"
#include "platform/clock/fakeclock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Exports a board with one card in each file form and checks the bytes on disk against the
// published layouts of BMP, JPEG and PNG. The small readers pick numbers out of a file at a fixed
// offset, little-endian for BMP and big-endian for PNG; they do not check bounds, so tests first
// assert a minimum size. Each test has its own board and temporary folder, and further tests cover
// the web page, failures and the helpers for names and colours.
quint32 le32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 le16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 be32(const QByteArray &b, int at)
{
    return qFromBigEndian<quint32>(b.constData() + at);
}

// A file that cannot be opened gives an empty array, which the size checks in the tests then catch
// before any offset is read.
QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One 100 x 75 card at (10, 10): the exported picture is 120 x 95.
class BoardExport : public ::testing::Test
{
protected:
    BoardExport()
    {
        board.ViewSize = QSize(400, 300);
        board.AddCell(10, 10);
    }

    QString path(const QString &name) const { return folder.filePath(name); }

    // Declared before the board, so it is constructed first and destroyed last.
    FakeClock clock;
    MindscapeModel board;
    QTemporaryDir folder;
};

// The picture follows the card, not the 400 x 300 view: 10 + 100 + 10 is 120 and 10 + 75 + 10 is
// 95.
constexpr int Width = 120;
constexpr int Height = 95;

} // namespace

TEST_F(BoardExport, BitmapsCarryTheirDepthAndExactSize)
{
    struct Case
    {
        int kind;
        int bits;
        int rowBytes;
    };
    // Rows are padded to whole 4-byte words: 120 px of 24 bits take 360 bytes, of 8 bits 120, of 4 bits 60.
    for (const Case &c :
        { Case { ExportBmpFullColour, 24, 360 }, Case { ExportBmp8Bit, 8, 120 }, Case { ExportBmp4Bit, 4, 60 } }) {
        // The name is given with .png on purpose: the kind decides the extension, and the file
        // must come out as board.bmp.
        const BoardExportResult result = ExportCanvas(board, c.kind, path("board.png"));
        ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
        ASSERT_EQ(result.writtenFiles, QStringList { path("board.bmp") });
        const QByteArray bmp = readAll(path("board.bmp"));
        // 54 bytes are the 14-byte file header and the 40-byte info header, which contain the
        // fields read below.
        ASSERT_GE(bmp.size(), 54);
        EXPECT_EQ(bmp.left(2), "BM");
        EXPECT_EQ(le32(bmp, 14), 40u) << "info header size";
        EXPECT_EQ(le32(bmp, 18), quint32(Width));
        EXPECT_EQ(le32(bmp, 22), quint32(Height));
        EXPECT_EQ(le16(bmp, 28), c.bits);
        const quint32 paletteEntries = le32(bmp, 46);
        if (c.bits == 24)
            EXPECT_EQ(paletteEntries, 0u);
        else
            EXPECT_LE(paletteEntries, 1u << c.bits);
        // Palette entries take 4 bytes each and stand between headers and pixels. With 256 entries
        // the pixels start at 54 + 1024 = 1078, and the 8-bit file is 1078 + 120 * 95 = 12478
        // bytes long.
        const quint32 pixelOffset = 54 + 4 * paletteEntries;
        EXPECT_EQ(le32(bmp, 10), pixelOffset);
        EXPECT_EQ(le32(bmp, 2), pixelOffset + c.rowBytes * Height);
        EXPECT_EQ(quint32(bmp.size()), pixelOffset + c.rowBytes * Height) << "bits " << c.bits;
    }
}

TEST_F(BoardExport, JpegIsProgressiveAndOfTheBoardsSize)
{
    ASSERT_TRUE(ExportCanvas(board, ExportJpeg, path("shot.bmp")).succeeded());
    const QByteArray jpeg = readAll(path("shot.jpg"));
    ASSERT_GE(jpeg.size(), 4);
    // FF D8 is the marker that opens a JPEG file.
    EXPECT_EQ(quint8(jpeg[0]), 0xFF);
    EXPECT_EQ(quint8(jpeg[1]), 0xD8);
    const qsizetype progressiveFrame = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
    ASSERT_GT(progressiveFrame, 0) << "start of a progressive frame";
    // SOF2: marker, length (2), precision (1), height (2), width (2), big-endian.
    EXPECT_EQ(qFromBigEndian<quint16>(jpeg.constData() + progressiveFrame + 5), Height);
    EXPECT_EQ(qFromBigEndian<quint16>(jpeg.constData() + progressiveFrame + 7), Width);
}

TEST_F(BoardExport, PngsDifferInColourTypeAndAreNotInterlaced)
{
    struct Case
    {
        int kind;
        int colourType;
    };
    // In PNG, colour type 6 is colour with alpha, 2 is colour without it and 3 is a palette. All
    // three exports go to board.png, each replacing the one before.
    for (const Case &c : { Case { ExportPngWithAlpha, 6 }, Case { ExportPng, 2 }, Case { ExportPng8Bit, 3 } }) {
        ASSERT_TRUE(ExportCanvas(board, c.kind, path("board")).succeeded());
        const QByteArray png = readAll(path("board.png"));
        // 33 bytes are the 8-byte signature and the complete IHDR chunk: 4 for length, 4 for type,
        // 13 of data and 4 for the checksum. Width therefore starts at 16 and the colour type is
        // at 25.
        ASSERT_GE(png.size(), 33);
        EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(png.mid(12, 4), "IHDR");
        EXPECT_EQ(be32(png, 16), quint32(Width));
        EXPECT_EQ(be32(png, 20), quint32(Height));
        EXPECT_EQ(int(png[25]), c.colourType) << "kind " << c.kind;
        EXPECT_EQ(int(png[28]), 0) << "interlace method";
    }
}

TEST_F(BoardExport, PngWithAlphaKeepsTheBoardsAlpha)
{
    board.BackgroundColor = 0x80FFFFFF;
    ASSERT_TRUE(ExportCanvas(board, ExportPngWithAlpha, path("board.png")).succeeded());
    const QImage picture(path("board.png"));
    // (2, 2) lies in the 10-pixel margin, where only the half-transparent background shows; (60,
    // 50) is inside the card, which stays opaque.
    EXPECT_EQ(qAlpha(picture.pixel(2, 2)), 0x80);
    EXPECT_EQ(qAlpha(picture.pixel(60, 50)), 0xFF) << "card body";
}

TEST_F(BoardExport, WebPageNamesTheJpegBesideIt)
{
    const BoardExportResult result = ExportCanvas(board, ExportHtml, path("board.png"));
    ASSERT_TRUE(result.succeeded());
    // The order matters to this comparison: the page comes first, then its picture.
    EXPECT_EQ(result.writtenFiles, (QStringList { path("board.html"), path("board.jpg") }));
    EXPECT_EQ(readAll(path("board.html")),
        "<HTML><HEAD><TITLE>board</TITLE></HEAD><BODY bgcolor=\"#FFFFFF\"><img src=\"board.jpg\"></BODY></HTML>\r\n");
    EXPECT_EQ(QImage(path("board.jpg")).size(), QSize(Width, Height));
}

TEST_F(BoardExport, WebPageEscapesTheFileName)
{
    // The same name is escaped in two ways: as HTML entities in the title and percent-encoded in
    // the image address. The folder is dropped and .html gives way to .jpg.
    EXPECT_EQ(BoardHtmlPage("/tmp/a&b <x>\".html"),
        "<HTML><HEAD><TITLE>a&amp;b &lt;x&gt;&quot;</TITLE></HEAD><BODY bgcolor=\"#FFFFFF\">"
        "<img src=\"a%26b%20%3Cx%3E%22.jpg\"></BODY></HTML>");
}

TEST_F(BoardExport, EmptyBoardOrUnknownKindWritesNothing)
{
    EXPECT_TRUE(ExportCanvas(board, 8, path("board.png")).writtenFiles.isEmpty());
    board.Clear();
    const BoardExportResult result = ExportCanvas(board, ExportBmpFullColour, path("board.png"));
    // Having nothing to export is a success with an empty file list, not an error.
    EXPECT_TRUE(result.succeeded());
    EXPECT_TRUE(result.writtenFiles.isEmpty());
    // Covers the call with the unknown kind as well, since both used this folder.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(BoardExport, ScrollsBackToTheOriginAndReportsAnUnwritableFolder)
{
    board.ScrollOffset = QPoint(40, 30);
    // The folder "missing" is never created, so writing fails. The scroll offset must be back at
    // the origin even then.
    const BoardExportResult result = ExportCanvas(board, ExportJpeg, path("missing/board.jpg"));
    EXPECT_FALSE(result.succeeded());
    EXPECT_TRUE(result.error.contains("missing/board.jpg"));
    EXPECT_EQ(board.ScrollOffset, QPoint(0, 0));
}

TEST(BoardExportNames, ExtensionIsReplacedInTheLastPathElementOnly)
{
    struct Case
    {
        const char *name, *replaced;
    };
    // A dot in a folder name is no extension, only the last of several extensions is replaced, and
    // a trailing dot counts as an empty one.
    for (const Case &c : { Case { "/a/board.png", "/a/board.jpg" }, Case { "/a/board", "/a/board.jpg" },
             Case { "/a.b/board", "/a.b/board.jpg" }, Case { "x.tar.gz", "x.tar.jpg" },
             Case { "/a/board.", "/a/board.jpg" } })
        EXPECT_EQ(ReplaceFileExtension(c.name, "jpg"), c.replaced) << c.name;
}

TEST(BoardExportNames, ColoursAsHtmlAreUpperCaseHex)
{
    EXPECT_EQ(ColorToHtml(clWhite), "#FFFFFF");
    // 0x0A checks that a single-digit value keeps its leading zero.
    EXPECT_EQ(ColorToHtml(rgbColor(0x0A, 0xB0, 0x3c)), "#0AB03C");
}
