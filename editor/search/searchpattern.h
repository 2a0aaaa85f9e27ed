// TSearchPattern: what the quick search and the style formatting look for: a text, or a regular expression when
// the text starts with "regex:".
#pragma once

#include "editor/search/notetext.h"

#include <QRegularExpression>
#include <QString>
#include <optional>

class TSearchPattern
{
public:
    struct Match
    {
        qsizetype position = 0; // 0-based
        qsizetype length = 0;
        bool operator==(const Match &) const = default;
    };

    static inline const QString RegexPrefix = QStringLiteral("regex:");
    static inline const QString SyntaxError
        = QStringLiteral("There is an error in the regular expression search syntax.");

    // A text whose first six characters are exactly "regex:" is a regular expression with every "regex:" removed
    // from it; nothing when that expression is malformed.
    static std::optional<TSearchPattern> fromText(const QString &text);

    bool isRegex() const { return m_regex.has_value(); }
    const QString &text() const { return m_text; }

    // The first match at or after from. A regular expression matches without regard to case; a text with or
    // without, as asked. A match of no characters counts as none, so the search goes on past it; with whole
    // words a match must not touch a letter or digit on either side.
    std::optional<Match> find(
        QStringView text, qsizetype from, Qt::CaseSensitivity sensitivity, bool wholeWords = false) const;
    // The same in a kept note text, searched as it is kept where it can be.
    std::optional<Match> find(
        const TNoteText &text, qsizetype from, Qt::CaseSensitivity sensitivity, bool wholeWords = false) const;

private:
    QString m_text;
    std::optional<QRegularExpression> m_regex;
};
