// Stand-alone eBooks for tests, spelled out from their layout.
#include "support/standalonebook.h"

#include "support/fixturebytes.h"

#include <QFile>

namespace StandaloneBook {

// Builds the whole file in memory first, so that write() can store it in one call and compare a
// single byte count. The offset equals the program's size because the book starts right behind it.
QByteArray bytes(const QByteArray &program, const QByteArray &book, uint32_t magic)
{
    FixtureBytes out;
    out.raw(program).raw(book).u32(static_cast<uint32_t>(program.size())).u32(magic);
    return out.bytes();
}

bool write(const QString &programPath, const QByteArray &book, const QString &target, uint32_t magic)
{
    QFile program(programPath);
    if (!program.open(QIODevice::ReadOnly))
        return false;
    // Opened after the program, so an unreadable program leaves an existing target untouched.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray all = bytes(program.readAll(), book, magic);
    // A short write also gives false, and then the permissions stay unchanged.
    return out.write(all) == all.size()
        && out.setPermissions(out.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

} // namespace StandaloneBook
