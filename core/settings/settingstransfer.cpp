// SettingsTransfer: saves the program settings to a registry-editor text file and restores them from one.
#include "core/settings/settingstransfer.h"

#include "platform/registry/registry.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <variant>
#include <vector>

namespace SettingsTransfer {
namespace {

// Turns the settings key tree into registry-editor text and back. Exporting walks the keys
// recursively into one string and encodes it at the end. Importing decodes the bytes, joins
// continued lines and parses everything into a list of writes before the first value is stored, so
// an unreadable line leaves the registry as it was. Functions that return an optional text give
// nothing on success and the reason on failure.
const QString Header = QStringLiteral("Windows Registry Editor Version 5.00");
const QString HivePrefix = QStringLiteral("HKEY_CURRENT_USER\\");

// Backslashes are doubled before quotes are escaped; the other way round, the backslash put before
// a quote would itself be doubled. C:\a becomes "C:\\a", and unquote undoes this.
QString quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The name must exist in the open key, since the optionals are dereferenced unchecked; exportKey
// passes only names that valueNames has just listed.
QString valueText(Registry &registry, const QString &name)
{
    switch (*registry.valueType(name)) {
    case RegistryValueType::Integer:
        // The cast to unsigned writes negative numbers in two's complement with eight digits: 255
        // gives dword:000000ff and -1 gives dword:ffffffff, which parseValue casts back to -1.
        return QStringLiteral("dword:%1").arg(quint32(*registry.readInteger(name)), 8, 16, QLatin1Char('0'));
    case RegistryValueType::String:
        return quoted(*registry.readString(name));
    case RegistryValueType::Binary: {
        QStringList bytes;
        // The cast to quint8 keeps bytes above 127 from turning into negative numbers where char
        // is signed; the bytes 10 and 255 give hex:0a,ff.
        for (const char byte : *registry.readBinary(name))
            bytes << QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0'));
        return QStringLiteral("hex:") + bytes.join(QLatin1Char(','));
    }
    }
    return {};
}

// Appends the block of one key and then those of its subkeys, parents first. The path goes without
// a leading backslash, which is added only for openKey. A key that cannot be opened is left out
// with everything below it.
void exportKey(Registry &registry, const QString &path, QString &text)
{
    if (!registry.openKey(QLatin1Char('\\') + path, false))
        return;
    text += QStringLiteral("[%1%2]\r\n").arg(HivePrefix, path);
    for (const QString &name : registry.valueNames())
        text += quoted(name) + QLatin1Char('=') + valueText(registry, name) + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n");
    // The subkey names are collected and the key closed before going deeper, because the nested
    // calls open their keys on this same registry object.
    const QStringList subkeys = registry.keyNames();
    registry.closeKey();
    for (const QString &subkey : subkeys)
        exportKey(registry, path + QLatin1Char('\\') + subkey, text);
}

// One value waiting to be stored. The writes are applied in file order, so when a file names a
// value twice, the later one stands.
struct ValueWrite
{
    QString key; // below the hive, without a leading backslash
    QString name;
    RegistryValue value;
};

// A quoted string at the start of text; its end goes to rest.
std::optional<QString> unquote(QStringView text, QStringView &rest)
{
    if (!text.startsWith(QLatin1Char('"')))
        return std::nullopt;
    QString result;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        // The character after a backslash is taken as it is, so an escaped quote does not end the
        // string. A backslash as the very last character has nothing to escape; it is taken as
        // text, and the missing closing quote then makes the result empty.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            result += text[++i];
        } else if (c == QLatin1Char('"')) {
            rest = text.sliced(i + 1);
            return result;
        } else {
            result += c;
        }
    }
    return std::nullopt;
}

// Accepts exactly the three forms that valueText writes; any other form gives an empty optional.
std::optional<RegistryValue> parseValue(QStringView text)
{
    QStringView rest;
    // Only spaces may follow the closing quote; other trailing text makes the value unreadable.
    if (const auto string = unquote(text, rest))
        return rest.trimmed().isEmpty() ? std::optional(RegistryValue { *string }) : std::nullopt;
    if (text.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        const QStringView digits = text.sliced(6).trimmed();
        const quint32 number = digits.toUInt(&ok, 16);
        // The length check also refuses more than eight digits where leading zeros would keep the
        // number in range, such as 000000001.
        return ok && digits.size() <= 8 ? std::optional(RegistryValue { qint32(number) }) : std::nullopt;
    }
    if (text.startsWith(QLatin1String("hex:"))) {
        QByteArray bytes;
        const QStringView list = text.sliced(4).trimmed();
        // An empty list is a valid value of no bytes. It needs its own case because split would
        // give one empty item, which fails as a number.
        if (list.isEmpty())
            return RegistryValue { bytes };
        for (const QStringView byte : list.split(QLatin1Char(','))) {
            bool ok = false;
            const uint value = byte.trimmed().toUInt(&ok, 16);
            if (!ok || value > 0xFF)
                return std::nullopt;
            bytes += char(value);
        }
        return RegistryValue { bytes };
    }
    return std::nullopt;
}

// Joins the lines a trailing backslash continues (long binary values).
QStringList logicalLines(const QString &text)
{
    QStringList lines;
    QString pending;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!pending.isEmpty())
            line = pending + line.trimmed();
        if (line.endsWith(QLatin1Char('\\')) && !line.startsWith(QLatin1Char('['))
            && !line.trimmed().endsWith(QLatin1String("\\\""))) {
            line.chop(1);
            pending = line;
            continue;
        }
        pending.clear();
        lines << line;
    }
    return lines;
}

QString decoded(const QByteArray &bytes)
{
    // The byte-order mark decides the encoding and is cut off before decoding, as parse compares
    // the first line with the header and a leftover mark would make them differ. Without a UTF-16
    // mark the bytes are read as UTF-8.
    if (bytes.startsWith("\xFF\xFE")) {
        auto decoder = QStringDecoder(QStringDecoder::Utf16LE);
        return decoder.decode(bytes.sliced(2));
    }
    return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes);
}

using Parsed = std::variant<std::vector<ValueWrite>, QString>;

Parsed parse(const QByteArray &bytes)
{
    const QStringList lines = logicalLines(decoded(bytes));
    if (lines.isEmpty() || lines.first().trimmed() != Header)
        return QStringLiteral("This is not a settings file of the registry editor.");
    const QString root = QString::fromLatin1(RootKey);
    std::vector<ValueWrite> writes;
    std::optional<QString> key; // empty optional: outside our key
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString path = line.mid(1, line.size() - 2);
            // The backslash after the root matters: a neighbouring key such as "Software\Quillbox
            // Pro 40" begins with the same text but is not ours. A key-removal line, which starts
            // with "-HKEY", does not match either, so nothing is deleted by importing.
            const bool ours = path.compare(root, Qt::CaseInsensitive) == 0
                || path.startsWith(root + QLatin1Char('\\'), Qt::CaseInsensitive);
            // Cuts the hive name with its backslash, leaving for example "Software\Quillbox Pro
            // 4\Main".
            key = ours ? std::optional(path.mid(HivePrefix.size())) : std::nullopt;
            continue;
        }
        QStringView rest;
        const auto name = unquote(line, rest);
        const auto value
            = name && rest.startsWith(QLatin1Char('=')) ? parseValue(rest.sliced(1).trimmed()) : std::nullopt;
        // Checked before looking at the key, so an unreadable value under a foreign key also
        // refuses the whole file. This includes types not handled here, such as hex(2).
        if (!value)
            return QStringLiteral("Line %1 of the settings file cannot be read.").arg(i + 1);
        if (key)
            writes.push_back({ *key, *name, *value });
    }
    return writes;
}

} // namespace

QByteArray exportText(Registry &registry)
{
    QString text = Header + QStringLiteral("\r\n\r\n");
    exportKey(registry, QString::fromLatin1(RootKey).mid(HivePrefix.size()), text);
    // The encoder writes no byte-order mark by default, so the mark is put in front by hand.
    auto encoder = QStringEncoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
}

std::optional<QString> exportTo(Registry &registry, const QString &fileName)
{
    QSaveFile file(fileName);
    const QByteArray text = exportText(registry);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an earlier file intact.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return std::nullopt;
    return file.errorString();
}

std::optional<QString> importText(Registry &registry, const QByteArray &text)
{
    const Parsed parsed = parse(text);
    // A text in the result is the reason for refusal; a list of writes means the whole file was
    // readable.
    if (const auto *reason = std::get_if<QString>(&parsed))
        return *reason;
    for (const ValueWrite &write : std::get<std::vector<ValueWrite>>(parsed)) {
        // Passing true creates keys that do not exist yet. Importing only adds and overwrites;
        // values the file does not mention stay as they are.
        if (!registry.openKey(QLatin1Char('\\') + write.key, true))
            return QStringLiteral("The settings could not be stored.");
        if (const auto *number = std::get_if<qint32>(&write.value.data))
            registry.writeInteger(write.name, *number);
        else if (const auto *string = std::get_if<QString>(&write.value.data))
            registry.writeString(write.name, *string);
        else
            registry.writeBinary(write.name, std::get<QByteArray>(write.value.data));
        registry.closeKey();
    }
    if (!registry.flush())
        return registry.errorString();
    return std::nullopt;
}

std::optional<QString> importFrom(Registry &registry, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // A settings file is small; anything far larger is no settings file.
    if (file.size() > 64 * 1024 * 1024)
        return QStringLiteral("This is not a settings file of the registry editor.");
    // Reached only after the size check, so the whole file is held in memory at no more than 64
    // MiB.
    return importText(registry, file.readAll());
}

} // namespace SettingsTransfer
