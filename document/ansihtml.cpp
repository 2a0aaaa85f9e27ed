// HTML escaping for pages written in the ANSI code page.
#include "document/ansihtml.h"

#include "platform/io/cp1252.h"

#include <QList>

namespace AnsiHtml {

// Escaping is not repeatable: text passed through twice turns & into &amp;amp;, so each piece is
// escaped once, before it is joined to markup.
QString Escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // Going by code point keeps a character above U+FFFF in one piece: U+1F600 becomes &#128512;
    // instead of two references to surrogate halves.
    for (const uint codePoint : text.toUcs4()) {
        switch (codePoint) {
        case '&':
            result += QStringLiteral("&amp;");
            break;
        case '<':
            result += QStringLiteral("&lt;");
            break;
        case '>':
            result += QStringLiteral("&gt;");
            break;
        case '"':
            result += QStringLiteral("&quot;");
            break;
        default: {
            const char32_t single = codePoint;
            const QString character = QString::fromUcs4(&single, 1);
            if (Cp1252::canEncode(character))
                result += character;
            else
                result += QStringLiteral("&#%1;").arg(codePoint);
        }
        }
    }
    return result;
}

QByteArray Encoded(const QString &html)
{
    // Nothing is escaped here, since the tags must pass unchanged.
    return Cp1252::encode(html);
}

} // namespace AnsiHtml
