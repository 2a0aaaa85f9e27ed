// THandOverQueue: holding hand-overs until the window is free, the last one winning.
#include "reader/handover/handoverqueue.h"

THandOverQueue::THandOverQueue(THandOverContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
{
}

void THandOverQueue::arrive(const QStringList &parameters)
{
    m_held = parameters;
    actOnHeld();
}

void THandOverQueue::windowFreed()
{
    if (m_held)
        actOnHeldLater();
}

void THandOverQueue::actOnHeldLater()
{
    QMetaObject::invokeMethod(this, &THandOverQueue::actOnHeld, Qt::QueuedConnection);
}

void THandOverQueue::actOnHeld()
{
    if (!m_held || m_acting || m_context.waitsForUser())
        return;
    const QStringList parameters = *std::exchange(m_held, std::nullopt);
    m_acting = true;
    m_context.act(parameters);
    m_acting = false;
    emit handedOver();
    // One that came while this one asked its user waits no longer.
    if (m_held)
        actOnHeldLater();
}
