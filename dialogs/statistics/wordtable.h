// TWordTable: the distinct words of a counted text, in the order first met, found again without regard to case.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

struct TWordRow
{
    // The first spelling met, cut to the column's 60 characters.
    QString WordText;
    int TotalCount = 0;
    // The length of the word as met, also when the stored text is cut.
    int WordLength = 0;
    int Syllables = 0;
    bool Misspelled = false;
};

class TWordTable
{
public:
    static constexpr int WordTextWidth = 60;

    // True when the spell checker accepts the word.
    using SpellCheck = std::function<bool(const QString &word)>;

    void clear();
    // Counts one more occurrence and returns the word's syllables: a new word gets its row, syllable count and
    // spelling verdict (misspelled only when a checker is given and refuses it).
    int add(const QString &word, const SpellCheck &spellCheck);

    const std::vector<TWordRow> &rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }

private:
    std::vector<TWordRow> m_rows;
    QHash<QString, int> m_rowOfKey;
};
