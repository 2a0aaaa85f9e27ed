// TCommonWords: the list of common words the statistics can hide and mark, compared without regard to case.
#pragma once

#include <QSet>
#include <QString>

class TCommonWords
{
public:
    // "Dictionaries\CommonWords.txt" in the program folder, one word per line; no file gives an empty list.
    static TCommonWords fromProgramFolder();
    static TCommonWords fromFile(const QString &fileName);
    static TCommonWords fromText(const QString &text);

    bool contains(const QString &word) const { return m_words.contains(word.toCaseFolded()); }
    bool isEmpty() const { return m_words.isEmpty(); }

private:
    QSet<QString> m_words;
};
