// Export of the whole notebook board as a picture file or a web page.
#include "pagecontent/board/boardexport.h"

#include "pagecontent/board/boardpainter.h"
#include "pagecontent/board/mindscapemodel.h"
#include "platform/graphics/bmpwriter.h"
#include "platform/graphics/jpegcodec.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/pngwriter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <optional>

namespace {

// Paints the whole board into one picture, encodes it in the chosen form and saves it beside the
// requested name with a fitting extension. ExportCanvas leads: it checks the kind, renders,
// encodes in memory and only then writes, so a failed conversion leaves no file behind. For a web
// page it writes the page first and then the JPEG the page refers to. Files written and the error
// text gather in one BoardExportResult.
constexpr int ExportJpegQuality = 75;
// The colour reduction of the small-palette bitmaps goes through a JPEG of the best quality.
constexpr int ReductionJpegQuality = 100;
// The picture in 8 bits through a palette made from its colours.
QImage indexed8(const QImage &image)
{
    // The colour table comes from the same map that yields the indexes, so both agree. The palette
    // is asked for 256 colours because an index has to fit one byte.
    NearestColorMap colours(Palette::medianCut(image, 256));
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(colours.palette());
    for (int y = 0; y < image.height(); ++y) {
        // Reads the pixels as 32-bit values, so the picture must be in a 32-bit format, as the
        // rendered board is.
        const auto *source = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *target = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            target[x] = uchar(colours.indexOf(source[x]));
    }
    return indexed;
}

// Fewer colours: the picture passes through a JPEG first, as the small-palette bitmaps always did.
std::optional<QByteArray> reducedBmp(const QImage &image, int bitsPerPixel)
{
    const std::optional<QByteArray> jpeg = JpegCodec::encode(image, ReductionJpegQuality, false);
    if (!jpeg)
        return std::nullopt;
    const DecodedPicture decoded = JpegCodec::decode(*jpeg);
    if (!decoded.hasPicture())
        return std::nullopt;
    return BmpWriter::write(decoded.image, bitsPerPixel);
}

std::optional<QByteArray> encodeKind(const QImage &board, int kind)
{
    switch (kind) {
    case ExportJpeg:
    case ExportHtml:
        return JpegCodec::encode(board, ExportJpegQuality, true);
    case ExportBmpFullColour:
        return BmpWriter::write(board, 24);
    case ExportBmp8Bit:
        return reducedBmp(board, 8);
    case ExportBmp4Bit:
        return reducedBmp(board, 4);
    case ExportPngWithAlpha:
        return PngWriter::write(board);
    case ExportPng:
        // The conversion to RGB32 drops the alpha channel, which sets this form apart from
        // ExportPngWithAlpha.
        return PngWriter::write(board.convertToFormat(QImage::Format_RGB32));
    case ExportPng8Bit:
        return PngWriter::write(indexed8(board));
    default:
        return std::nullopt;
    }
}

QString extensionOf(int kind)
{
    switch (kind) {
    case ExportBmpFullColour:
    case ExportBmp8Bit:
    case ExportBmp4Bit:
        return QStringLiteral("bmp");
    case ExportPngWithAlpha:
    case ExportPng:
    case ExportPng8Bit:
        return QStringLiteral("png");
    // Covers ExportHtml as well as ExportJpeg: the picture beside the page is a JPEG, and
    // BoardHtmlPage refers to it by the same "jpg" extension.
    default:
        return QStringLiteral("jpg");
    }
}

// Written through a temporary file, so a failure leaves any older file whole.
bool saveWhole(const QString &fileName, const QByteArray &bytes, BoardExportResult &result)
{
    QSaveFile file(fileName);
    // A short write counts as a failure. Without a commit QSaveFile discards the temporary file
    // when it is destroyed.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        result.writtenFiles << fileName;
        return true;
    }
    result.error = QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString());
    return false;
}

} // namespace

QString ReplaceFileExtension(const QString &fileName, const QString &extension)
{
    const qsizetype lastSeparator = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype lastDot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name does not count: "a.b/board" becomes "a.b/board.jpg", while
    // "x/board.old.bmp" becomes "x/board.old.jpg". With neither dot nor slash both positions are
    // -1 and the extension is appended.
    if (lastDot <= lastSeparator)
        return fileName + QLatin1Char('.') + extension;
    return fileName.left(lastDot + 1) + extension;
}

QString ColorToHtml(TColor color)
{
    const TColor rgb = colorToRgb(color);
    // Each part is padded to two digits, so a red of 10 gives "0A" and not "A".
    return QStringLiteral("#%1%2%3")
        .arg(colorRed(rgb), 2, 16, QLatin1Char('0'))
        .arg(colorGreen(rgb), 2, 16, QLatin1Char('0'))
        .arg(colorBlue(rgb), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString BoardHtmlPage(const QString &htmlFileName)
{
    const QFileInfo page(htmlFileName);
    const QString title = page.completeBaseName().toHtmlEscaped();
    const QString picture = QFileInfo(ReplaceFileExtension(htmlFileName, QStringLiteral("jpg"))).fileName();
    // Percent encoding makes the name fit a URL, for example a space becomes "%20"; its result is
    // plain ASCII, so reading it as Latin-1 loses nothing.
    const QString source = QString::fromLatin1(QUrl::toPercentEncoding(picture)).toHtmlEscaped();
    return QStringLiteral("<HTML><HEAD><TITLE>") + title + QStringLiteral("</TITLE></HEAD>")
        + QStringLiteral("<BODY bgcolor=\"") + ColorToHtml(clWhite) + QStringLiteral("\">")
        + QStringLiteral("<img src=\"") + source + QStringLiteral("\">") + QStringLiteral("</BODY></HTML>");
}

QImage RenderBoardForExport(MindscapeModel &board)
{
    // The extent has to be computed before it is read below for the picture's size.
    board.ComputeExtent();
    board.ScrollOffset = QPoint(0, 0);
    if (board.ExtentWidth() <= 0 || board.ExtentHeight() <= 0)
        return {};
    QImage image(board.ExtentWidth(), board.ExtentHeight(), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    BoardPainter(board).PaintBoard(image, false);
    return image;
}

BoardExportResult ExportCanvas(MindscapeModel &board, int kind, const QString &fileName)
{
    BoardExportResult result;
    // An unknown kind returns an empty result, for which succeeded() is true; callers see from
    // writtenFiles that nothing was written.
    if (kind < ExportJpeg || kind > ExportHtml)
        return result;
    const QImage image = RenderBoardForExport(board);
    if (image.isNull()) {
        // A null picture has two causes. An empty board has no extent and is no error; with an
        // extent, the picture could not be allocated.
        if (board.ExtentWidth() > 0 && board.ExtentHeight() > 0)
            result.error = QStringLiteral("The board is too large to export as one picture.");
        return result;
    }
    const std::optional<QByteArray> bytes = encodeKind(image, kind);
    if (!bytes) {
        result.error = QStringLiteral("The picture could not be converted.");
        return result;
    }
    // For "board.htm" this writes "board.html" and the step below "board.jpg". If the page fails
    // the picture is not tried; if the picture fails, the page stays and is listed beside the
    // error.
    if (kind == ExportHtml) {
        const QString htmlName = ReplaceFileExtension(fileName, QStringLiteral("html"));
        if (!saveWhole(htmlName, BoardHtmlPage(htmlName).toUtf8() + "\r\n", result))
            return result;
    }
    saveWhole(ReplaceFileExtension(fileName, extensionOf(kind)), *bytes, result);
    return result;
}
