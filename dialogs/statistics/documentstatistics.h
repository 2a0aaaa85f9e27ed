// TDocumentStatistics: word, sentence and object counts of one rich-text document and its readability scores.
#pragma once

#include "dialogs/statistics/wordtable.h"

#include <QString>
#include <functional>

// What the statistics count, taken from the document by its opener: the plain text of its text items (no
// line wrapping, paragraphs ended by carriage returns) and the counts of its objects and text styles.
struct TStatisticsInput
{
    QString text;
    int images = 0;
    int horizontalLines = 0;
    int hyperlinks = 0;
    int otherObjects = 0;
    int annotations = 0;
    int unicodeStyles = 0;
    int totalStyles = 0;
};

struct TStatisticsCounts
{
    int words = 0;
    int uniqueWords = 0;
    int sentences = 0;
    int paragraphs = 0;
    qint64 characters = 0;
    qint64 charactersWithoutSpaces = 0;
    int syllables = 0;
    int complexWords = 0;
    int images = 0;
    int horizontalLines = 0;
    int hyperlinks = 0;
    int otherObjects = 0;
    int annotations = 0;
};

struct TReadability
{
    double wordsPerSentence = 0;
    double lexicalDensity = 0;
    double fogIndex = 0;
    double gradeLevel = 0;
    double readingEase = 0;
};

class TDocumentStatistics
{
public:
    // Told every 10,000 characters of the scan: characters done and the text's length.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    // Counts everything anew. The spell checker marks the words it refuses; without one none is misspelled.
    void compute(
        const TStatisticsInput &input, const TWordTable::SpellCheck &spellCheck = {}, const Progress &progress = {});

    const TStatisticsCounts &counts() const { return m_counts; }
    const TReadability &readability() const { return m_readability; }
    const TWordTable &words() const { return m_words; }
    // "Contains: 2 Unicode styles out of 5 total styles"
    const QString &caption() const { return m_caption; }

private:
    void scan(const QString &text, const TWordTable::SpellCheck &spellCheck, const Progress &progress);
    void endWord(QString &word, const TWordTable::SpellCheck &spellCheck);
    void rate();

    TStatisticsCounts m_counts;
    TReadability m_readability;
    TWordTable m_words;
    QString m_caption;
};
