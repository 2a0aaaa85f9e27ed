// Reading language definition files: their code page, header and translations.
#include "core/language/languagefile.h"

#include <QStringDecoder>
#include <array>

namespace {

// Turns the bytes of a language file into a parsed ini, copies its header into m_header and
// answers lookups of translations. The bytes may be parsed twice: the first pass finds the
// character set named in the header, the second reads the text decoded by that set's code page.
// Font name, font size and character set are then worked out from the kept header strings, while
// translations are looked up in the ini at each call.
const QString HeaderSection = QStringLiteral("Zarn Application Language Def");
constexpr int NotANumberFontSize = 8;

struct Charset
{
    const char *name;
    int value;
    const char *codePage;
};

// The character sets a file may name, compared exactly, with the code page their texts are written in.
constexpr std::array<Charset, 19> Charsets { {
    { "ANSI_CHARSET", 0, "windows-1252" },
    { "DEFAULT_CHARSET", 1, "windows-1252" },
    { "SYMBOL_CHARSET", 2, "windows-1252" },
    { "MAC_CHARSET", 77, "macintosh" },
    { "SHIFTJIS_CHARSET", 128, "Shift_JIS" },
    { "HANGEUL_CHARSET", 129, "EUC-KR" },
    { "JOHAB_CHARSET", 130, "EUC-KR" },
    { "GB2312_CHARSET", 134, "GBK" },
    { "CHINESEBIG5_CHARSET", 136, "Big5" },
    { "GREEK_CHARSET", 161, "windows-1253" },
    { "TURKISH_CHARSET", 162, "windows-1254" },
    { "VIETNAMESE_CHARSET", 163, "windows-1258" },
    { "HEBREW_CHARSET", 177, "windows-1255" },
    { "ARABIC_CHARSET", 178, "windows-1256" },
    { "BALTIC_CHARSET", 186, "windows-1257" },
    { "RUSSIAN_CHARSET", 204, "windows-1251" },
    { "THAI_CHARSET", 222, "windows-874" },
    { "EASTEUROPE_CHARSET", 238, "windows-1250" },
    { "OEM_CHARSET", 255, "IBM437" },
} };

// The comparison is case-sensitive, so "ansi_charset" is not found and gives null, which the
// callers turn into an empty optional.
const Charset *findCharset(const QString &name)
{
    for (const Charset &charset : Charsets)
        if (name == QLatin1String(charset.name))
            return &charset;
    return nullptr;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder works lazily: storing the result in a QString is what runs the decoding, so
    // hasError() means something only after this line. Plain ASCII also passes as UTF-8.
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The file once more, decoded by the code page its header names.
IniFile decodedIni(const QByteArray &bytes)
{
    IniFile cp1252 = IniFile::fromBytes(bytes);
    if (isValidUtf8(bytes))
        return cp1252;
    const std::optional<QByteArray> codePage = TLanguageFile::codePageOfCharset(
        cp1252.readString(HeaderSection, QStringLiteral("LangCharset"), QStringLiteral("DEFAULT_CHARSET")));
    if (!codePage)
        return cp1252;
    QStringDecoder decoder(codePage->constData());
    // Which code pages exist depends on how Qt was built; names such as "Shift_JIS" need its ICU
    // support. Without a decoder the first parse is kept.
    if (!decoder.isValid())
        return cp1252;
    // The decoded text is encoded as UTF-8 because fromBytes takes bytes.
    return IniFile::fromBytes(QString(decoder.decode(bytes)).toUtf8());
}

} // namespace

TLanguageFile::TLanguageFile(IniFile ini)
    : m_ini(std::move(ini))
{
    // A header key absent from the file takes the value of a default-constructed header.
    const TLanguageHeader defaults;
    const auto read = [this](const char *key, const QString &fallback) {
        return m_ini.readString(HeaderSection, QString::fromLatin1(key), fallback);
    };
    m_header.LangName = read("LangName", defaults.LangName);
    m_header.LangSource = read("LangSource", defaults.LangSource);
    m_header.LangFont = read("LangFont", defaults.LangFont);
    m_header.LangFontSize = read("LangFontSize", defaults.LangFontSize);
    m_header.LangCharset = read("LangCharset", defaults.LangCharset);
    m_header.LangBiDiMode = read("LangBiDiMode", defaults.LangBiDiMode);
    m_header.Author = read("Author", defaults.Author);
    m_header.AuthorURL = read("AuthorURL", defaults.AuthorURL);
    m_header.AuthorEMail = read("AuthorEMail", defaults.AuthorEMail);
    m_header.Version = read("Version", defaults.Version);
}

TLanguageFile TLanguageFile::fromBytes(const QByteArray &bytes)
{
    return TLanguageFile(decodedIni(bytes));
}

std::optional<QString> TLanguageFile::fontName() const
{
    return m_header.LangFont.isEmpty() ? std::nullopt : std::optional(m_header.LangFont);
}

// "0" means no size of its own, so the dialog keeps its font size. "10" gives 10, and text that is
// no number, such as "big" or an empty string, gives 8. A negative number is returned as it is,
// and applyFont ignores it.
std::optional<int> TLanguageFile::fontSize() const
{
    if (m_header.LangFontSize == QLatin1String("0"))
        return std::nullopt;
    bool isNumber = false;
    const int size = m_header.LangFontSize.toInt(&isNumber);
    return isNumber ? size : NotANumberFontSize;
}

std::optional<int> TLanguageFile::charset() const
{
    return charsetValue(m_header.LangCharset);
}

std::optional<int> TLanguageFile::charsetValue(const QString &charsetName)
{
    const Charset *charset = findCharset(charsetName);
    return charset ? std::optional(charset->value) : std::nullopt;
}

std::optional<QByteArray> TLanguageFile::codePageOfCharset(const QString &charsetName)
{
    const Charset *charset = findCharset(charsetName);
    return charset ? std::optional(QByteArray(charset->codePage)) : std::nullopt;
}

std::optional<QString> TLanguageFile::translation(const QString &section, const QString &key) const
{
    // Asking for existence first tells an absent key from an empty one: an absent key leaves the
    // dialog's text alone, an empty value replaces it with an empty text.
    if (!m_ini.valueExists(section, key))
        return std::nullopt;
    QString text = m_ini.readString(section, key, QString());
    // Line breaks are written as marks in either letter case: "One/n/rTwo" comes back with a
    // carriage return and a line feed between the words.
    text.replace(QStringLiteral("/n"), QStringLiteral("\r"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("/r"), QStringLiteral("\n"), Qt::CaseInsensitive);
    return text;
}
