#pragma once
// The interface's place in the frame: event handling right after input is polled (before any
// Update, so gameplay already knows which pointer is on a control), and, in a system of its
// own because systems run in one order for every hook, drawing every canvas over the
// cameras. Both are made by the first canvas.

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

    /// Builds a canvas's draw list as drawing does (tests and benchmarks use it headless).
    void BuildCanvas(Canvas& canvas, DrawList& out);
    /// Draws every canvas into the frame (the canvas draw system calls it).
    void DrawCanvases();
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

/// Draws the canvases after the cameras (100), before the debug overlay (110).
class CanvasDrawSystem : public RuntimeSystem {
public:
    int order() const override { return 105; }
    void Render() override;
};

}  // namespace engine
