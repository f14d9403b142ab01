#pragma once
// The depth-of-field blur of the picture, moved by effects: `blur` eases toward `target` on
// real time (it keeps moving while the game is paused) and is written to the post-processing
// volume on the same object, whose depth of field is switched off again once the blur is 0.

#include "engine/core/Ref.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/singletons/SceneSingleton.h"

namespace engine {
class PostProcessVolume;
struct DepthOfField;
}  // namespace engine

class BlurController final : public WispModules::Singletons::SceneSingleton<BlurController> {
public:
    /// How fast blur follows target (authored).
    WispModules::DynamicVariables::LerpMoveValue blurSpeed;
    /// 0 sharp .. 1 fully blurred.
    float blur = 0.0f;
    float target = 0.0f;
    /// The speed multiplier last given; kept for whoever reads it, the movement uses blurSpeed.
    float speedMult = 1.0f;

    /// The volume on this object, taken at set-up.
    engine::PostProcessVolume* volume() const { return volume_.Get(); }
    /// The volume's depth-of-field override, or nullptr when its profile has none.
    engine::DepthOfField* depthOfField() const;

    /// Sets the blur to move toward `t`; with `instant` it is there at once.
    void SetBlurTarget(float t, float speedMultiplier, bool instant);
    /// Writes the current blur to the depth of field.
    void UpdateBlur();

    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    engine::Ref<engine::PostProcessVolume> volume_;
};
