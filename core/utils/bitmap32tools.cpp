// 32-bit pictures with their alpha channel: loading a PNG, and the clipboard format that carries the alpha.
#include "core/utils/bitmap32tools.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

// Brings pictures with their alpha from PNG files into memory and on to the clipboard, in ARGB32
// so that a pixel reads as one QRgb. A 3 by 2 picture encodes to 4 + 6 = 10 bytes.
QByteArray AlphaClipboard::encode(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const qint64 pixelCount = qint64(argb.width()) * argb.height();
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(quint32(pixelCount), bytes.data());
    bytes.reserve(4 + pixelCount);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            bytes.append(char(qAlpha(row[x])));
    }
    return bytes;
}

int LoadPngToBitmap32(const QString &fileName, QImage &bitmap)
{
    if (!QFileInfo::exists(fileName))
        return 1;
    const QImage picture(fileName, "PNG");
    // A file that exists but cannot be decoded gives a null bitmap and still returns 0, so callers
    // have to test the bitmap too.
    bitmap = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32);
    return 0;
}

void CopyBitmap32ToClipboard(const QImage &bitmap)
{
    auto *data = new QMimeData;
    data->setImageData(bitmap);
    data->setData(AlphaClipboard::MimeType, AlphaClipboard::encode(bitmap));
    // The clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}
