// TWordTable: the distinct words of a counted text, in the order first met, found again without regard to case.
#include "dialogs/statistics/wordtable.h"

#include "dialogs/statistics/syllablecount.h"

void TWordTable::clear()
{
    m_rows.clear();
    m_rowOfKey.clear();
}

int TWordTable::add(const QString &word, const SpellCheck &spellCheck)
{
    const QString stored = word.left(WordTextWidth);
    const QString key = stored.toCaseFolded();
    if (const auto found = m_rowOfKey.constFind(key); found != m_rowOfKey.cend()) {
        TWordRow &row = m_rows[*found];
        ++row.TotalCount;
        return row.Syllables;
    }
    TWordRow row;
    row.WordText = stored;
    row.TotalCount = 1;
    row.WordLength = int(word.size());
    row.Syllables = countSyllables(word);
    row.Misspelled = spellCheck && !spellCheck(word);
    m_rowOfKey.insert(key, int(m_rows.size()));
    m_rows.push_back(row);
    return row.Syllables;
}
