// The running-key scrambling of file and item passwords, shared by the editor and the eBook reader.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

// The three keys are part of the file format: every data file and eBook already written holds passwords
// scrambled with them, and the editor and the reader must agree, so they are built in rather than settings.
// Scrambling hides a password from a casual look at the file; it is not encryption.
namespace PasswordKeys {
constexpr uint16_t StartKey = 0x5A3C;
constexpr uint16_t Multiplier = 0xA3B5;
constexpr uint16_t Addend = 0x3E29;
} // namespace PasswordKeys

// Scrambles the first count bytes (-1 = all); the rest are copied. The result has the text's length.
QByteArray ScramblePassword(QByteArrayView text, uint16_t startKey = PasswordKeys::StartKey, qsizetype count = -1);
QByteArray UnscramblePassword(QByteArrayView scrambled, uint16_t startKey = PasswordKeys::StartKey);

// A typed password in its stored form: converted to the single-byte code page, then scrambled.
QByteArray ScrambleTypedPassword(const QString &typed);
// True when the typed password scrambles to exactly the stored text (every byte, zero bytes included).
bool TypedPasswordMatches(const QString &typed, const QByteArray &stored);
