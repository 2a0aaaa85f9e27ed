// TSearchRunner: one search thread at a time, cancelled when another starts.
#include "editor/search/searchrunner.h"

namespace {

// Progress is posted every this many items, so that a large outline does not flood the window's queue.
constexpr int ProgressStep = 64;

} // namespace

TSearchRunner::TSearchRunner(TNoteTextCache &texts, QObject *parent)
    : QObject(parent)
    , m_texts(texts)
{
}

TSearchRunner::~TSearchRunner()
{
    // The flag is set before waiting, so that runs stop at their next progress call instead of
    // searching to the end. The threads use m_texts and this object, so they must have ended
    // before either goes away.
    cancel();
    wait();
    // Threads still listed here have not been through threadEnded(), whose queued call no longer
    // arrives, so they are deleted directly.
    qDeleteAll(m_threads);
}

void TSearchRunner::find(TSearchSnapshot snapshot, TSearchRequest request)
{
    const auto [begin, end] = TAdvancedSearch(request, m_texts).walkRange(snapshot);
    const int total = end - begin;
    // The number start() is about to assign with ++m_run. The work needs it beforehand to label
    // its result, so nothing may change m_run in between.
    const quint64 run = m_run + 1;
    start(
        [this, run, snapshot = std::move(snapshot), request = std::move(request)](const auto &progress) {
            std::optional<TSearchOutcome> outcome = TAdvancedSearch(request, m_texts).run(snapshot, progress);
            if (outcome)
                deliver(run, [this, outcome = std::move(*outcome)] { emit searchFinished(outcome); });
        },
        total);
}

void TSearchRunner::walk(TSearchSnapshot snapshot, int startIndex, TSearchPattern pattern, TQuickSearchOptions options)
{
    // A start index past the end gives a total of 0 rather than a negative one.
    const int total = qMax(snapshot.count() - startIndex, 0);
    const quint64 run = m_run + 1;
    start(
        [this, run, snapshot = std::move(snapshot), startIndex, pattern = std::move(pattern),
            options = std::move(options)](const auto &progress) {
            const std::optional<TQuickWalkStop> stop
                = TQuickSearchWalk(pattern, options, m_texts).run(snapshot, startIndex, progress);
            if (stop)
                deliver(run, [this, stop = *stop] { emit walkFinished(stop); });
        },
        total);
}

void TSearchRunner::start(const std::function<void(const std::function<bool(int)> &progress)> &work, int total)
{
    // Cancels through the old flag before m_cancelled is replaced below. Each run keeps its own
    // flag, so a new run's fresh one cannot revive an older run.
    cancel();
    const quint64 run = ++m_run;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_cancelled = cancelled;
    // Called on the search thread; a false return tells the work to stop. With a total of 130,
    // progress is posted at 64, 128 and 130.
    const auto progress = [this, run, total, cancelled](int done) {
        if (done % ProgressStep == 0 || done == total)
            reportProgress(run, done, total);
        return !cancelled->load();
    };
    QThread *thread = QThread::create([work, progress] { work(progress); });
    // With this object as context, the slot runs on the runner's thread, the one that changes
    // m_threads.
    connect(thread, &QThread::finished, this, [this, thread] { threadEnded(thread); });
    m_threads.push_back(thread);
    thread->start();
}

void TSearchRunner::reportProgress(quint64 run, int done, int total)
{
    QMetaObject::invokeMethod(
        this,
        [this, run, done, total] {
            // Checked when the queued call arrives, not when it was posted, so progress still in
            // the queue when a run is cancelled or replaced is dropped.
            if (run == m_run && m_cancelled && !m_cancelled->load())
                emit itemsSearched(done, total);
        },
        Qt::QueuedConnection);
}

void TSearchRunner::deliver(quint64 run, const std::function<void()> &emitResult)
{
    // Posted before the thread finishes, so it arrives ahead of threadEnded() and isRunning() can
    // still be true while the result is handled.
    QMetaObject::invokeMethod(
        this,
        [this, run, emitResult] {
            if (run == m_run && m_cancelled && !m_cancelled->load())
                emitResult();
        },
        Qt::QueuedConnection);
}

void TSearchRunner::cancel()
{
    if (m_cancelled)
        m_cancelled->store(true);
}

// Does not cancel anything itself. Ended threads stay in the list until the event loop delivers
// threadEnded().
void TSearchRunner::wait()
{
    for (QThread *thread : m_threads)
        thread->wait();
}

void TSearchRunner::threadEnded(QThread *thread)
{
    std::erase(m_threads, thread);
    thread->deleteLater();
}
