// Fixture writer of common phrases files.
#include "support/phrasesfixtures.h"

#include "support/fixturebytes.h"

namespace PhrasesFixture {

// Builds phrases files byte by byte: header() gives the signature, and each record() appended to
// it adds one node. No child counts are written, so a node's parent follows from its level and the
// order of the records, folders before their contents.
QByteArray header()
{
    return FixtureBytes().raw("Zarn - CPhrases v4.0 - ").u32(0xFFFFFFFF).bytes();
}

QByteArray record(
    int32_t level, uint8_t expanded, int32_t userNamed, int32_t kind, const QString &name, const QByteArray &content)
{
    FixtureBytes bytes;
    bytes.u32(uint32_t(level)).u8(expanded).u32(uint32_t(userNamed)).u32(uint32_t(kind));
    // The length counts bytes, not characters: "Привет ★" has 8 UTF-16 units, so 16 is written.
    bytes.u32(uint32_t(name.size() * 2));
    for (const QChar character : name)
        bytes.u8(character.unicode() & 0xFF).u8(character.unicode() >> 8);
    bytes.u32(uint32_t(content.size())).raw(content);
    return bytes.bytes();
}

QByteArray threeLevels(const QByteArray &regardsContent)
{
    return header() + record(0, 1, 0, 0, QStringLiteral("Letters")) + record(1, 0, 0, 0, QStringLiteral("Closings"))
        + record(2, 0, 0, 2, QStringLiteral("Regards"), regardsContent)
        + record(1, 0, 1, 2, QStringLiteral("Привет ★"), "-8 1 3\r\n")
        + record(0, 0, 0, 2, QStringLiteral("Signature"));
}

} // namespace PhrasesFixture
