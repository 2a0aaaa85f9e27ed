// The search words and the tests that find them in a text.
#include "reader/searchtext.h"

namespace SearchText {

namespace {

constexpr qsizetype ExcerptLength = 50;

bool isWordEnd(QChar c)
{
    return c == u' ' || c == u'/' || c == u';' || c == u',' || c == u'.' || c == u'\r' || c == u'\t' || c == u'\n';
}

} // namespace

QStringList SearchWords(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return {};
    return trimmed.split(u' ');
}

QString upperCased(const QString &text)
{
    QString upper = text;
    char16_t *characters = reinterpret_cast<char16_t *>(upper.data());
    const qsizetype size = upper.size();
    // ASCII first, in a loop without calls; the rest only when there is any.
    char16_t beyondAscii = 0;
    for (qsizetype at = 0; at < size; ++at) {
        const char16_t c = characters[at];
        beyondAscii |= c & 0xFF80;
        characters[at] = char16_t(c - (char16_t(c - u'a') < 26 ? u'a' - u'A' : 0));
    }
    if (beyondAscii == 0)
        return upper;
    for (qsizetype at = 0; at < size; ++at) {
        if (characters[at] >= 0x80)
            characters[at] = QChar(characters[at]).toUpper().unicode();
    }
    return upper;
}

bool endsWord(const QString &text, qsizetype position, qsizetype length)
{
    if (position >= text.size() - 1)
        return true;
    const qsizetype after = position + length;
    return after >= text.size() || isWordEnd(text.at(after));
}

qsizetype allWordsAt(const QString &upperText, const QStringList &upperWords)
{
    qsizetype first = -1;
    for (const QString &word : upperWords) {
        if (word.isEmpty())
            return -1;
        qsizetype found = upperText.indexOf(word);
        while (found >= 0 && !endsWord(upperText, found, word.size()))
            found = upperText.indexOf(word, found + 1);
        if (found < 0)
            return -1;
        if (first < 0)
            first = found;
    }
    return first;
}

qsizetype anyWordAt(const QString &upperText, const QStringList &upperWords, qsizetype from)
{
    for (const QString &word : upperWords) {
        if (word.isEmpty())
            continue;
        const qsizetype found = upperText.indexOf(word, from);
        if (found >= 0)
            return found;
    }
    return -1;
}

QString excerptAt(const QString &text, qsizetype position)
{
    QString excerpt = text.mid(position, ExcerptLength);
    excerpt.replace(u'\r', u' ');
    excerpt.remove(u'\n');
    excerpt = excerpt.trimmed() + QStringLiteral("...");
    return position == 0 ? excerpt : QStringLiteral("...") + excerpt;
}

} // namespace SearchText
