// WordMenus: captions with accelerators, and the word at the caret by the editor's word letters.
#include "editor/spelling/wordmenus.h"

#include "core/lexicon/wordlexicon.h"
#include "platform/richtext/richwords.h"

#include <QTextBlock>

// Builds the word sub-menus as plain entry lists and finds the word they act on. An entry with an
// empty replacement changes nothing when chosen, which is how notices, the separator and Cancel
// are told from real words.
const QString WordMenus::NoSuggestions = QStringLiteral("- No Suggestions Available -");
const QString WordMenus::Cancel = QStringLiteral("Cancel");

namespace {

constexpr int DigitAccelerators = 9;
constexpr int LetterAccelerators = 26;

std::vector<TWordMenuEntry> informOnly(const QString &caption)
{
    return { { caption, {}, false } };
}

} // namespace

// Index 0 gives "&1", 8 gives "&9", 9 gives "&A" and 34 gives "&Z"; from 35 on the word has no
// accelerator.
QString WordMenus::suggestionCaption(int index, const QString &word)
{
    if (index < DigitAccelerators)
        return QStringLiteral("&%1 %2").arg(QChar(u'1' + index)).arg(word);
    if (index < DigitAccelerators + LetterAccelerators)
        return QStringLiteral("&%1 %2").arg(QChar(u'A' + index - DigitAccelerators)).arg(word);
    return word;
}

std::vector<TWordMenuEntry> WordMenus::suggestWordEntries(const QString &word, const TWordLexicon &lexicon)
{
    if (word.isEmpty() || word.size() > MaxSuggestedWordLength)
        return informOnly(NoSuggestions);
    std::vector<TWordMenuEntry> entries;
    QStringList completions;
    // Unlike the early return above, this notice names the word and is still followed by the
    // separator and Cancel.
    if (!lexicon.LexiconCompletions(word, completions) || completions.isEmpty())
        entries.push_back({ QStringLiteral("- No Suggestions Available for \"%1\" -").arg(word), {}, false });
    for (int index = 0; index < completions.size(); ++index)
        entries.push_back({ suggestionCaption(index, completions[index]), completions[index], false });
    entries.push_back({ {}, {}, true });
    entries.push_back({ Cancel, {}, false });
    return entries;
}

std::vector<TWordMenuEntry> WordMenus::correctSpellingEntries(bool wordMarked, const QStringList &suggestions)
{
    if (!wordMarked || suggestions.isEmpty())
        return informOnly(NoSuggestions);
    std::vector<TWordMenuEntry> entries;
    for (const QString &suggestion : suggestions)
        entries.push_back({ suggestion, suggestion, false });
    return entries;
}

// Works on a copy, so the caller's cursor keeps its place and selection. In "one two" with the
// caret at offset 5, start walks back to 4 and end forward to 7, selecting "two". The search stays
// within the caret's block.
QTextCursor WordMenus::wordAroundCaret(const QTextCursor &caret)
{
    QTextCursor word = caret;
    word.clearSelection();
    const QTextBlock block = word.block();
    const QString text = block.text();
    const int offset = word.positionInBlock();
    int start = offset;
    while (start > 0 && RichWords::isWordLetter(text, start - 1))
        --start;
    int end = offset;
    while (end < text.size() && RichWords::isWordLetter(text, end))
        ++end;
    // The offsets count from the block's start, while setPosition wants document positions. The
    // first call also sets the anchor, which the second keeps to form the selection.
    word.setPosition(block.position() + start);
    word.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    return word;
}
