// RepaintQueue: the drawing view's pending repaint requests, merged into one render when they are handled.
#pragma once

#include <QRect>
#include <QRegion>
#include <QVector>

namespace drawing {

// Requests pile up while the model changes; the first handler takes them all as one batch: either a full
// repaint, or one render clipped to the union of the requested rectangles followed by a copy of each of them.
// There is no limit on the number of requests.
class RepaintQueue
{
public:
    // Every rectangle after the first is widened by this many pixels for the render (not for the copy).
    static constexpr int kMergeMargin = 2;

    struct Batch
    {
        bool full = false;
        // Client pixels to render (empty for a full batch).
        QRegion clip;
        // Client rectangles to copy to the screen afterwards, in the order requested.
        QVector<QRect> copies;
        bool isEmpty() const { return !full && copies.isEmpty(); }
    };

    // True when the queue was empty, i.e. the caller must post the one message that will take the batch.
    bool requestAll();
    bool requestRect(const QRect &clientRect);
    bool isEmpty() const { return !m_full && m_rects.isEmpty(); }
    // Takes every pending request as one batch and empties the queue.
    Batch takeBatch();

private:
    bool m_full = false;
    QVector<QRect> m_rects;
};

} // namespace drawing
