// Password scrambling: the running key, round trips and the stored form of typed passwords.
#include "document/passwordscrambler.h"

#include <gtest/gtest.h>

TEST(PasswordScrambler, ScramblesWithTheRunningKey)
{
    // Worked by hand: 'a' ^ 0x5A = 0x3B; key (0x5A3C + 0x3B) * 0xA3B5 + 0x3E29 = 0x9B.., and so on.
    EXPECT_EQ(ScramblePassword("abc"), QByteArray::fromHex("3b9b60"));
    EXPECT_EQ(UnscramblePassword(QByteArray::fromHex("3b9b60")), QByteArray("abc"));
    EXPECT_TRUE(ScramblePassword("").isEmpty());
}

TEST(PasswordScrambler, RoundTripsEveryByteAndScramblesOnlyTheCount)
{
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(static_cast<char>(i));
    EXPECT_EQ(UnscramblePassword(ScramblePassword(allBytes)), allBytes);
    EXPECT_EQ(UnscramblePassword(ScramblePassword(allBytes, 0x1234), 0x1234), allBytes);

    const QByteArray partly = ScramblePassword("abcdef", PasswordKeys::StartKey, 3);
    EXPECT_EQ(partly, QByteArray::fromHex("3b9b60") + "def");
}

TEST(PasswordScrambler, TypedPasswordsAreComparedExactly)
{
    const QByteArray stored = ScrambleTypedPassword(QStringLiteral("Café"));
    EXPECT_EQ(UnscramblePassword(stored), QByteArray("Caf\xE9"));
    EXPECT_TRUE(TypedPasswordMatches(QStringLiteral("Café"), stored));
    EXPECT_FALSE(TypedPasswordMatches(QStringLiteral("café"), stored));
    EXPECT_FALSE(TypedPasswordMatches(QStringLiteral("Caf"), stored));
}
