// Which occurrence of which term a result row stands for.
#include "editor/search/resultmatch.h"

// Finds the row's 1-based place in the text, tests which term starts there and counts that term's
// earlier occurrences. The search area's selectMatchInNote then looks up the same occurrence in
// the editor.
std::optional<TResultMatch> ResultMatch(
    const SearchResultRow &row, const QString &plainText, TSearchMode mode, bool caseSensitive)
{
    const QStringList terms = SearchTerms(mode, row.SearchText);
    const TSearchMode scan = mode == TSearchMode::AllWords ? TSearchMode::AnyWords : mode;
    const int position
        = row.MatchPosition > 0 ? row.MatchPosition : MatchTerms(caseSensitive, scan, plainText, 1, terms);
    if (position <= 0)
        return std::nullopt;
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringView atPosition = QStringView(plainText).mid(position - 1);
    for (const QString &term : terms) {
        if (term.isEmpty() || !atPosition.startsWith(term, sensitivity))
            continue;
        int occurrence = 0;
        // For "cat" at position 5 of "cat cat", the hit at index 0 lies before index 4 and counts,
        // while the one at 4 ends the loop: occurrence 1.
        for (qsizetype from = plainText.indexOf(term, 0, sensitivity); from >= 0 && from < position - 1;
             from = plainText.indexOf(term, from + 1, sensitivity))
            ++occurrence;
        return TResultMatch { term, occurrence };
    }
    return std::nullopt;
}
