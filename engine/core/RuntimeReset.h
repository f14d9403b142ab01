#pragma once
// Process-wide state (the clock, input, loaded assets, the screen, the random generator, pooled
// render textures, cached configurations) outlives a runtime, and a runtime that starts after
// another one in the same process (every test, a restart of the game) must not inherit what the
// first left behind. Each library that keeps such state registers a hook here from its own
// .cpp, and the Runtime constructor runs every hook, before anything of the new runtime exists.
//
//     MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("input", [] { Input::Reset(); })
//
// Static registration relies on executables linking our libraries whole (docs/build.md).
// Hooks run in no particular order, so each resets its own state only.

#include <string>
#include <vector>

namespace engine {

class RuntimeReset {
public:
    using Hook = void (*)();

    /// Adds a hook that runs each time a runtime starts. `name` says what it resets. Returns
    /// true, for use in a static initialiser; may also be called later (the first time a
    /// cache fills, say), but not from inside a hook.
    static bool Add(const char* name, Hook hook);
    /// Runs every hook once. The Runtime constructor calls this.
    static void RunAll();
    /// What the registered hooks reset, in the order added.
    static std::vector<std::string> names();
};

}  // namespace engine

#define MOODSLOPE_RESET_CONCAT_(a, b) a##b
#define MOODSLOPE_RESET_CONCAT(a, b) MOODSLOPE_RESET_CONCAT_(a, b)
#define MOODSLOPE_RESET_WHEN_RUNTIME_STARTS(NAME, HOOK)                                                  \
    namespace {                                                                                          \
    [[maybe_unused]] const bool MOODSLOPE_RESET_CONCAT(kResetHook,                                       \
                                                       __COUNTER__) = ::engine::RuntimeReset::Add(NAME,  \
                                                                                                  HOOK); \
    }
