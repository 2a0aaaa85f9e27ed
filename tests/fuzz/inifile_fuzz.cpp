// Fuzz target: reading INI files from arbitrary bytes, and writing a value into them that must read back.
#include "platform/ini/inifile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    IniFile ini = IniFile::fromBytes(input);
    for (const QString &section : ini.readSections()) {
        for (const IniFile::Entry &entry : ini.readSectionValues(section))
            ini.readInteger(section, entry.key, 0);
    }

    // Any text written reads back as written, line breaks turned into blanks.
    QString value = QString::fromUtf8(input);
    ini.writeString(QStringLiteral("Fuzz"), QStringLiteral("Value"), value);
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const IniFile reread = IniFile::fromBytes(ini.toBytes());
    if (reread.readString(QStringLiteral("fuzz"), QStringLiteral("value"), QString()) != value)
        std::abort();
    return 0;
}
