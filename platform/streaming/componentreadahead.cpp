// Reading a stream's grandchildren on helper threads while the scan goes on.
#include "componentreadahead.h"

// The helpers start in the body, when the mutex, queue and flags they use exist. With one thread
// to use there are none, and finish reads every run itself.
ComponentReadAhead::ComponentReadAhead(QByteArrayView bytes, ComponentVisitor &visitor)
    : m_bytes(bytes)
    , m_visitor(visitor)
{
    // This thread scans: the others read.
    m_helpers
        = CheckedComponentWalker::startHelpers(CheckedComponentWalker::threadsToUse() - 1, [this] { readRuns(); });
}

ComponentReadAhead::~ComponentReadAhead()
{
    {
        // Setting the flag under the mutex keeps a helper from missing it between its test and its
        // wait.
        const std::lock_guard lock(m_mutex);
        m_calledOff = true;
    }
    stopHelpers();
}

void ComponentReadAhead::grandchildScanned(size_t parent, qsizetype start, std::span<const qsizetype> valueSizes)
{
    // A run holds children of one parent only, so a change of parent publishes even a short run.
    if (!m_gathered.run.children.empty() && m_gathered.parent != parent)
        publishGathered();
    CheckedComponentWalker::Run &run = m_gathered.run;
    m_gathered.parent = parent;
    // The size index counts within this run's own map: after a first grandchild with 3 sizes, the
    // second starts at 3.
    run.children.push_back({ start, run.map.valueSizes.size(), 0 });
    run.map.valueSizes.insert(run.map.valueSizes.end(), valueSizes.begin(), valueSizes.end());
    if (run.children.size() == CheckedComponentWalker::kChildrenPerRun)
        publishGathered();
}

void ComponentReadAhead::publishGathered()
{
    // Made on the scanning thread, so helpers never call m_visitor.
    m_gathered.run.visitor = m_visitor.visitorForChildrenApart();
    {
        const std::lock_guard lock(m_mutex);
        m_runs.push_back(std::move(m_gathered));
    }
    m_runWaits.notify_one();
    m_gathered = ParentRun();
}

void ComponentReadAhead::finish()
{
    if (!m_gathered.run.children.empty())
        publishGathered();
    {
        const std::lock_guard lock(m_mutex);
        m_scanOver = true;
    }
    m_runWaits.notify_all();
    // This thread helps to empty the queue; joining afterwards makes every run complete.
    readRuns();
    stopHelpers();
}

void ComponentReadAhead::readRuns()
{
    for (;;) {
        CheckedComponentWalker::Run *run = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_runWaits.wait(lock, [this] { return m_calledOff || m_scanOver || m_nextToRead < m_runs.size(); });
            // After the scan the queue is still drained, whereas calling off leaves waiting runs
            // unread.
            if (m_calledOff || m_nextToRead == m_runs.size())
                return;
            run = &m_runs[m_nextToRead++].run;
        }
        // Read without the lock; adding to the deque's end does not move this run.
        CheckedComponentWalker::readRun(m_bytes, nullptr, *run);
    }
}

void ComponentReadAhead::stopHelpers()
{
    m_runWaits.notify_all();
    m_helpers.clear(); // joins them
}

// Takes no lock, so it may be called only after finish.
std::vector<CheckedComponentWalker::Run *> ComponentReadAhead::runsOf(size_t parent)
{
    std::vector<CheckedComponentWalker::Run *> runs;
    for (ParentRun &parentRun : m_runs) {
        if (parentRun.parent == parent)
            runs.push_back(&parentRun.run);
    }
    return runs;
}
