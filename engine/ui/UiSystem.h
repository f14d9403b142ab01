#pragma once
// The interface's place in the frame: event handling right after input is polled (before any
// Update, so gameplay already knows which pointer is on a control), and drawing every canvas
// over the cameras. Made by the first canvas.

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasBatcher.h"

#include <cstddef>

namespace engine {

class Material;

class UiSystem : public RuntimeSystem {
public:
    /// After the input system (-100), before the gameplay of the frame.
    int order() const override { return -90; }
    void FrameStart() override;
    /// Draws after the cameras (100), before the debug overlay (110).
    void Render() override;

    /// Builds a canvas's draw list as Render would (tests and benchmarks use it headless).
    void BuildCanvas(Canvas& canvas, DrawList& out);
    /// Draw calls of the last drawn frame, all canvases together, and the most of one canvas.
    std::size_t lastDrawCalls() const { return lastDrawCalls_; }
    std::size_t lastMostDrawCallsPerCanvas() const { return lastMostPerCanvas_; }

    /// The material every canvas draws with (unlit sprite shader, alpha blending).
    static Material* material();

private:
    CanvasBatcher batcher_;
    DrawList list_;
    std::size_t lastDrawCalls_ = 0;
    std::size_t lastMostPerCanvas_ = 0;
};

}  // namespace engine
