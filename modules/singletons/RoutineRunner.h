#pragma once
// A run-wide object on which frame-stepped routines run, independent of any scene object.

#include "modules/singletons/Singleton.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace WispModules::Singletons {

class RoutineRunner final : public Singleton<RoutineRunner> {
public:
    /// Called once a frame; the routine ends when it returns false.
    using Routine = std::function<bool()>;
    /// 0 is never a valid handle.
    using Handle = std::uint64_t;

    /// Starts `routine` on the runner (created on first use); it first steps next frame.
    static Handle RunRoutine(Routine routine);
    /// Stops a routine; unknown or finished handles are ignored.
    static void QuitRoutine(Handle handle);
    std::size_t runningCount() const { return routines_.size(); }

    void Setup() override;
    void Update() override;

private:
    struct Entry {
        Handle handle;
        Routine routine;
    };
    std::vector<Entry> routines_;
    Handle nextHandle_ = 0;
};

}  // namespace WispModules::Singletons
