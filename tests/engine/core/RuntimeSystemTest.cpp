/*
 * Checks that a system created by another system's FrameStart neither runs that hook twice nor
 * misses the rest of the frame. Both systems append to the shared hooks list, which the test
 * clears first and compares whole after two frames.
 */
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> hooks;

struct EarlySystem : RuntimeSystem {
    // Sorts ahead of LazySystem, so the insertion shifts the entry whose hook is running at that
    // moment.
    int order() const override { return -100; }
    void FrameStart() override { hooks.push_back("early.FrameStart"); }
    void FrameEnd() override { hooks.push_back("early.FrameEnd"); }
};

// Makes the early system on first use from inside a hook, as lazily made services do.
struct LazySystem : RuntimeSystem {
    void FrameStart() override {
        hooks.push_back("lazy.FrameStart");
        Runtime::Current().System<EarlySystem>();
    }
    void FrameEnd() override { hooks.push_back("lazy.FrameEnd"); }
};

TEST(RuntimeSystem, AddingASystemInsideAHookRunsEveryOtherOnce) {
    hooks.clear();
    Runtime runtime;
    runtime.System<LazySystem>();
    runtime.Frame(1.0f / 60);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(hooks, (std::vector<std::string>{"lazy.FrameStart", "early.FrameEnd", "lazy.FrameEnd",
                                               "early.FrameStart", "lazy.FrameStart", "early.FrameEnd",
                                               "lazy.FrameEnd"}));
    EXPECT_EQ(runtime.FindSystem<EarlySystem>(), &runtime.System<EarlySystem>());
}

}  // namespace
}  // namespace engine
