#pragma once

namespace WispModules::SoundControl {

/// Makes the sound manager when the application starts, so its mixer parameters hold their
/// stored values before the first scene plays anything.
class SoundInitializer {
public:
    /// Call once the runtime exists (the app does, right after it loads the first scene).
    static void OnRuntime();
};

}  // namespace WispModules::SoundControl
