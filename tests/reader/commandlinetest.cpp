// The reader's command-line tokens.
#include "reader/commandline.h"

#include <gtest/gtest.h>

// Runs tables of command lines through the tokenizer at three levels: NextCmdToken takes one step,
// CmdParamCount counts the tokens and GetCmdParam picks one by its index. The first token is the
// program path, so "a b c" counts as three tokens but only the indexes 1 and 2 give text. Index 0,
// a negative index and one past the end give an empty string.
TEST(CommandLine, GetCmdParamCountsFromTheProgramPath)
{
    const struct
    {
        const char *text;
        int n;
        const char *expected;
    } cases[] = {
        { "a b c", 1, "b" },
        { "a b c", 2, "c" },
        { "a b c", 0, "" },
        { "a b c", 3, "" },
        { "a b c", -1, "" },
        { "prog \"My Book.qbe\" -id 7", 1, "My Book.qbe" },
        { "prog \"My Book.qbe\" -id 7", 3, "7" },
        { "\"C:\\Program Files\\qbreader.exe\" book", 1, "book" },
        { "prog   \t  spaced\r\nout", 2, "out" },
        { "prog \"\" second", 1, "second" }, // an empty pair of quotes is skipped
        { "prog pre\"quoted part\"post", 1, "prequoted partpost" },
        { "prog \"never closed", 1, "never closed" },
        { "prog Ünïcödé 日本", 2, "日本" },
    };
    for (const auto &c : cases) {
        // The trace names the failing row, as the same text is used with several indexes.
        SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.n));
        EXPECT_EQ(GetCmdParam(QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.expected));
    }
}

TEST(CommandLine, CmdParamCountCountsNonEmptyTokens)
{
    const struct
    {
        const char *text;
        int count;
    } cases[] = {
        { "", 0 },
        { "   ", 0 },
        { "prog", 1 },
        { "prog a \"b c\" d", 4 },
        { "prog \"\" \"\"", 1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CmdParamCount(QString::fromUtf8(c.text)), c.count) << c.text;
}

// "one" fills positions 2 to 4, so the step ends at 5, on the blank that the next call has to
// skip.
TEST(CommandLine, NextCmdTokenReturnsThePositionAfterTheToken)
{
    const QString text = QStringLiteral("  one \"two three\"");
    QString token;
    qsizetype pos = NextCmdToken(text, 0, token);
    EXPECT_EQ(token, QStringLiteral("one"));
    EXPECT_EQ(pos, 5);
    pos = NextCmdToken(text, pos, token);
    EXPECT_EQ(token, QStringLiteral("two three"));
    EXPECT_EQ(pos, text.size());
    // A call that starts at the end must clear the token left by the call before, as callers see
    // the end by the empty token.
    NextCmdToken(text, pos, token);
    EXPECT_TRUE(token.isEmpty());
}
