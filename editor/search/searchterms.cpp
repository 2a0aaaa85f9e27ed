// Search terms and MatchTerms.
#include "editor/search/searchterms.h"

namespace {

// The 1-based position of term in text at or after the 1-based start; 0 for none and for an empty term.
int termPosition(QStringView text, const QString &term, int start, Qt::CaseSensitivity sensitivity)
{
    // Searching for an empty text would otherwise succeed at the start position.
    if (term.isEmpty())
        return 0;
    // Converts between 1-based and 0-based positions: start 5 searches from index 4, and a hit at
    // index 7 returns 8. A start below 1 is taken as 1.
    const qsizetype found = text.indexOf(term, qMax(start, 1) - 1, sensitivity);
    return found < 0 ? 0 : int(found) + 1;
}

int termPosition(const TNoteText &text, const QString &term, int start, Qt::CaseSensitivity sensitivity)
{
    const qsizetype found = text.indexOf(term, qMax(start, 1) - 1, sensitivity);
    return found < 0 ? 0 : int(found) + 1;
}

// The modes over a position function of each term.
template <typename Position> int matchTerms(TSearchMode mode, const QStringList &terms, Position position)
{
    switch (mode) {
    case TSearchMode::ExactPhrase:
        // Needs at least one term, which both MatchTerms() overloads check before calling.
        return position(terms.first());
    // Each term is looked for from the same start, so their order in the text does not matter. The
    // result is the position of the first listed term, not the leftmost: "b a" in "a b" gives 3.
    case TSearchMode::AllWords: {
        int first = 0;
        for (const QString &term : terms) {
            const int found = position(term);
            if (found == 0)
                return 0;
            if (first == 0)
                first = found;
        }
        return first;
    }
    // The list order decides here as well: the first term that occurs wins, even if a later one
    // stands earlier in the text.
    case TSearchMode::AnyWords:
        for (const QString &term : terms) {
            if (const int found = position(term))
                return found;
        }
        return 0;
    }
    return 0;
}

} // namespace

QStringList SearchTerms(TSearchMode mode, const QString &text)
{
    if (text.isEmpty())
        return {};
    // The phrase is kept as typed, with its outer spaces, unlike the word modes below.
    if (mode == TSearchMode::ExactPhrase)
        return { text };
    // Only outer whitespace is trimmed, and the split is at single spaces, so two spaces in a row
    // leave an empty term between the words.
    return text.trimmed().split(QLatin1Char(' '));
}

int MatchTerms(bool caseSensitive, TSearchMode mode, QStringView text, int start, const QStringList &terms)
{
    if (text.isEmpty() || terms.isEmpty())
        return 0;
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return matchTerms(mode, terms, [&](const QString &term) { return termPosition(text, term, start, sensitivity); });
}

int MatchTerms(bool caseSensitive, TSearchMode mode, const TNoteText &text, int start, const QStringList &terms)
{
    if (text.isEmpty() || terms.isEmpty())
        return 0;
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return matchTerms(mode, terms, [&](const QString &term) { return termPosition(text, term, start, sensitivity); });
}
