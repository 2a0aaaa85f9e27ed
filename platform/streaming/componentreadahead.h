// Reading the grandchildren of a stream's top component on other threads while the stream is still being checked.
#pragma once

#include "platform/streaming/checkedcomponentwalker.h"
#include "platform/streaming/componentstreamscan.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// A big stream is checked whole before anything is read from it, but the many grandchildren of its top component
// (a drawing's blocks under its root) are read meanwhile into objects of their own, by visitors from
// ComponentVisitor::visitorForChildrenApart: as soon as the scan has passed a run of them, helper threads read
// it. Nothing is attached anywhere: the walk that follows takes the runs of a component that reads its children
// apart, and the others go, unused, with this object.
class ComponentReadAhead : public GrandchildListener
{
public:
    ComponentReadAhead(QByteArrayView bytes, ComponentVisitor &visitor);
    // Stops the helpers; the runs that were not taken go with it.
    ~ComponentReadAhead() override;
    ComponentReadAhead(const ComponentReadAhead &) = delete;
    ComponentReadAhead &operator=(const ComponentReadAhead &) = delete;

    void grandchildScanned(size_t parent, qsizetype start, std::span<const qsizetype> valueSizes) override;
    // The scan found the stream whole: the runs still waiting are read, and the helpers stop.
    void finish();
    // The runs of the children of the component numbered parent, in stream order; none when they were not read
    // ahead.
    std::vector<CheckedComponentWalker::Run *> runsOf(size_t parent);

private:
    struct ParentRun
    {
        size_t parent = 0;
        CheckedComponentWalker::Run run;
    };

    void publishGathered();
    // Reads the runs as they come, until the scan is over and none waits, or the reading is called off.
    void readRuns();
    void stopHelpers();

    QByteArrayView m_bytes;
    ComponentVisitor &m_visitor;
    ParentRun m_gathered; // the run the scan is adding to
    std::mutex m_mutex;
    std::condition_variable m_runWaits;
    std::deque<ParentRun> m_runs; // stays where it is as runs are added; guarded by m_mutex until finish
    size_t m_nextToRead = 0;
    bool m_scanOver = false;
    bool m_calledOff = false;
    std::vector<std::jthread> m_helpers;
};
