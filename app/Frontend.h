#pragma once
// What a windowed run adds around each frame: platform events before, presenting and pacing
// after. Headless runs have none.

#include "app/AppOptions.h"

#include <memory>

class Frontend {
public:
    virtual ~Frontend() = default;
    /// Pumps platform events; false once the player has asked to quit.
    virtual bool BeginFrame() = 0;
    /// Presents the frame and waits for the target frame rate.
    virtual void EndFrame() = 0;
    /// Runs once after the last frame (screenshots, closing devices).
    virtual void Finish() {}
};

/// The window, renderer and audio for a windowed run, or nullptr (logged) when none can open.
std::unique_ptr<Frontend> MakeWindowFrontend(const AppOptions& options);
