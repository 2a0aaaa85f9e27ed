// RichLayoutSteps: asks the layout for the next slice of the document a few times per step, until the end.
#include "platform/richtext/richlayoutsteps.h"

#include "platform/richtext/richlayoutahead.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QTimerEvent>

#include <algorithm>

namespace {

// A step asks for slices until this long has gone by.
constexpr qint64 StepMs = 20;

} // namespace

RichLayoutSteps::RichLayoutSteps(QTextDocument &document)
    : QObject(&document)
    , m_document(document)
{
    m_nextStep.setSingleShot(true);
    m_nextStep.setInterval(0);
    connect(&m_nextStep, &QTimer::timeout, this, &RichLayoutSteps::step);
    // Qt tells of a change before it lays the change out, and only while the document has a layout.
    connect(&document, &QTextDocument::contentsChange, this, [this](int from, int, int) { restartFrom(from); });
}

void RichLayoutSteps::follow(QAbstractTextDocumentLayout *layout)
{
    if (m_layout)
        m_layout->removeEventFilter(this);
    m_layout = layout;
    restartFrom(0);
    if (m_layout)
        m_layout->installEventFilter(this);
}

// The layout's timers: its steps repeat; the one that tells of the document's new size once it is laid out fires
// at once.
bool RichLayoutSteps::isLayoutStep(int timerId) const
{
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread());
    if (!dispatcher)
        return false;
    const QList<QAbstractEventDispatcher::TimerInfo> timers = dispatcher->registeredTimers(m_layout);
    return std::any_of(timers.cbegin(), timers.cend(),
        [timerId](const QAbstractEventDispatcher::TimerInfo &timer) { return timer.timerId == timerId && timer.interval > 0; });
}

bool RichLayoutSteps::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_layout || event->type() != QEvent::Timer
        || !isLayoutStep(static_cast<QTimerEvent *>(event)->timerId()))
        return false;
    // The document was laid out down to its end and Qt still has steps to take (its page changed): they are its own.
    if (m_passEnded) {
        m_passEnded = false;
        return false;
    }
    if (!m_nextStep.isActive())
        m_nextStep.start();
    return true;
}

void RichLayoutSteps::restartFrom(int position)
{
    m_reached = std::min(m_reached, std::max(position, 0));
    m_passEnded = false;
}

void RichLayoutSteps::step()
{
    if (!m_layout)
        return;
    QElapsedTimer started;
    started.start();
    const int end = std::max(m_document.characterCount() - 1, 0);
    while (m_reached < end && started.elapsed() < StepMs)
        m_reached = RichLayoutAhead::layOutNextSlice(m_document, m_reached, end);
    if (m_reached < end) {
        m_nextStep.start();
        return;
    }
    // Laid out to the end: the next pass, after the next change, starts from the top.
    m_reached = 0;
    m_passEnded = true;
}
