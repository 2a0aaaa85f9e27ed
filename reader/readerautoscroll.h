// TReaderAutoScroll: the reader's timed scrolling through a book: its speed, each tick's move and mouse-move mode.
#pragma once

#include <QtGlobal>

// The state of the auto-scroll and the decisions taken on it; the window scrolls, steps to the next note and runs
// the 50 ms timer while Running() says so.
class TReaderAutoScroll
{
public:
    // The speeds' steps in pixels per tick; mouse-move scrolling uses -1 (up) and 1 (down).
    static constexpr int SnailsPace = 1;
    static constexpr int VerySlow = 2;
    static constexpr int Slow = 4;
    static constexpr int Medium = 8;
    static constexpr int Fast = 16;
    static constexpr int JackRabbit = 32;
    static constexpr int TickInterval = 50;
    // A page that has reached its end stays this many whole seconds (and a little more) before the next note.
    static constexpr qint64 EndOfPageSeconds = 2;

    enum class TickWork { Nothing, Scroll, NextNote };

    struct Page
    {
        int position;
        int maximum;
    };

    bool AutoScrolling() const { return m_autoScrolling; }
    int Step() const { return m_step; }
    bool MouseMoveScrolling() const { return m_mouseMoveScrolling; }

    // A speed command: scrolling at that step.
    void Start(int step);
    // "Stop Scrolling": no scrolling, no step, mouse-move mode off.
    void Stop();
    // "Use Mouse Move Scrolling" toggled; unchecking stops scrolling.
    void SetMouseMoveScrolling(bool on);
    // What one tick does: nothing while not scrolling or while a note loads; scrolls by Step() until the page's
    // end; then, once more than two whole seconds have passed since the note was shown, the next note.
    TickWork Tick(bool loadingNote, Page page, qint64 nowSeconds, qint64 shownSeconds) const;
    // The pointer moved to y on a page view height pixels high (mouse-move mode only): the top third scrolls up,
    // the bottom third down, the middle third stops; each only when it changes whether the page scrolls.
    void MouseMoved(int y, int height);

private:
    bool m_autoScrolling = false;
    int m_step = 0;
    bool m_mouseMoveScrolling = false;
};
