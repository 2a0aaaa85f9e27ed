// Search terms: how a search text becomes terms, and MatchTerms, which finds them in a text.
#pragma once

#include "editor/search/notetext.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The search panel's "Exact Phrase", "All Words" and "Any Words".
enum class TSearchMode { ExactPhrase, AllWords, AnyWords };

// Exact phrase: the whole text is one term, blanks kept. The word modes trim the text and split it at every single
// blank, so two blanks in a row give an empty term, which matches nothing.
QStringList SearchTerms(TSearchMode mode, const QString &text);

// The 1-based position where the terms are found in text at or after the 1-based start, 0 when they are not.
// Exact phrase: the first occurrence of the term. All words: every term must occur; the position is that of the
// first term. Any words: the position of the first term, in term order, that occurs. Without case sensitivity
// letters compare by their Unicode case folding, so positions stay those of the text.
int MatchTerms(bool caseSensitive, TSearchMode mode, QStringView text, int start, const QStringList &terms);
// The same in a kept note text.
int MatchTerms(bool caseSensitive, TSearchMode mode, const TNoteText &text, int start, const QStringList &terms);
