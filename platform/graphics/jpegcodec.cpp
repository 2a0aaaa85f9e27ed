// JPEG pictures through libjpeg: encoding with a quality and progressive output, and decoding.
#include "jpegcodec.h"

#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#if !defined(JCS_EXTENSIONS)
#error "libjpeg-turbo's extended colour spaces are needed (JCS_EXT_BGRX and friends)"
#endif

namespace {

constexpr int MaxQuality = 100;
// A real progressive file has about ten scans; thousands of tiny scans only make a damaged file slow to read.
constexpr int MaxScans = 500;
// Used when Qt's picture allocation limit is switched off.
constexpr qint64 FallbackAllocationLimitBytes = 256ll * 1024 * 1024;

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the setjmp of
// the call in progress. The functions that call libjpeg own no C++ object with a destructor, so the jump
// skips none.
struct JpegErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpOnError(j_common_ptr info)
{
    auto *manager = reinterpret_cast<JpegErrorManager *>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (corrupt data that libjpeg can step over, a file that ends early) are not printed.
void ignoreMessage(j_common_ptr) { }

void installErrorManager(JpegErrorManager *manager, jpeg_common_struct *info)
{
    info->err = jpeg_std_error(&manager->base);
    manager->base.error_exit = jumpOnError;
    manager->base.output_message = ignoreMessage;
    manager->message[0] = '\0';
}

qint64 allocationLimitBytes()
{
    const int limitMegabytes = QImageReader::allocationLimit();
    return limitMegabytes > 0 ? qint64(limitMegabytes) * 1024 * 1024 : FallbackAllocationLimitBytes;
}

// ---- encoding ----

struct EncodeJob
{
    const QImage *image; // Format_ARGB32 or Format_Grayscale8
    int quality;
    bool progressive;
    unsigned char *output = nullptr; // malloc'ed by libjpeg
    unsigned long outputSize = 0;
};

J_COLOR_SPACE inputColorSpaceOf(const QImage &image)
{
    if (image.format() == QImage::Format_Grayscale8)
        return JCS_GRAYSCALE;
    // Format_ARGB32 is one 32-bit value per pixel, so its byte order follows the machine's.
    return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
}

void writeScanlines(jpeg_compress_struct *info, const QImage &image)
{
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
}

bool runCompression(jpeg_compress_struct *info, JpegErrorManager *errors, EncodeJob *job)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_create_compress(info);
    jpeg_mem_dest(info, &job->output, &job->outputSize);
    const QImage &image = *job->image;
    info->image_width = static_cast<JDIMENSION>(image.width());
    info->image_height = static_cast<JDIMENSION>(image.height());
    info->in_color_space = inputColorSpaceOf(image);
    info->input_components = info->in_color_space == JCS_GRAYSCALE ? 1 : 4;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, job->quality, TRUE);
    if (job->progressive)
        jpeg_simple_progression(info);
    jpeg_start_compress(info, TRUE);
    writeScanlines(info, image);
    jpeg_finish_compress(info);
    return true;
}

// ---- decoding ----

struct DecodeJob
{
    const unsigned char *input;
    unsigned long inputSize;
    QImage *image;
    bool tooManyScans = false;
    bool tooLarge = false;
};

struct ScanLimit
{
    jpeg_progress_mgr base;
    DecodeJob *job;
};

void stopAfterTooManyScans(j_common_ptr info)
{
    auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number <= MaxScans)
        return;
    reinterpret_cast<ScanLimit *>(info->progress)->job->tooManyScans = true;
    info->err->msg_code = JERR_NOTIMPL;
    (*info->err->error_exit)(info);
}

bool isCmyk(const jpeg_decompress_struct &info)
{
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// Adobe programs store CMYK inverted (0 is full ink) and mark such files with their APP14 marker.
QRgb cmykToRgb(const JSAMPLE *cmyk, bool inverted)
{
    int cyan = cmyk[0], magenta = cmyk[1], yellow = cmyk[2], black = cmyk[3];
    if (!inverted) {
        cyan = 255 - cyan;
        magenta = 255 - magenta;
        yellow = 255 - yellow;
        black = 255 - black;
    }
    return qRgb(cyan * black / 255, magenta * black / 255, yellow * black / 255);
}

void readCmykScanlines(jpeg_decompress_struct *info, QImage *image)
{
    JSAMPARRAY buffer
        = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE, info->output_width * 4, 1);
    const bool inverted = info->saw_Adobe_marker;
    while (info->output_scanline < info->output_height) {
        const int y = static_cast<int>(info->output_scanline);
        jpeg_read_scanlines(info, buffer, 1);
        auto *pixels = reinterpret_cast<QRgb *>(image->scanLine(y));
        for (JDIMENSION x = 0; x < info->output_width; ++x)
            pixels[x] = cmykToRgb(buffer[0] + x * 4, inverted);
    }
}

void readRgbScanlines(jpeg_decompress_struct *info, QImage *image)
{
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
}

bool fitsAllocationLimit(const jpeg_decompress_struct &info)
{
    const qint64 bytes = qint64(info.image_width) * qint64(info.image_height) * 4;
    return bytes > 0 && bytes <= allocationLimitBytes();
}

bool runDecompression(jpeg_decompress_struct *info, JpegErrorManager *errors, ScanLimit *scanLimit, DecodeJob *job)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_create_decompress(info);
    info->mem->max_memory_to_use = static_cast<long>(allocationLimitBytes());
    info->progress = &scanLimit->base;
    jpeg_mem_src(info, job->input, job->inputSize);
    jpeg_read_header(info, TRUE);
    if (!fitsAllocationLimit(*info)) {
        job->tooLarge = true;
        return false;
    }
    const bool cmyk = isCmyk(*info);
    // Format_ARGB32 is one 32-bit value per pixel, so its byte order follows the machine's.
    info->out_color_space = cmyk ? JCS_CMYK : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB);
    jpeg_start_decompress(info);
    *job->image
        = QImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height), QImage::Format_ARGB32);
    if (job->image->isNull()) {
        job->tooLarge = true;
        return false;
    }
    if (cmyk)
        readCmykScanlines(info, job->image);
    else
        readRgbScanlines(info, job->image);
    jpeg_finish_decompress(info);
    return true;
}

QString decodeErrorMessage(const DecodeJob &job, const JpegErrorManager &errors)
{
    if (job.tooLarge)
        return QStringLiteral("The JPEG picture is too large to be shown.");
    if (job.tooManyScans)
        return QStringLiteral("The JPEG picture has too many scans.");
    return QStringLiteral("The JPEG picture cannot be read: %1").arg(QString::fromLatin1(errors.message));
}

} // namespace

namespace JpegCodec {

std::optional<QByteArray> encode(const QImage &image, int quality, bool progressive)
{
    if (image.isNull())
        return std::nullopt;
    const QImage source
        = image.format() == QImage::Format_Grayscale8 ? image : image.convertToFormat(QImage::Format_ARGB32);
    EncodeJob job { &source, std::clamp(quality, 0, MaxQuality), progressive };
    jpeg_compress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegErrorManager errors;
    installErrorManager(&errors, reinterpret_cast<jpeg_common_struct *>(&info));
    const bool written = runCompression(&info, &errors, &job);
    jpeg_destroy_compress(&info);
    std::optional<QByteArray> result;
    if (written && job.output)
        result = QByteArray(reinterpret_cast<const char *>(job.output), static_cast<qsizetype>(job.outputSize));
    std::free(job.output);
    return result;
}

DecodedPicture decode(QByteArrayView bytes)
{
    DecodedPicture result;
    if (bytes.isEmpty())
        return result;
    QImage image;
    DecodeJob job { reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<unsigned long>(bytes.size()),
        &image };
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegErrorManager errors;
    installErrorManager(&errors, reinterpret_cast<jpeg_common_struct *>(&info));
    ScanLimit scanLimit { { stopAfterTooManyScans, 0, 0, 0, 0 }, &job };
    const bool decoded = runDecompression(&info, &errors, &scanLimit, &job);
    // libjpeg steps over a file that ends early, and over damaged data, with a warning each.
    const bool warned = info.err && info.err->num_warnings > 0;
    jpeg_destroy_decompress(&info);
    if (decoded) {
        result.image = std::move(image);
        result.incomplete = warned;
    } else {
        result.error = decodeErrorMessage(job, errors);
    }
    return result;
}

} // namespace JpegCodec
