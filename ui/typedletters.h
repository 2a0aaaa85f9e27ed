// TypedLetters: the letters typed on a tree to find an item by its name.
#pragma once

#include <QString>
#include <QtGlobal>

// Letters typed within the time-out of the last one add to the text; a letter typed later starts a new text.
// Time comes from the program's clock, so a test can move it by hand.
class TypedLetters
{
public:
    explicit TypedLetters(qint64 timeoutMs);

    // Adds the letters just typed; returns true when they continue the text typed before.
    bool add(const QString &letters);
    // The text typed so far.
    const QString &text() const { return m_text; }
    // True when the text is one letter typed more than once ("ggg"): such typing steps on through the items that
    // begin with that letter.
    bool oneLetterRepeated() const;

private:
    qint64 m_timeoutMs;
    QString m_text;
    qint64 m_lastTick = 0;
};
