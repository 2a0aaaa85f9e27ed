// TPageTextSearch: finds a text on the note page, match after match, and counts the matches of one search.
#pragma once

#include <QString>

class RichView;

class TPageTextSearch
{
public:
    enum Outcome { Found, NoResults, NoMoreResults, SyntaxError };
    // A text that starts with this is a regular expression (every such prefix is removed).
    inline static const QString RegexPrefix = QStringLiteral("regex:");

    explicit TPageTextSearch(RichView &page)
        : m_page(page)
    {
    }

    // The text changed: the next search starts from the top of the page.
    void restart() { m_matches = 0; }
    int matches() const { return m_matches; }
    // Finds the next match below the caret (from the page's top for a new search) and selects it.
    Outcome findNext(const QString &text, bool matchCase, bool wholeWords);

private:
    bool findExpression(const QString &pattern, bool matchCase, bool wholeWords);

    RichView &m_page;
    int m_matches = 0;
};
