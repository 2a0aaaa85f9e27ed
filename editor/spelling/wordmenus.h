// WordMenus: the entries of the "Suggest Word" and "Correct Spelling of Current Word..." sub-menus, and the word at
// the caret they act on.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <vector>

class TWordLexicon;

struct TWordMenuEntry
{
    QString caption;
    // The text that replaces the word; empty for entries that only inform, the separator and "Cancel".
    QString replacement;
    bool separator = false;

    bool operator==(const TWordMenuEntry &) const = default;
};

namespace WordMenus {

// Longer words get no suggestions.
constexpr int MaxSuggestedWordLength = 30;

extern const QString NoSuggestions;
extern const QString Cancel;

// "&1 word" ... "&9 word", "&A word" ... "&Z word", then the word alone.
QString suggestionCaption(int index, const QString &word);
// The lexicon's completions of the word, then a separator and "Cancel"; one informing entry alone for an empty
// or too long word.
std::vector<TWordMenuEntry> suggestWordEntries(const QString &word, const TWordLexicon &lexicon);
// The spell checker's suggestions for a marked word (each its own caption); the one informing entry when there is
// no marked word or no suggestion.
std::vector<TWordMenuEntry> correctSpellingEntries(bool wordMarked, const QStringList &suggestions);
// A cursor selecting the word the caret is in or just after: from after the nearest delimiter before the caret
// to before the nearest one at or after it (no selection when both are at the caret).
QTextCursor wordAroundCaret(const QTextCursor &caret);

} // namespace WordMenus
