#pragma once
// Blurs the picture behind an interface as its canvas group fades in: the blur strength
// follows the group's alpha (the renderer's screen-wide blur, through a post-processing volume
// on the same object).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class PostProcessVolume;
}  // namespace engine

namespace WispModules::ScreenControl {

class BlurMatchCanvasGroup : public engine::Component {
public:
    /// Blur radius in pixels of a 720 pixel high picture at full alpha.
    float maxBlur = 2.0f;

    engine::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }
    engine::PostProcessVolume* blurVolume() const { return blurVolume_.Get(); }

    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Match();
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::Ref<engine::PostProcessVolume> blurVolume_;
    float lastAlpha_ = -1.0f;
};

}  // namespace WispModules::ScreenControl
