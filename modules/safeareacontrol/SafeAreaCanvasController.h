#pragma once
// Scales a root canvas to a reference resolution within the device's safe area and works out
// the insets (canvas units) that keep marked panels inside it. Resizes on the first frame and
// whenever the safe area or the camera's pixel size changes.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace WispModules::SafeAreaControl {

class SafeAreaCanvasController : public engine::Component {
public:
    static constexpr float kLogBase = 2.0f;

    /// Raised after every resize.
    engine::Event<> onCanvasResized;
    engine::Vector2 referenceResolution{1280.0f, 720.0f};
    float referencePixelsPerUnit = 100.0f;
    /// 0 scales by width, 1 by height, between blends in log space.
    float matchWidthOrHeight = 0.5f;
    float worldSpaceScale = 1.0f;

    float safeAreaOffsetLeft() const { return offsetLeft_; }
    /// Negative: an inset from the right.
    float safeAreaOffsetRight() const { return offsetRight_; }
    float safeAreaOffsetBot() const { return offsetBot_; }
    /// Negative: an inset from the top.
    float safeAreaOffsetTop() const { return offsetTop_; }

    engine::Canvas* canvas() const { return canvas_.Get(); }
    /// The canvas's scale factor as last written.
    float scaleFactor() const { return previousScaleFactor_; }

    /// Resizes now (outside the per-frame check too).
    void ResizeCanvas();

    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Resize(bool force);

    engine::Ref<engine::Canvas> canvas_;
    float offsetLeft_ = 0.0f, offsetRight_ = 0.0f, offsetBot_ = 0.0f, offsetTop_ = 0.0f;
    float previousScaleFactor_ = -1.0f;
    float previousReferencePixelsPerUnit_ = -1.0f;
    engine::Rect lastSafeArea_{};
    engine::Vector2 lastScreenSize_{-1.0f, -1.0f};
};

}  // namespace WispModules::SafeAreaControl
