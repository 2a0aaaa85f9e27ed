// Reads, changes and writes INI files with the Windows rules.
#include "inifile.h"

#include "platform/io/cp1252.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <cmath>
#include <optional>

namespace {

// INI files are a few hundred kilobytes at most; a larger file is not read, so it cannot exhaust memory.
constexpr qint64 kLargestIniFile = 64 * 1024 * 1024;
// The mark is skipped on reading and not written back, so a file that had one is saved without it.
constexpr QByteArrayView kUtf8ByteOrderMark = "\xEF\xBB\xBF";
const QChar kCommentStart = QLatin1Char(';');
const QChar kSectionStart = QLatin1Char('[');
const QChar kSectionEnd = QLatin1Char(']');
const QChar kKeySeparator = QLatin1Char('=');
const QChar kDoubleQuote = QLatin1Char('"');
const QChar kSingleQuote = QLatin1Char('\'');

// Section and key names match without regard to case, so "Width" and "WIDTH" name the same entry.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Windows drops one pair of quotes around a value.
QString unquoted(const QString &value)
{
    // Needing two characters keeps a value that is a lone quote. Just the outer pair goes: ""a""
    // becomes "a", still with its quotes.
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == kDoubleQuote || value.front() == kSingleQuote))
        return value.mid(1, value.size() - 2);
    return value;
}

// A line break would end the line and start another (a new key or section), so it becomes a blank.
QString onOneLine(QString text)
{
    // Each character gets its own blank, so a "\r\n" becomes two.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Quotes keep what reading would strip (blanks at the ends, a pair of quotes), so a value reads back as written.
QString valueForWriting(const QString &value)
{
    // The line breaks go first, because a break at the end turns into a blank that then needs the
    // quotes.
    const QString text = onOneLine(value);
    // Example: the value "a" with its own quotes is stored as ""a"", and unquoted() later takes
    // off the outer pair alone.
    if (text != text.trimmed() || unquoted(text) != text)
        return kDoubleQuote + text + kDoubleQuote;
    return text;
}

// Only ASCII digits count, as in the Windows programs' number reading.
int digitValue(QChar character, int base)
{
    const char16_t code = character.unicode();
    // Stays -1 for any other character, and -1 passes the last comparison unchanged. A letter in a
    // decimal number is refused there too: "a" gives 10, which is not below base 10.
    int digit = -1;
    if (code >= u'0' && code <= u'9')
        digit = code - u'0';
    else if (code >= u'a' && code <= u'f')
        digit = code - u'a' + 10;
    else if (code >= u'A' && code <= u'F')
        digit = code - u'A' + 10;
    return digit < base ? digit : -1;
}

// A sign, then decimal digits or "$" / "0x" and up to 32 bits of hexadecimal digits ("$FFFFFFFF" is -1).
std::optional<qint32> parseInteger(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(QLatin1Char('$'))) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    }
    // Decimal numbers keep to the signed range, so -2147483648 is accepted and 2147483648 is not.
    // Hexadecimal digits may fill all 32 bits whatever the sign.
    const quint64 largest = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    quint64 magnitude = 0;
    for (const QChar character : text) {
        const int digit = digitValue(character, base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the magnitude within 32 bits before the next
        // multiplication, so the 64-bit value cannot wrap however long the text is.
        if (magnitude > largest)
            return std::nullopt;
    }
    // Nothing is left after the sign and prefix: "", "-" and "$" are not numbers. The loop above
    // lets them through because it has no character to refuse.
    if (text.isEmpty())
        return std::nullopt;
    // The sign is applied in unsigned arithmetic, where negating 0x80000000 is well defined and
    // gives the smallest qint32.
    const quint32 bits = quint32(magnitude);
    return qint32(negative ? 0u - bits : bits);
}

// 15 significant digits, the exponent as "E" and its digits ("1E20", "1.5E-7").
QString floatText(double value)
{
    // QString::number writes a decimal point whatever the user's locale, which is what readFloat()
    // expects.
    const QString text = QString::number(value, 'g', 15);
    const qsizetype exponentAt = text.indexOf(QLatin1Char('e'));
    if (exponentAt < 0)
        return text;
    QString exponent = text.mid(exponentAt + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    // The exponent begins with its sign, "+20" or "-07". The sign is cut off here and a minus is
    // put back at the end, so "1.5e-07" becomes "1.5E-7".
    exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return text.left(exponentAt) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
}

QStringList splitLines(const QString &text)
{
    QString unified = text;
    // The pairs must be replaced before the single "\r", or each pair would count as two line ends
    // and add a blank line.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = unified.split(QLatin1Char('\n'));
    // The end of the last line leaves one empty piece that is no line of its own. Just that one
    // goes: "a\n\n" gives "a" and one blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

IniFile::IniFile()
{
    // The first section has no header and holds the lines before the first "[...]". It is always
    // there, so m_sections.back() is valid even for an empty file.
    m_sections.push_back(Section {});
}

IniFile::IniFile(const QString &fileName)
    : IniFile()
{
    m_fileName = fileName;
    QFile file(fileName);
    // A missing file is no error: the object starts empty and updateFile() can create the file.
    // The failures below set m_loadError, which makes updateFile() refuse to write.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        m_loadError = file.errorString();
    else if (file.size() > kLargestIniFile)
        m_loadError = QStringLiteral("The file is too large to be an INI file.");
    else
        parse(file.readAll());
}

IniFile IniFile::fromBytes(QByteArrayView bytes)
{
    IniFile ini;
    ini.parse(bytes);
    return ini;
}

// Keeps each line's original text beside the key and value taken from it, so that comments,
// spacing and unreadable lines are written back unchanged.
void IniFile::parse(QByteArrayView bytes)
{
    if (bytes.startsWith(kUtf8ByteOrderMark))
        bytes = bytes.sliced(kUtf8ByteOrderMark.size());
    const QString text = Cp1252::decodeUtf8OrCp1252(bytes);
    // One "\r\n" anywhere decides the line end for the whole file, so mixed line ends become
    // uniform on saving.
    if (text.contains(QStringLiteral("\r\n")))
        m_lineEnd = QStringLiteral("\r\n");
    m_sections.assign(1, Section {});
    for (const QString &lineText : splitLines(text)) {
        const QString trimmed = lineText.trimmed();
        if (trimmed.startsWith(kSectionStart)) {
            // Up to the last "]", so a name holding one (a book file "Notes [old].qbe") reads back whole.
            const qsizetype end = trimmed.lastIndexOf(kSectionEnd);
            // Without a "]" the rest of the line is the name. Text after the last "]" is not part
            // of the name, but stays in the header text.
            const QString name = (end < 0 ? trimmed.mid(1) : trimmed.mid(1, end - 1)).trimmed();
            m_sections.push_back(Section { name, true, lineText, {} });
            continue;
        }
        Line line { lineText, {}, {} };
        const qsizetype separator = lineText.indexOf(kKeySeparator);
        // A line without a key keeps an empty one, which the searches skip: comments, blank lines
        // and lines starting with "=". The first "=" separates, so "a=b=c" is key "a" with value
        // "b=c". Quotes stay in the value until it is read.
        if (!trimmed.startsWith(kCommentStart) && separator > 0) {
            line.key = lineText.left(separator).trimmed();
            line.value = lineText.mid(separator + 1).trimmed();
        }
        m_sections.back().lines.push_back(line);
    }
}

// The first section of a name wins; later ones of the same name are not looked at. The section
// without a header is not found, even by an empty name.
const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &section : m_sections) {
        if (section.hasHeader && sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const IniFile::Line *IniFile::findLine(const Section &section, const QString &key)
{
    for (const Line &line : section.lines) {
        // Lines without a key are passed over, so searching for an empty key finds nothing rather
        // than a comment.
        if (!line.key.isEmpty() && sameName(line.key, key))
            return &line;
    }
    return nullptr;
}

IniFile::Line *IniFile::findLine(Section &section, const QString &key)
{
    return const_cast<Line *>(findLine(std::as_const(section), key));
}

const IniFile::Line *IniFile::findEntry(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    return found ? findLine(*found, key) : nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &fallback) const
{
    const Line *line = findEntry(section, key);
    // A key with an empty value counts as present and gives an empty string, not the fallback.
    return line ? unquoted(line->value) : fallback;
}

qint32 IniFile::readInteger(const QString &section, const QString &key, qint32 fallback) const
{
    const Line *line = findEntry(section, key);
    if (!line)
        return fallback;
    return parseInteger(unquoted(line->value)).value_or(fallback);
}

bool IniFile::readBool(const QString &section, const QString &key, bool fallback) const
{
    // Any number but 0 is true. Words such as "yes" are not integers and give the fallback.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString &section, const QString &key, double fallback) const
{
    const Line *line = findEntry(section, key);
    if (!line)
        return fallback;
    bool ok = false;
    const double value = QLocale::c().toDouble(unquoted(line->value), &ok);
    // Text such as "inf" or "nan" also gives the fallback, so callers get an infinite or undefined
    // value only if they pass one.
    return ok && std::isfinite(value) ? value : fallback;
}

IniFile::Section &IniFile::sectionForWriting(const QString &name)
{
    if (Section *existing = findSection(name))
        return *existing;
    // A blank line between the sections, as they are usually written.
    Section &last = m_sections.back();
    // Just the section without a header, and no lines in it: a blank line here would become the
    // file's first line.
    const bool fileIsEmpty = m_sections.size() == 1 && last.lines.empty();
    const bool endsWithBlankLine = !last.lines.empty() && last.lines.back().text.trimmed().isEmpty();
    if (!fileIsEmpty && !endsWithBlankLine)
        last.lines.push_back(Line {});
    m_sections.push_back(Section { name, true, kSectionStart + name + kSectionEnd, {} });
    return m_sections.back();
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString cleanKey = onOneLine(key).trimmed();
    if (cleanKey.isEmpty())
        return;
    Section &target = sectionForWriting(onOneLine(section).trimmed());
    const QString written = valueForWriting(value);
    if (Line *line = findLine(target, cleanKey)) {
        // The key keeps the spelling it has in the file. The whole line is compared, so writing 5
        // over "Width = 5" changes it to "Width=5" and counts as a modification.
        const QString text = line->key + kKeySeparator + written;
        if (text != line->text) {
            *line = Line { text, line->key, written };
            m_modified = true;
        }
        return;
    }
    // After the section's last key, before the comments and blank lines that lead to the next section.
    auto position = target.lines.end();
    // With the lines "a=1", a blank and "; note", the new key lands directly after "a=1". A
    // section without keys gets it right below its header.
    while (position != target.lines.begin() && (position - 1)->key.isEmpty())
        --position;
    target.lines.insert(position, Line { cleanKey + kKeySeparator + written, cleanKey, written });
    m_modified = true;
}

void IniFile::writeInteger(const QString &section, const QString &key, qint32 value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString &section, const QString &key, double value)
{
    writeString(section, key, floatText(value));
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findEntry(section, key) != nullptr;
}

QStringList IniFile::readSections() const
{
    QStringList names;
    for (const Section &section : m_sections) {
        // Sections that share a name are listed once, in the first one's spelling, as
        // findSection() would find them.
        if (section.hasHeader && !names.contains(section.name, Qt::CaseInsensitive))
            names.append(section.name);
    }
    return names;
}

QStringList IniFile::readSection(const QString &section) const
{
    QStringList keys;
    for (const Entry &entry : readSectionValues(section))
        keys.append(entry.key);
    return keys;
}

QList<IniFile::Entry> IniFile::readSectionValues(const QString &section) const
{
    QList<Entry> entries;
    const Section *found = findSection(section);
    if (!found)
        return entries;
    QStringList seen;
    for (const Line &line : found->lines) {
        // Of repeated keys the first counts, the same one that readString() returns.
        if (line.key.isEmpty() || seen.contains(line.key, Qt::CaseInsensitive))
            continue;
        seen.append(line.key);
        entries.append(Entry { line.key, unquoted(line.value) });
    }
    return entries;
}

void IniFile::eraseSection(const QString &section)
{
    // All sections of the name go, with their comments. The section without a header stays, which
    // keeps m_sections from becoming empty.
    const auto removed = std::erase_if(
        m_sections, [&](const Section &candidate) { return candidate.hasHeader && sameName(candidate.name, section); });
    m_modified = m_modified || removed > 0;
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    Section *found = findSection(section);
    if (!found)
        return;
    // Every line of the key goes, so that a second one does not come to light.
    const auto removed
        = std::erase_if(found->lines, [&](const Line &line) { return !line.key.isEmpty() && sameName(line.key, key); });
    // Combined with the old value, so that deleting nothing does not forget an earlier change.
    m_modified = m_modified || removed > 0;
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const Section &section : m_sections) {
        if (section.hasHeader)
            text += section.headerText + m_lineEnd;
        for (const Line &line : section.lines)
            text += line.text + m_lineEnd;
    }
    // The bytes are UTF-8 whatever encoding the file was read in.
    return text.toUtf8();
}

bool IniFile::updateFile()
{
    if (m_fileName.isEmpty()) {
        m_errorString = QStringLiteral("The INI file has no file name.");
        return false;
    }
    // Writing over a file that could not be read would lose it.
    if (!m_loadError.isEmpty()) {
        m_errorString
            = QStringLiteral("%1 was not written, since it could not be read: %2").arg(m_fileName, m_loadError);
        return false;
    }
    QSaveFile file(m_fileName);
    const QByteArray bytes = toBytes();
    // QSaveFile writes to a temporary file and replaces the real one in commit(), which is reached
    // only after every byte was written. A failure before that leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_errorString = QStringLiteral("%1 cannot be written: %2").arg(m_fileName, file.errorString());
        return false;
    }
    // Cleared only after the commit, so a failed save still counts as unsaved changes.
    m_modified = false;
    m_errorString.clear();
    return true;
}
