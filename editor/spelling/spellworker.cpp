// TSpellWorker: one dictionary per worker thread, as Hunspell is not safe to share.
#include "editor/spelling/spellworker.h"

TSpellWorker::TSpellWorker(TSpellDictionaryFiles files)
    : m_files(std::move(files))
{
}

TSpellWorker::~TSpellWorker() = default;

void TSpellWorker::check(quint64 generation, const QStringList &words)
{
    if (!m_dictionary)
        m_dictionary = std::make_unique<TSpellDictionary>(m_files);
    QList<bool> inDictionary;
    inDictionary.reserve(words.size());
    for (const QString &word : words)
        inDictionary.append(m_dictionary->spell(word));
    emit checked(generation, words, inDictionary);
}
