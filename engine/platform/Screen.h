#pragma once
// The size of what the game draws into and the part of it that is safe for the interface.
// The window keeps it current; headless runs and tests set it themselves, so everything that
// depends on the aspect ratio (the camera rig, the launch camera) works without a window.

#include "engine/math/Types.h"

namespace engine {

/// An axis-aligned rectangle: x, y of the lower left corner, then its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool Overlaps(const Rect& o) const {
        return o.x < x + width && x < o.x + o.width && o.y < y + height && y < o.y + o.height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Screen {
public:
    /// Pixels of the drawable area (on a high-DPI display more than the window's points).
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() {
        return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    }
    /// Dots per inch of the display the window is on; 96 when unknown.
    static float dpi() { return dpi_; }
    /// The area free of notches and rounded corners, in pixels from the lower left. On a
    /// desktop it is the whole window.
    static Rect safeArea() { return safeArea_; }

    /// Sets the drawable size (window resize, headless start, tests). Non-positive sizes are
    /// ignored so a minimised window never reports a zero aspect. The safe area follows.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : 96.0f; }
    /// For platforms with insets; SetSize resets it to the whole area.
    static void SetSafeArea(const Rect& area) { safeArea_ = area; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
    static inline Rect safeArea_{0.0f, 0.0f, 1280.0f, 720.0f};
};

}  // namespace engine
