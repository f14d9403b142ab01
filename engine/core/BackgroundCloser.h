#pragma once
// Slow goodbyes off the main thread. Stopping a camera waits for its capture thread, and
// closing a network link politely waits for the other side to answer (up to seconds when a
// service is slow): done in a frame, either stalls the game. Work handed in here runs in order
// on one thread of the runtime's own, started with the first job. The runtime ends its systems
// after every object is gone, and this one finishes what is queued and joins its thread then:
// quitting still waits for every goodbye, and nothing outlives the run.

#include "engine/core/Runtime.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundCloser final : public RuntimeSystem {
public:
    BackgroundCloser() = default;
    BackgroundCloser(const BackgroundCloser&) = delete;
    BackgroundCloser& operator=(const BackgroundCloser&) = delete;
    /// Runs every job still queued, then joins the thread.
    ~BackgroundCloser() override;

    /// Runs `job` on the closer's thread after the jobs handed in before it. The job owns what
    /// it closes (moved into it) and touches nothing else: no scene objects, no GL, no state of
    /// the main thread. Main thread only.
    void Run(std::packaged_task<void()> job);
    /// Jobs are waiting or running (a device or link being let go is not free yet).
    bool busy() const;

private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> jobs_;
    bool running_ = false;  // a job is being run
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace engine
