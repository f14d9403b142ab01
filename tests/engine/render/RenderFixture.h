#pragma once
// A runtime with a real window and GL renderer for tests that look at pixels. Uses the
// display when there is one, SDL's offscreen driver otherwise.

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace moodslope::testing {

/// A hidden GL window of `width` x `height` on the display, or on SDL's offscreen driver when
/// there is none; nullptr when neither can give one.
inline std::unique_ptr<engine::Window> OpenHiddenWindow(int width, int height) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.resizable = false;
    return engine::Window::Open(options);
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenHiddenWindow(320, 180);
        ASSERT_NE(window, nullptr) << "no GL window could be opened";
        runtime = std::make_unique<engine::Runtime>();
        render = &runtime->System<engine::RenderSystem>();
        ASSERT_TRUE(render->Start(*window));
    }
    void TearDown() override {
        runtime.reset();
        window.reset();
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Runtime> runtime;
    engine::RenderSystem* render = nullptr;
};

}  // namespace moodslope::testing
