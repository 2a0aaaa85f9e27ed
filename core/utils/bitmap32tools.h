// 32-bit pictures with their alpha channel: loading a PNG, and the clipboard format that carries the alpha.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace AlphaClipboard {
// The clipboard format "G32 Bitmap32 Alpha Channel" as a MIME type of our own.
inline const QString MimeType = QStringLiteral("application/x-quillbox-g32-bitmap32-alpha-channel");
// A 32-bit little-endian pixel count n, then the n alpha bytes in row order, top row first.
QByteArray encode(const QImage &image);
} // namespace AlphaClipboard

// 0 and the picture in ARGB32 with its own alpha (opaque where it has none); 1 when the file does not exist.
int LoadPngToBitmap32(const QString &fileName, QImage &bitmap);
// Puts the picture on the clipboard as an ordinary picture with its alpha data beside it.
void CopyBitmap32ToClipboard(const QImage &bitmap);
