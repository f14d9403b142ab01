#pragma once
// The player's choice of fullscreen, kept in the stored settings under "fullscreen" (0 or 1):
// the window opens as it was left, and every switch (the settings screen, F11, Alt+Enter) is
// stored at once.

namespace engine {

class FullscreenSetting {
public:
    static constexpr const char* kKey = "fullscreen";

    /// The stored choice; false when none is stored or the stored value is spoilt (logged).
    static bool Stored();
    /// Switches the open window (if any) and stores what is in force afterwards. A window that
    /// refuses the switch keeps its mode, and the choice stays as it was. Headless runs only
    /// store it, for the next windowed run.
    static void Choose(bool fullscreen);
    /// The window's mode when one is open, else the stored choice.
    static bool InForce();
};

}  // namespace engine
