// TReaderLexicon: the word index of a stand-alone eBook: found in its two files, or built on request.
#pragma once

#include "reader/wordindex.h"

#include <QByteArray>
#include <QString>

class TOutlineDocument;

// The index belongs to the book appended to the program: it is loaded or built once, at start, and serves
// that book only; a book opened later is searched by the scan.
class TReaderLexicon
{
public:
    inline static const QString BuildParameter = QStringLiteral("-build_lexicon");

    // The program's path with ".qb_wrd" (the words) and ".qb_lex" (their places) in place of a ".exe", or
    // after the name when it has none.
    static QString wordsFileOf(const QString &programPath);
    static QString occurrencesFileOf(const QString &programPath);
    // The plain reader never has an index.
    static bool isPlainReader(const QString &programPath);

    TWordIndex index;

    enum class Outcome { None, Loaded, Built };
    // Loads the index files beside the program; without them, and when asked to build, indexes every readable
    // note of the book and writes the files. buildReport gets the figures of a build.
    Outcome LoadOrBuildLexicon(const QString &programPath, bool build, const TOutlineDocument &book,
        const QByteArray &rememberedPassword, QString *buildReport = nullptr);
    // Indexes every readable note of the book (none protected by another password than the remembered one).
    void buildFrom(const TOutlineDocument &book, const QByteArray &rememberedPassword);

    // Whether the ranked search serves the book shown: an index with rows, of this book.
    bool serves() const { return m_servesShownBook && index.occurrenceCount() > 0; }
    // Whether the book shown is the one the index belongs to.
    void setServesShownBook(bool serves) { m_servesShownBook = serves; }

private:
    bool m_servesShownBook = true;
};
