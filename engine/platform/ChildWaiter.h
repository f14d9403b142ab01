#pragma once
// Waits for the programs we start and leave running (the browser a link opens in), so none of
// them lingers as a zombie, without a detached thread or a process-wide SIGCHLD handler that
// would take other code's children.

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ChildWaiter {
public:
    ChildWaiter();
    /// Stops the waiting thread and joins it. Children still running are not waited for: the
    /// program never holds up its exit for them, and they pass to the system when it ends.
    ~ChildWaiter();
    ChildWaiter(const ChildWaiter&) = delete;
    ChildWaiter& operator=(const ChildWaiter&) = delete;

    /// Takes a child of this process to wait for. Its end is collected on the waiter's own
    /// thread, started on the first child. Any thread may call.
    void Add(pid_t child);
    /// Children added and not yet ended and collected.
    std::size_t running() const;
    /// Blocks until no child is left or `seconds` have passed; true when none is left.
    bool WaitUntilNoneRunning(double seconds) const;

private:
    struct Child {
        pid_t pid;
        int pidfd;
    };
    void Run();
    void Wake();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Child> children_;
    bool stopping_ = false;
    int wakeFd_ = -1;  // an eventfd: tells the thread a child was added or it must stop
    std::thread thread_;
};

}  // namespace engine
