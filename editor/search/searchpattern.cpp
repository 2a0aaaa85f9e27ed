// TSearchPattern: plain and regular-expression matching for the quick search.
#include "editor/search/searchpattern.h"

namespace {

// Positions before the start and past the end count as no word character, so standsAlone() can ask
// about both neighbours of a match without checking the range first.
bool isWordCharacter(QStringView text, qsizetype index)
{
    return index >= 0 && index < text.size() && text[index].isLetterOrNumber();
}

bool isWordCharacter(const TNoteText &text, qsizetype index)
{
    return index >= 0 && index < text.size() && text.at(index).isLetterOrNumber();
}

// A match at either edge of the text passes on that side. In "cat5" the match "cat" fails because
// of the digit after it, while in "cat_x" it passes, since an underscore is neither letter nor
// digit.
template <typename Text> bool standsAlone(const Text &text, const TSearchPattern::Match &match)
{
    return !isWordCharacter(text, match.position - 1) && !isWordCharacter(text, match.position + match.length);
}

// The first occurrence of the pattern's text at or after from, that stands alone where whole words are asked.
template <typename Text>
std::optional<TSearchPattern::Match> findText(
    const Text &text, const QString &term, qsizetype from, Qt::CaseSensitivity sensitivity, bool wholeWords)
{
    if (term.isEmpty())
        return std::nullopt;
    // Goes on one character after a rejected occurrence, so overlapping ones are tried too: for
    // whole word "one" in "gone one", index 1 is rejected and index 5 returned.
    for (qsizetype at = text.indexOf(term, from, sensitivity); at >= 0; at = text.indexOf(term, at + 1, sensitivity)) {
        const TSearchPattern::Match match { at, term.size() };
        if (!wholeWords || standsAlone(text, match))
            return match;
    }
    return std::nullopt;
}

} // namespace

std::optional<TSearchPattern> TSearchPattern::fromText(const QString &text)
{
    TSearchPattern pattern;
    pattern.m_text = text;
    // The prefix is compared with case, so "Regex:a" stays a plain text.
    if (!text.startsWith(RegexPrefix))
        return pattern;
    pattern.m_text.remove(RegexPrefix);
    QRegularExpression expression(pattern.m_text, QRegularExpression::CaseInsensitiveOption);
    if (!expression.isValid())
        return std::nullopt;
    pattern.m_regex = std::move(expression);
    return pattern;
}

std::optional<TSearchPattern::Match> TSearchPattern::find(
    QStringView text, qsizetype from, Qt::CaseSensitivity sensitivity, bool wholeWords) const
{
    if (m_regex) {
        // Walks successive matches because an empty or rejected one must not end the search: "a*"
        // on "baa" first matches nothing at 0, then "aa" at 1. The sensitivity argument has no
        // effect here, since fromText() fixed the expression's case option.
        QRegularExpressionMatchIterator matches = m_regex->globalMatch(text, from);
        while (matches.hasNext()) {
            const QRegularExpressionMatch found = matches.next();
            const Match match { found.capturedStart(), found.capturedLength() };
            if (match.length > 0 && (!wholeWords || standsAlone(text, match)))
                return match;
        }
        return std::nullopt;
    }
    return findText(text, m_text, from, sensitivity, wholeWords);
}

std::optional<TSearchPattern::Match> TSearchPattern::find(
    const TNoteText &text, qsizetype from, Qt::CaseSensitivity sensitivity, bool wholeWords) const
{
    if (m_regex) {
        QString widened;
        return find(text.view(widened), from, sensitivity, wholeWords);
    }
    return findText(text, m_text, from, sensitivity, wholeWords);
}
