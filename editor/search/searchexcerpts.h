// Excerpts of a note's plain text around each match, and the captions of the result bar.
#pragma once

#include "editor/search/searchresultrow.h"
#include "editor/search/searchterms.h"

#include <QString>
#include <vector>

namespace SearchExcerpts {

// An item lists at most this many excerpts plus one.
constexpr int MaxExcerptCount = 200;
constexpr int ExcerptLength = 50;

// The 50 characters of the text from the 1-based position, carriage returns as blanks, line feeds dropped,
// trimmed, with "..." in front unless the position is the first character and "..." behind.
QString excerptAt(const QString &text, int position);

// The excerpt rows of a note whose text matched first at firstMatch: each next match is searched from one past
// the last, "All Words" looking for any of the words, until none is left or the item holds 201 excerpts.
std::vector<SearchResultRow> collect(const SearchResultRow &itemRow, const QString &text, int firstMatch,
    bool caseSensitive, TSearchMode mode, const QStringList &terms);

// "Results" for none, "1 result." for one, else the number and " results.".
QString resultsCaption(int excerptCount);
// The caption, then the whole seconds the search took plus one: "3 results. (1 second/s)".
QString resultsHint(int excerptCount, qint64 elapsedMs);

} // namespace SearchExcerpts
