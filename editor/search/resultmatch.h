// ResultMatch: which occurrence of which term a result row stands for, so the note editor can select it.
#pragma once

#include "editor/search/searchresultrow.h"
#include "editor/search/searchterms.h"

#include <QString>
#include <optional>

// The term found at the row's place and how many of its occurrences come before that place in the note's text.
struct TResultMatch
{
    QString term;
    int occurrence = 0; // 0 for the first
    bool operator==(const TResultMatch &) const = default;
};

// An excerpt row stands for the match at its own position, an item row for the first match in the text; nothing
// when the text (changed since the search) no longer holds a term there.
std::optional<TResultMatch> ResultMatch(
    const SearchResultRow &row, const QString &plainText, TSearchMode mode, bool caseSensitive);
