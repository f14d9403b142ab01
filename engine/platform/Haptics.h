#pragma once
// Haptic feedback through a gamepad's rumble motors. A desktop has no taptic engine: without
// a window (headless) or without a gamepad that can rumble, every request does nothing.

namespace engine {

class Haptics {
public:
    /// Rumbles the first gamepad that can for `milliseconds`, low- and high-frequency motors
    /// at 0..1. False when nothing could rumble. Main thread only.
    static bool Rumble(float lowFrequency, float highFrequency, int milliseconds);
};

}  // namespace engine
