// Search terms and MatchTerms.
#include "editor/search/searchterms.h"

namespace {

// The 1-based position of term in text at or after the 1-based start; 0 for none and for an empty term.
int termPosition(const QString &text, const QString &term, int start, Qt::CaseSensitivity sensitivity)
{
    if (term.isEmpty())
        return 0;
    const qsizetype found = QStringView(text).indexOf(term, qMax(start, 1) - 1, sensitivity);
    return found < 0 ? 0 : int(found) + 1;
}

} // namespace

QStringList SearchTerms(TSearchMode mode, const QString &text)
{
    if (text.isEmpty())
        return {};
    if (mode == TSearchMode::ExactPhrase)
        return { text };
    return text.trimmed().split(QLatin1Char(' '));
}

int MatchTerms(bool caseSensitive, TSearchMode mode, const QString &text, int start, const QStringList &terms)
{
    if (text.isEmpty() || terms.isEmpty())
        return 0;
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    switch (mode) {
    case TSearchMode::ExactPhrase:
        return termPosition(text, terms.first(), start, sensitivity);
    case TSearchMode::AllWords: {
        int first = 0;
        for (const QString &term : terms) {
            const int position = termPosition(text, term, start, sensitivity);
            if (position == 0)
                return 0;
            if (first == 0)
                first = position;
        }
        return first;
    }
    case TSearchMode::AnyWords:
        for (const QString &term : terms) {
            if (const int position = termPosition(text, term, start, sensitivity))
                return position;
        }
        return 0;
    }
    return 0;
}
