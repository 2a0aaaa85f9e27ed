// The word lexicon: learning words, the first word for a query, and completion lists.
#include "core/lexicon/wordlexicon.h"

#include <gtest/gtest.h>

namespace {

TWordLexicon lexiconOf(const QStringList &words)
{
    TWordLexicon lexicon;
    for (const QString &word : words)
        lexicon.LexiconAddWord(word);
    return lexicon;
}

QStringList completionsOf(const TWordLexicon &lexicon, const QString &prefix, bool *found = nullptr)
{
    QStringList list { QStringLiteral("left over") };
    const bool result = lexicon.LexiconCompletions(prefix, list);
    if (found)
        *found = result;
    return list;
}

} // namespace

TEST(WordLexicon, LearnsWordsOfThreeToThirtyCharactersOnceInAnyLetterCase)
{
    TWordLexicon lexicon = lexiconOf({ QStringLiteral("hello"), QStringLiteral("Hello"), QStringLiteral("HELLO"),
        QStringLiteral("to"), QStringLiteral("the"), QString(31, QLatin1Char('w')), QString(30, QLatin1Char('v')) });
    EXPECT_EQ(lexicon.wordCount(), 3);
    // The first spelling learned is the one kept.
    EXPECT_EQ(lexicon.LexiconFindWord(QStringLiteral("HEL")), QStringLiteral("hello"));
    EXPECT_TRUE(lexicon.LexiconFindWord(QStringLiteral("to")).isEmpty());
    EXPECT_EQ(lexicon.LexiconFindWord(QString(30, QLatin1Char('v'))), QString(30, QLatin1Char('v')));
}

TEST(WordLexicon, FindsTheFirstWordBeginningWithTheTrimmedQueryIgnoringCase)
{
    const TWordLexicon lexicon = lexiconOf({ QStringLiteral("programme"), QStringLiteral("Program"),
        QStringLiteral("progress"), QStringLiteral("apple") });
    const struct
    {
        QString query;
        QString word;
    } cases[] = {
        { QStringLiteral("prog"), QStringLiteral("Program") },
        { QStringLiteral("  PROGRE "), QStringLiteral("progress") },
        { QStringLiteral("programm"), QStringLiteral("programme") },
        { QStringLiteral("pear"), QString() },
        { QStringLiteral("ppl"), QString() }, // inside a word is no match
        { QStringLiteral("   "), QString() },
        { QString(), QString() },
        { QStringLiteral("p") + QString(30, QLatin1Char('r')), QString() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(lexicon.LexiconFindWord(c.query), c.word) << c.query.toStdString();
}

TEST(WordLexicon, CompletionsRunFromTheFirstMatchWhileThePrefixOccursAsTyped)
{
    const TWordLexicon lexicon = lexiconOf({ QStringLiteral("program"), QStringLiteral("programme"),
        QStringLiteral("progress"), QStringLiteral("Paper"), QStringLiteral("paperback"), QStringLiteral("Cat"),
        QStringLiteral("cat"), QStringLiteral("ant"), QStringLiteral("apian") });
    const struct
    {
        QString prefix;
        bool found;
        QStringList list;
    } cases[] = {
        { QStringLiteral("prog"), true,
            { QStringLiteral("program"), QStringLiteral("programme"), QStringLiteral("progress") } },
        // The walk stops at the first word that differs in capitals.
        { QStringLiteral("Pa"), true, { QStringLiteral("Paper") } },
        { QStringLiteral("ca"), true, {} },
        // "apian" follows "ant" in the index and holds "an" further in: the walk goes on until "Cat".
        { QStringLiteral("an"), true, { QStringLiteral("ant"), QStringLiteral("apian") } },
        { QStringLiteral("zebra"), false, {} },
    };
    for (const auto &c : cases) {
        bool found = false;
        EXPECT_EQ(completionsOf(lexicon, c.prefix, &found), c.list) << c.prefix.toStdString();
        EXPECT_EQ(found, c.found) << c.prefix.toStdString();
    }
}

TEST(WordLexicon, EmptyOrTooLongPrefixLeavesTheListAlone)
{
    const TWordLexicon lexicon = lexiconOf({ QStringLiteral("anything") });
    for (const QString &prefix : { QString(), QString(31, QLatin1Char('a')) }) {
        bool found = true;
        EXPECT_EQ(completionsOf(lexicon, prefix, &found), QStringList { QStringLiteral("left over") });
        EXPECT_FALSE(found);
    }
}

TEST(WordLexicon, CompletionListsHoldAtMostTwentyWords)
{
    TWordLexicon lexicon;
    for (int n = 0; n < 25; ++n)
        lexicon.LexiconAddWord(QStringLiteral("word%1").arg(n, 2, 10, QLatin1Char('0')));
    const QStringList list = completionsOf(lexicon, QStringLiteral("word"));
    ASSERT_EQ(list.size(), TWordLexicon::MaxCompletions);
    EXPECT_EQ(list.first(), QStringLiteral("word00"));
    EXPECT_EQ(list.last(), QStringLiteral("word19"));
}
