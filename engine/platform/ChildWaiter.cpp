#include "engine/platform/ChildWaiter.h"

#include "engine/core/Log.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace engine {

ChildWaiter::ChildWaiter() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ChildWaiter::~ChildWaiter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
    if (thread_.joinable()) thread_.join();
    for (const Child& child : children_) close(child.pidfd);
    if (wakeFd_ >= 0) close(wakeFd_);
}

void ChildWaiter::Add(pid_t child) {
    // Through syscall(): this glibc's <sys/pidfd.h> declares pidfd_open without C linkage.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (pidfd < 0) {
        // Without a handle on it (the child is not ours, or the kernel is too old) the one
        // thing left is to collect it if it has ended already.
        Log::Warning("ChildWaiter: cannot watch process {} (errno {})", child, errno);
        waitpid(child, nullptr, WNOHANG);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        children_.push_back({child, pidfd});
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    Wake();
    changed_.notify_all();
}

std::size_t ChildWaiter::running() const {
    std::lock_guard lock(mutex_);
    return children_.size();
}

bool ChildWaiter::WaitUntilNoneRunning(double seconds) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [this] { return children_.empty(); });
}

void ChildWaiter::Wake() {
    const std::uint64_t one = 1;
    // Only full when the thread is far behind, and then it is awake already.
    if (wakeFd_ >= 0 && write(wakeFd_, &one, sizeof one) < 0) return;
}

void ChildWaiter::Run() {
    std::vector<pollfd> watched;
    for (;;) {
        watched.assign(1, pollfd{wakeFd_, POLLIN, 0});
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            for (const Child& child : children_) watched.push_back({child.pidfd, POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            Log::Warning("ChildWaiter: poll failed (errno {}); children are no longer waited for", errno);
            return;
        }
        if (watched[0].revents & POLLIN) {
            std::uint64_t count = 0;
            if (read(wakeFd_, &count, sizeof count) < 0) count = 0;  // drained by an earlier pass
        }
        bool collected = false;
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 1; i < watched.size(); ++i) {
                if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                for (auto it = children_.begin(); it != children_.end(); ++it) {
                    if (it->pidfd != watched[i].fd) continue;
                    // A readable pidfd means the child has ended: this does not block.
                    waitpid(it->pid, nullptr, WNOHANG);
                    close(it->pidfd);
                    children_.erase(it);
                    collected = true;
                    break;
                }
            }
        }
        if (collected) changed_.notify_all();
    }
}

}  // namespace engine
