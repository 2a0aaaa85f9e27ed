// RepaintQueue: merging repaint requests.
#include "repaintqueue.h"

namespace drawing {

// Gathers repaint requests until takeBatch hands them over together and resets the queue. Each
// request returns whether the queue was empty before it, and a full request drops the rectangles
// and absorbs later ones.
bool RepaintQueue::requestAll()
{
    const bool wasEmpty = isEmpty();
    m_full = true;
    m_rects.clear();
    return wasEmpty;
}

bool RepaintQueue::requestRect(const QRect &clientRect)
{
    const bool wasEmpty = isEmpty();
    if (!m_full)
        m_rects.append(clientRect.normalized());
    return wasEmpty;
}

RepaintQueue::Batch RepaintQueue::takeBatch()
{
    Batch batch;
    batch.full = m_full;
    if (!m_full) {
        for (qsizetype i = 0; i < m_rects.size(); ++i) {
            const QRect &rect = m_rects.at(i);
            // From the second rectangle on, the clip is widened by the margin, while copies keeps
            // the rectangles unwidened.
            const int margin = i == 0 ? 0 : kMergeMargin;
            batch.clip += rect.adjusted(-margin, -margin, margin, margin);
        }
        batch.copies = m_rects;
    }
    m_full = false;
    m_rects.clear();
    return batch;
}

} // namespace drawing
