#pragma once
// How much of the log the service's replies may take. The game gets about one reply a second
// and each is logged; a service that floods gets the first replies of each second logged and
// the rest counted, so the log stays readable and its growth bounded whatever comes.

#include <chrono>
#include <cstdint>

namespace Tavik::OrvelServer {

class ReplyLogBudget {
public:
    using Clock = std::chrono::steady_clock;
    /// Replies per second of wall time whose lines are written.
    static constexpr int kRepliesPerSecond = 20;

    /// Whether the lines of a reply received at `now` may be written. Call once per reply.
    bool Admit(Clock::time_point now) {
        Roll(now);
        if (admitted_ < kRepliesPerSecond) {
            ++admitted_;
            return true;
        }
        ++leftOut_;
        return false;
    }

    /// When the second in which replies were left out is over: how many there were (and the
    /// count starts again); 0 otherwise.
    std::int64_t TakeLeftOut(Clock::time_point now) {
        if (now - windowStart_ < std::chrono::seconds(1)) return 0;
        const std::int64_t count = leftOut_;
        leftOut_ = 0;
        return count;
    }

private:
    void Roll(Clock::time_point now) {
        if (now - windowStart_ < std::chrono::seconds(1)) return;
        windowStart_ = now;
        admitted_ = 0;
    }

    Clock::time_point windowStart_{};
    int admitted_ = 0;
    std::int64_t leftOut_ = 0;
};

}  // namespace Tavik::OrvelServer
