// Stand-alone eBooks for tests: a program file with a book appended behind it and the 8-byte tail.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace StandaloneBook {

constexpr uint32_t Magic = 0x3D6B222E;
constexpr uint32_t OlderMagic = 0x3D6B222D;

// program, then book, then the int32 offset of the book (program's size), then magic.
QByteArray bytes(const QByteArray &program, const QByteArray &book, uint32_t magic = Magic);
// Writes the reader program at programPath with the book appended to target, executable by its owner;
// false when the program cannot be read or the target written.
bool write(const QString &programPath, const QByteArray &book, const QString &target, uint32_t magic = Magic);

} // namespace StandaloneBook
