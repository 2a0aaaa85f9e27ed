// TextConversions: the rewrites of selected text: numerals, spaces, sorted lines, quotes and joined paragraphs.
#pragma once

#include <QString>

#include <optional>

namespace TextConversions {

// Each gives the new text, or nothing when the text does not convert.
std::optional<QString> RomanToNumeric(const QString &text);
std::optional<QString> NumericToRoman(const QString &text);
std::optional<QString> NumberToText(const QString &text);

enum class TTrimSide { Left, Right, Both };
// Runs of blanks and control characters at that side removed.
QString Trim(const QString &text, TTrimSide side);
// Every run of spaces becomes one space.
QString CondenseSpaces(const QString &text);
// The lines sorted without regard to case, each followed by a line break.
QString SortLines(const QString &text);
// Line breaks become spaces, except that an empty line stays a paragraph break; runs of spaces become one.
QString JoinParagraphs(const QString &text);

} // namespace TextConversions
