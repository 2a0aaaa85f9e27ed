// File URLs of links.
#include "core/links/fileurl.h"

#include "platform/io/cp1252.h"

#include <QStringDecoder>
#include <QUrl>

namespace {

const QString FileScheme = QStringLiteral("file:///");

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The text with its "%xx" escapes as bytes and every other character as UTF-8.
QByteArray unescapedBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'%' && at + 2 < text.size() && hexValue(text[at + 1]) >= 0 && hexValue(text[at + 2]) >= 0) {
            bytes.append(char(hexValue(text[at + 1]) * 16 + hexValue(text[at + 2])));
            at += 2;
            continue;
        }
        bytes.append(text.mid(at, text[at].isHighSurrogate() ? 2 : 1).toUtf8());
        if (text[at].isHighSurrogate())
            ++at;
    }
    return bytes;
}

QString unescaped(QStringView text)
{
    const QByteArray bytes = unescapedBytes(text);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    return utf8.hasError() ? Cp1252::decode(bytes) : decoded;
}

// "C|/..." or "C:/...": a path with a drive letter, as links written on Windows carry.
bool startsWithDrive(QStringView rest)
{
    return rest.size() >= 2 && rest[0].isLetter() && rest[0].unicode() < 128 && (rest[1] == u'|' || rest[1] == u':');
}

} // namespace

QString FileUrlToPath(const QString &text)
{
    if (!text.contains(FileScheme, Qt::CaseInsensitive))
        return text;
    QString rest = text;
    rest.remove(FileScheme, Qt::CaseInsensitive);
    // The drive form is told from the text as written, so that an escaped ":" or "|" of a path here stays as it is.
    if (startsWithDrive(rest)) {
        QString path = unescaped(rest);
        path.replace(u'|', u':');
        path.replace(u'/', u'\\');
        return path;
    }
    return QLatin1Char('/') + unescaped(rest);
}

QString PathToFileUrl(const QString &path)
{
    return FileScheme + QString::fromLatin1(QUrl::toPercentEncoding(path.mid(path.startsWith(u'/') ? 1 : 0), "/"));
}
