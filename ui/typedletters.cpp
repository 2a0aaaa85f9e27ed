// The typed-letters text of a tree's search by name.
#include "ui/typedletters.h"

#include "platform/clock/clock.h"

// Joins or replaces the text by the tick gap since the previous call, so with a time-out of 1000,
// letters at 0, 900 and 1800 form one text.
TypedLetters::TypedLetters(qint64 timeoutMs)
    : m_timeoutMs(timeoutMs)
{
}

bool TypedLetters::add(const QString &letters)
{
    const qint64 now = Clock::current().tickCount();
    const bool continuing = !m_text.isEmpty() && !letters.isEmpty() && now - m_lastTick <= m_timeoutMs;
    m_text = continuing ? m_text + letters : letters;
    m_lastTick = now;
    return continuing;
}

bool TypedLetters::oneLetterRepeated() const
{
    // The count is case-sensitive, so "gG" does not qualify.
    return m_text.size() > 1 && m_text.count(m_text.back()) == m_text.size();
}
