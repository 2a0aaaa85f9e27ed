// TPageTextSearch: finds a text on the note page.
#include "reader/pagetextsearch.h"

#include "platform/richtext/richview.h"

#include <QRegularExpression>
#include <QTextDocument>

// Validates a regular expression before touching the caret or the count, so a syntax error leaves
// a running search as it was. A count of 0 marks a new search and moves the caret to the top; each
// match then leaves its selection as the starting point of the next call.
TPageTextSearch::Outcome TPageTextSearch::findNext(const QString &text, bool matchCase, bool wholeWords)
{
    const bool expression = text.startsWith(RegexPrefix);
    QString pattern = text;
    if (expression) {
        pattern.remove(RegexPrefix);
        if (!QRegularExpression(pattern).isValid())
            return SyntaxError;
    }
    if (m_matches == 0)
        m_page.setCaretPosition(0);
    const bool found = expression ? findExpression(pattern, matchCase, wholeWords)
                                  : m_page.searchText(pattern, { true, matchCase, wholeWords });
    if (found) {
        ++m_matches;
        return Found;
    }
    const Outcome outcome = m_matches == 0 ? NoResults : NoMoreResults;
    // After the last match the next call starts again from the top of the page.
    m_matches = 0;
    return outcome;
}

bool TPageTextSearch::findExpression(const QString &pattern, bool matchCase, bool wholeWords)
{
    // The group makes both word boundaries hold for each alternative: "cat|dog" becomes
    // "\b(?:cat|dog)\b".
    const QRegularExpression expression(wholeWords ? QStringLiteral("\\b(?:%1)\\b").arg(pattern) : pattern);
    const QTextCursor found = m_page.document()->find(
        expression, m_page.textCursor(), matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
    // A match of no characters would be found at the same place again and again.
    if (found.isNull() || !found.hasSelection())
        return false;
    m_page.setTextCursor(found);
    m_page.ensureCursorVisible();
    return true;
}
