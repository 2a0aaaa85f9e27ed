// TLanguageFile: a language definition file (".zlf"): its header, the form font it asks for and its translations.
#pragma once

#include "platform/ini/inifile.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The header section "Zarn Application Language Def" as read; every value but the font is only kept.
struct TLanguageHeader
{
    QString LangName = QStringLiteral("English");
    QString LangSource;
    QString LangFont = QStringLiteral("Verdana");
    QString LangFontSize = QStringLiteral("0");
    QString LangCharset = QStringLiteral("DEFAULT_CHARSET");
    QString LangBiDiMode;
    QString Author = QStringLiteral("Zarn");
    QString AuthorURL;
    QString AuthorEMail;
    QString Version;

    bool operator==(const TLanguageHeader &) const = default;
};

// A file that is valid UTF-8 is read as such; any other file is decoded by the code page of its "LangCharset" (a
// Russian file in CP-1251, a Greek one in CP-1253, ...), CP-1252 when the name gives none.
class TLanguageFile
{
public:
    static TLanguageFile fromBytes(const QByteArray &bytes);

    const TLanguageHeader &header() const { return m_header; }
    // "LangFont" when not empty.
    std::optional<QString> fontName() const;
    // "LangFontSize" unless it is exactly "0": its number, 8 for a text that is no number.
    std::optional<int> fontSize() const;
    // The character set value of "LangCharset" (ANSI_CHARSET 0 ... OEM_CHARSET 255); none for another name.
    std::optional<int> charset() const;

    // The translation of a key in a form's section with "/n" made CR and "/r" made LF (in any case); none when the
    // file has no such key, so that a text kept as it is never has its slashes replaced.
    std::optional<QString> translation(const QString &section, const QString &key) const;

    // The code page name a character set's texts are written in ("windows-1251"); none for an unknown name.
    static std::optional<QByteArray> codePageOfCharset(const QString &charsetName);
    static std::optional<int> charsetValue(const QString &charsetName);

private:
    explicit TLanguageFile(IniFile ini);

    IniFile m_ini;
    TLanguageHeader m_header;
};
