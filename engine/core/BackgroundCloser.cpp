#include "engine/core/BackgroundCloser.h"

#include <utility>

namespace engine {

BackgroundCloser::~BackgroundCloser() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundCloser::Run(std::packaged_task<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    wake_.notify_one();
}

bool BackgroundCloser::busy() const {
    std::lock_guard lock(mutex_);
    return running_ || !jobs_.empty();
}

void BackgroundCloser::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        // Ending, the queue is still worked through: every goodbye is said before the run ends.
        if (jobs_.empty()) return;
        std::packaged_task<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        job();
        // What the job owned goes here, on this thread, not under the lock.
        job = {};
        lock.lock();
        running_ = false;
    }
}

}  // namespace engine
