// BalloonText: joining, cutting and wrapping an annotation's text.
#include "balloontext.h"

#include "platform/richtext/richdocument.h"

namespace BalloonText {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

bool isBreakCharacter(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'-' || c == u'.';
}

QString joinedItems(const RichDocument &document)
{
    QString joined;
    for (int i = 0; i < document.itemCount(); ++i) {
        // The first item gets a separator too; the trimming in fromItems removes it.
        joined += document.isParaStart(i) ? kLineBreak : QStringLiteral(" ");
        joined += document.itemText(i);
    }
    return joined;
}

} // namespace

QString fromItems(const RichDocument &document)
{
    // The cut at 250 counts the separators and comes before trimming. The dots are added even when
    // nothing was cut, so an empty document gives "...".
    return wrap(joinedItems(document).left(MaxCharacters).trimmed(), WrapColumn) + QStringLiteral("...");
}

QString wrap(const QString &text, int maxColumn)
{
    QString wrapped;
    qsizetype lineStart = 0;
    qsizetype breakAfter = -1; // position in wrapped just after the last break character of the line
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            wrapped += c;
            lineStart = wrapped.size();
            breakAfter = -1;
            continue;
        }
        // Checked before c is added, so a full line breaks at its last break character. With
        // maxColumn 5, "ab cdef" reaches "ab cd"; at "e" the break goes in at position 3, giving
        // "ab " and "cdef".
        if (wrapped.size() - lineStart >= maxColumn && breakAfter > lineStart) {
            wrapped.insert(breakAfter, kLineBreak);
            lineStart = breakAfter + kLineBreak.size();
            // The text carried to the new line holds no break character, since the break was at
            // the last one.
            breakAfter = -1;
        }
        wrapped += c;
        if (isBreakCharacter(c))
            breakAfter = wrapped.size();
    }
    return wrapped;
}

} // namespace BalloonText
