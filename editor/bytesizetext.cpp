// Byte sizes as text.
#include "editor/bytesizetext.h"

QString ByteSizeText(qint64 size)
{
    constexpr qint64 Kilo = 1024;
    if (size < 0)
        return QString();
    if (size < Kilo)
        return QStringLiteral("%1 bytes").arg(size);
    // The cast keeps the fraction: 1536 / 1024 gives "1.5 kb". The unit is chosen before rounding,
    // so 1048575 reads "1024.0 kb".
    if (size < Kilo * Kilo)
        return QStringLiteral("%1 kb").arg(double(size) / Kilo, 0, 'f', 1);
    if (size < Kilo * Kilo * Kilo)
        return QStringLiteral("%1 MB").arg(double(size) / (Kilo * Kilo), 0, 'f', 1);
    return QStringLiteral("%1 GB").arg(double(size) / (Kilo * Kilo * Kilo), 0, 'f', 1);
}
