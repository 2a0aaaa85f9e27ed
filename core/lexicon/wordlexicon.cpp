// The word lexicon: learning words and finding the words that begin with what is being typed.
#include "core/lexicon/wordlexicon.h"

namespace {

QString indexKey(const QString &text)
{
    return text.toCaseFolded();
}

} // namespace

TWordLexicon::WordIndex::const_iterator TWordLexicon::firstBeginningWith(const QString &text) const
{
    const QString key = indexKey(text);
    const auto found = m_words.lower_bound(key);
    if (found == m_words.end() || !found->first.startsWith(key))
        return m_words.end();
    return found;
}

QString TWordLexicon::LexiconFindWord(const QString &text) const
{
    const QString query = text.trimmed();
    if (query.isEmpty() || query.size() > MaxQueryLength)
        return {};
    const auto found = firstBeginningWith(query);
    return found == m_words.end() ? QString() : found->second;
}

// The walk starts at the first word beginning with the prefix and goes on while the prefix occurs in the words as
// typed (capitals count): a word further along the index that holds it later on (such as "spa" after the words
// beginning with "pa") is taken too; the first word without it ends the list.
bool TWordLexicon::LexiconCompletions(const QString &prefix, QStringList &list) const
{
    if (prefix.isEmpty() || prefix.size() > MaxQueryLength)
        return false;
    list.clear();
    auto word = firstBeginningWith(prefix);
    if (word == m_words.end())
        return false;
    for (int taken = 0; taken < MaxCompletions && word != m_words.end(); ++taken, ++word) {
        if (!word->second.contains(prefix, Qt::CaseSensitive))
            break;
        list.append(word->second);
    }
    return true;
}

void TWordLexicon::LexiconAddWord(const QString &word)
{
    if (word.size() < MinWordLength || word.size() > MaxQueryLength)
        return;
    m_words.try_emplace(indexKey(word), word);
}
