// TReaderAutoScroll: the reader's timed scrolling through a book.
#include "reader/readerautoscroll.h"

// Keeps the scrolling state and decides what a timer tick or a pointer move means, leaving the
// scrolling itself to the caller.
void TReaderAutoScroll::Start(int step)
{
    m_autoScrolling = true;
    m_step = step;
}

void TReaderAutoScroll::Stop()
{
    m_autoScrolling = false;
    m_step = 0;
    m_mouseMoveScrolling = false;
}

void TReaderAutoScroll::SetMouseMoveScrolling(bool on)
{
    if (on)
        m_mouseMoveScrolling = true;
    else
        Stop();
}

TReaderAutoScroll::TickWork TReaderAutoScroll::Tick(
    bool loadingNote, Page page, qint64 nowSeconds, qint64 shownSeconds) const
{
    if (!m_autoScrolling || loadingNote)
        return TickWork::Nothing;
    if (page.position != page.maximum)
        return TickWork::Scroll;
    // The comparison is strict: a note shown at second 10 stays at 12 and gives way at 13.
    return nowSeconds - shownSeconds > EndOfPageSeconds ? TickWork::NextNote : TickWork::Nothing;
}

void TReaderAutoScroll::MouseMoved(int y, int height)
{
    if (!m_mouseMoveScrolling)
        return;
    // At height 300, y from 1 to 99 scrolls up, 101 to 199 stops and 201 to 299 scrolls down; 100
    // and 200 change nothing.
    const int third = height / 3;
    if (y > 0 && y < third && !m_autoScrolling)
        Start(-1);
    else if (y > third && y < height - third && m_autoScrolling) {
        // Stop() would also end mouse-move mode, and the pointer could not start scrolling again.
        m_autoScrolling = false;
        m_step = 0;
    } else if (y > height - third && y < height && !m_autoScrolling)
        Start(1);
}
