// The question before a protected item is shown.
#include "reader/itempasswordgate.h"
#include "document/passwordscrambler.h"

#include <gtest/gtest.h>

namespace {

// Runs TItemPasswordGate against a scripted user and checks both its answer and how often it
// asked. The gate gets the scrambled password stored with an item and a callable that returns the
// typed text, or nothing on cancel. An accepted password is kept in the gate in its stored form,
// so the order of checks on one gate matters.
const QByteArray Stored = ScramblePassword(QByteArray("open sesame"));

// Passed through std::ref, so the calls are counted in the test's own object and not in a copy.
struct ScriptedAnswer
{
    std::optional<QString> typed;
    int asked = 0;
    std::optional<QString> operator()()
    {
        ++asked;
        return typed;
    }
};

} // namespace

TEST(ItemPasswordGate, AnswersByTheTypedPassword)
{
    using Answer = TItemPasswordGate::Answer;
    const struct
    {
        const char *name;
        QByteArray stored;
        std::optional<QString> typed;
        Answer answer;
        int asked;
    } cases[] = {
        { "no password", {}, std::nullopt, Answer::Open, 0 },
        { "right", Stored, QStringLiteral("open sesame"), Answer::Open, 1 },
        { "wrong case", Stored, QStringLiteral("Open Sesame"), Answer::Wrong, 1 },
        { "cancelled", Stored, std::nullopt, Answer::Cancelled, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new gate for each case keeps a password remembered earlier from answering.
        TItemPasswordGate gate;
        ScriptedAnswer answer { c.typed };
        EXPECT_EQ(gate.check(c.stored, std::ref(answer)), c.answer);
        EXPECT_EQ(answer.asked, c.asked);
        EXPECT_EQ(gate.RememberedItemPassword, c.answer == Answer::Open ? c.stored : QByteArray());
    }
}

TEST(ItemPasswordGate, AnAcceptedPasswordIsNotAskedAgainForItemsWithTheSamePassword)
{
    TItemPasswordGate gate;
    ScriptedAnswer answer { QStringLiteral("open sesame") };
    EXPECT_EQ(gate.check(Stored, std::ref(answer)), TItemPasswordGate::Answer::Open);
    EXPECT_EQ(gate.check(Stored, std::ref(answer)), TItemPasswordGate::Answer::Open);
    EXPECT_EQ(answer.asked, 1);

    ScriptedAnswer other { QStringLiteral("other") };
    // Accepting this one replaces the remembered password, so the first has to be asked for again
    // below.
    EXPECT_EQ(gate.check(ScramblePassword(QByteArray("other")), std::ref(other)), TItemPasswordGate::Answer::Open);
    EXPECT_EQ(other.asked, 1);
    EXPECT_EQ(gate.check(Stored, std::ref(answer)), TItemPasswordGate::Answer::Open);
    EXPECT_EQ(answer.asked, 2); // only the last accepted password is remembered
}

TEST(ItemPasswordGate, WithoutRememberingEveryShowingAsks)
{
    TItemPasswordGate gate;
    gate.RememberItemPassword = false;
    ScriptedAnswer answer { QStringLiteral("open sesame") };
    gate.check(Stored, std::ref(answer));
    gate.check(Stored, std::ref(answer));
    // Both answers were right, so the second question comes from the switched-off remembering
    // alone.
    EXPECT_EQ(answer.asked, 2);
}
