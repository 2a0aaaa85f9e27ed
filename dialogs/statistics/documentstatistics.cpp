// TDocumentStatistics: word, sentence and object counts of one rich-text document and its readability scores.
#include "dialogs/statistics/documentstatistics.h"

namespace {

// Measured in UTF-16 code units. A text of 25,000 reports at 0, 10,000 and 20,000, and the full
// length is never reported.
constexpr qsizetype ProgressStep = 10000;

bool isWhitespace(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

// A hyphen parts words: "well-known" counts as "well" and "known".
bool isDelimiter(char16_t c)
{
    return isWhitespace(c) || c == u'-';
}

// ASCII punctuation never belongs to a word; of other scripts only their punctuation marks are left out, so
// the letters of every script make words.
bool isPunctuation(QChar c)
{
    const char16_t code = c.unicode();
    // The underscore stays in a word, while an apostrophe is dropped without ending it: "don't" is
    // collected as "dont".
    if (code < 0x80)
        return code > u' ' && code < 0x7F && !c.isLetterOrNumber() && code != u'_';
    return c.isPunct();
}

bool startsWithHttp(const QString &word)
{
    return word.startsWith(QLatin1String("http"), Qt::CaseSensitive);
}

} // namespace

// The order matters: scan adds to the counts, so they are reset first; the unique words are known
// only after it; rate reads the finished counts.
void TDocumentStatistics::compute(
    const TStatisticsInput &input, const TWordTable::SpellCheck &spellCheck, const Progress &progress)
{
    m_counts = {};
    m_readability = {};
    m_words.clear();
    m_caption = QStringLiteral("Contains: %1 Unicode styles out of %2 total styles")
                    .arg(input.unicodeStyles)
                    .arg(input.totalStyles);
    m_counts.images = input.images;
    m_counts.horizontalLines = input.horizontalLines;
    m_counts.hyperlinks = input.hyperlinks;
    m_counts.otherObjects = input.otherObjects;
    m_counts.annotations = input.annotations;
    scan(input.text, spellCheck, progress);
    m_counts.uniqueWords = m_words.size();
    rate();
}

// Called at each delimiter and once at the end of the text. The word is empty after two delimiters
// in a row or after punctuation alone, and then nothing is counted. It is cleared in either case,
// ready for the next one.
void TDocumentStatistics::endWord(QString &word, const TWordTable::SpellCheck &spellCheck)
{
    if (!word.isEmpty() && !startsWithHttp(word)) {
        ++m_counts.words;
        const int syllables = m_words.add(word, spellCheck);
        m_counts.syllables += syllables;
        // Three syllables or more make a complex word, which feeds the fog index.
        if (syllables > 2)
            ++m_counts.complexWords;
    }
    word.clear();
}

// One pass over the text. For "a-b c\r" it finds 3 words, 1 paragraph, 5 characters and 4
// characters without spaces.
void TDocumentStatistics::scan(const QString &text, const TWordTable::SpellCheck &spellCheck, const Progress &progress)
{
    QString word;
    bool lineHasContent = false;
    const qsizetype length = text.size();
    // A character outside the basic plane is two code units and counts once.
    qint64 characters = 0;
    for (qsizetype p = 0; p < length; ++p) {
        const QChar c = text.at(p);
        const char16_t code = c.unicode();
        if (progress && p % ProgressStep == 0)
            progress(p, length);
        if (!c.isLowSurrogate())
            ++characters;
        // A period counts only before whitespace, so "3.14" ends no sentence. The bound check
        // keeps the look ahead inside the text.
        if (code == u'.' && p + 1 < length && isWhitespace(text.at(p + 1).unicode()))
            ++m_counts.sentences;
        if (isDelimiter(code)) {
            endWord(word, spellCheck);
            if (code == u'\r') {
                // A line of blanks alone, or an empty one, makes no paragraph.
                if (lineHasContent)
                    ++m_counts.paragraphs;
                lineHasContent = false;
                // Takes back the count made above: carriage returns, tabs and line feeds are not
                // characters here, but spaces are.
                --characters;
            } else if (code == u'\t' || code == u'\n') {
                --characters;
            } else if (code == u'-') {
                ++m_counts.charactersWithoutSpaces;
            }
            continue;
        }
        if (!isPunctuation(c))
            word.append(c);
        // Punctuation is content too, though it adds nothing to the word.
        lineHasContent = true;
        if (!c.isLowSurrogate())
            ++m_counts.charactersWithoutSpaces;
    }
    // The last word and paragraph may have no delimiter after them.
    endWord(word, spellCheck);
    if (lineHasContent)
        ++m_counts.paragraphs;
    m_counts.characters = characters;
}

// Each division is guarded, so an empty text gives 0 for the ratios, -15.59 for the grade and
// 206.835 for the ease. With 100 words, 5 sentences, 150 syllables and 10 complex words, there are
// 20 words per sentence and 1.5 syllables per word: fog 0.4 * (20 + 10) = 12, grade 9.91, ease
// 59.635.
void TDocumentStatistics::rate()
{
    const TStatisticsCounts &c = m_counts;
    TReadability &r = m_readability;
    r.wordsPerSentence = c.sentences > 0 ? double(c.words) / c.sentences : 0.0;
    const double syllablesPerWord = c.words > 0 ? double(c.syllables) / c.words : 0.0;
    r.lexicalDensity = c.words > 0 ? double(c.uniqueWords) / c.words * 100.0 : 0.0;
    const double complexShare = c.words > 0 ? 100.0 * c.complexWords / c.words : 0.0;
    r.fogIndex = 0.4 * (r.wordsPerSentence + complexShare);
    r.gradeLevel = 0.39 * r.wordsPerSentence + 11.8 * syllablesPerWord - 15.59;
    r.readingEase = 206.835 - 1.015 * r.wordsPerSentence - 84.6 * syllablesPerWord;
}
