#pragma once
// Calls back once a counted number of hits has arrived. Hits may come before the count is
// known; the callback runs exactly once.

#include <functional>

namespace WispModules::Singletons {

class WaitingCallback {
public:
    WaitingCallback() = default;
    explicit WaitingCallback(std::function<void()> onDone) : callback(std::move(onDone)) {}

    std::function<void()> callback;
    int waitCount = 0;
    bool waitSet = false;
    int hitCount = 0;
    bool done = false;

    /// Makes a finished object reusable with a new callback.
    void Reset(std::function<void()> onDone) {
        callback = std::move(onDone);
        done = waitSet = false;
        waitCount = hitCount = 0;
    }
    /// A wait already met by earlier hits (or 0) calls back at once.
    void SetWait(int wait) {
        waitCount = wait;
        waitSet = true;
        CheckHit();
    }
    void CallbackHit() {
        ++hitCount;
        CheckHit();
    }
    void CheckHit() {
        if (!done && waitSet && hitCount >= waitCount) Complete();
    }
    /// Calls back now unless already done.
    void Complete() {
        if (done) return;
        done = true;
        // Marked done first: the callback may hit or reset this object again.
        auto call = callback;
        if (call) call();
    }
};

}  // namespace WispModules::Singletons
