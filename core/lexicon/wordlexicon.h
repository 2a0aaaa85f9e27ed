// TWordLexicon: the process's word lexicon "globallexicon": the words typed in notes, for word completion.
#pragma once

#include <QString>
#include <QStringList>
#include <map>

// Lives only in memory and starts empty in every process; the controller owns the one instance and every editor
// window asks it. Words are kept in the order of their case-insensitive text (the "ByWordText" index), so the
// lookups below are index seeks followed by a short walk.
class TWordLexicon
{
public:
    // Words longer than this are never looked up.
    static constexpr int MaxQueryLength = 30;
    // Shorter words are not worth learning.
    static constexpr int MinWordLength = 3;
    // The most words one completion list offers.
    static constexpr int MaxCompletions = 20;

    // The first word, in index order, that begins with the trimmed text, ignoring case; empty when the text is
    // empty, longer than MaxQueryLength characters, or nothing matches.
    QString LexiconFindWord(const QString &text) const;
    // The words from the first one beginning with prefix (ignoring case) onwards, as long as the prefix occurs in
    // them as typed (capitals count), at most MaxCompletions: a word after the run of matches that holds the prefix
    // further in is taken as well. False, with the list untouched, for an empty or too long prefix; false with an
    // empty list when no word begins with it; true otherwise (also when the list stays empty because the first
    // match differs in capitals).
    bool LexiconCompletions(const QString &prefix, QStringList &list) const;
    // Learns a word of MinWordLength to MaxQueryLength characters; a word already known in any letter case is
    // left as it is.
    void LexiconAddWord(const QString &word);

    int wordCount() const { return int(m_words.size()); }
    void clear() { m_words.clear(); }

private:
    using WordIndex = std::map<QString, QString>; // case-folded text -> the word as it was learned

    WordIndex::const_iterator firstBeginningWith(const QString &text) const;

    WordIndex m_words;
};
