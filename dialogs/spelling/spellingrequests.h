// The spelling, thesaurus and spelling-options dialogs' requests and answers.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct TSpellOptions
{
    // Words written in capitals only (abbreviations) are never marked.
    bool ignoreCapitals = true;
    // Words holding a digit are never marked.
    bool ignoreWordsWithDigits = true;
    // The main dictionary by name ("en_US").
    QString dictionaryName = QStringLiteral("en_US");

    bool operator==(const TSpellOptions &) const = default;
};

struct TThesaurusMeaning
{
    // The meaning as the thesaurus names it, for example "(noun) house".
    QString definition;
    // As the thesaurus lists them, some with a note: "dwelling (generic term)", "small (antonym)".
    QStringList synonyms;

    bool operator==(const TThesaurusMeaning &) const = default;
};

// One word the spelling check stopped at.
struct TSpellCheckRequest
{
    QString word;
    // The paragraph the word is in, and where in it the word starts.
    QString paragraph;
    qsizetype wordStart = 0;
    QStringList suggestions;
};

enum class TSpellCheckAction { Ignore, IgnoreAll, Add, Change, ChangeAll, Cancel };

struct TSpellCheckAnswer
{
    TSpellCheckAction action = TSpellCheckAction::Cancel;
    // The replacement for Change and Change All.
    QString replacement;
};

// A synonym without the thesaurus's note in brackets: the text that replaces a word.
inline QString PlainSynonym(const QString &synonym)
{
    const qsizetype note = synonym.indexOf(QLatin1String(" ("));
    return (note > 0 ? synonym.left(note) : synonym).trimmed();
}

struct TThesaurusRequest
{
    QString word;
    // Looks a word up (the dialog looks up the words the user picks or types).
    std::function<std::vector<TThesaurusMeaning>(const QString &word)> lookup;
};

using TAutoCorrectionEntry = QPair<QString, QString>; // typed word, its correction

struct TSpellOptionsValues
{
    TSpellOptions options;
    QStringList personalWords;
    QStringList ignoredWords;
    QList<TAutoCorrectionEntry> autoCorrections;

    bool operator==(const TSpellOptionsValues &) const = default;
};

struct TSpellOptionsRequest
{
    TSpellOptionsValues values;
    // The names of the installed dictionaries.
    QStringList dictionaries;
};
