// The Windows-1252 code page, used for every ANSI and short-string field (Qt 6 has no codec for it).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Cp1252 {

// Every byte decodes: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to
// the control characters of the same number, as Windows does, so all 256 bytes survive a round trip.
QString decode(QByteArrayView bytes);
QChar toUnicode(unsigned char byte);

// Characters outside the code page become one '?' each.
QByteArray encode(QStringView text);
// The byte of a character, or -1 when the code page has none.
int fromUnicode(QChar character);
bool canEncode(QStringView text);

// Text from elsewhere: UTF-8 when it is valid UTF-8, else CP-1252.
QString decodeUtf8OrCp1252(QByteArrayView bytes);

} // namespace Cp1252
