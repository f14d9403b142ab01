#pragma once
// The falling-snow overlay over the view. It stands on an object that follows the view
// (MoveWithViewController); every move drifts the shared material's texture against the
// move, and by the weather: tiling, drift and opacity are curves of the intensity.
//
// The overlay's quad (`meshScale` wide and high, texture 0..1 across) is built at creation when
// the object has a MeshFilter without a mesh. While the opacity is 0 its renderer is switched
// off: a calm frame draws no full-screen quad.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "game/view/MoveWithViewController.h"

#include <cstdint>
#include <vector>

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class WeatherOverlayController final : public engine::Component {
public:
    /// The overlay material, shared by everything drawn with it (authored).
    engine::Material* sharedMaterial = nullptr;
    /// Width and height of the overlay quad, world units.
    engine::Vector2 meshScale{40.0f, 24.0f};
    /// Texture repeats across the quad at a tiling factor of 1.
    engine::Vector2 baseTiling{1.0f, 1.0f};
    /// Texture drift per second at a drift factor of 1.
    engine::Vector2 movement{0.0f, 0.0f};
    engine::AnimationCurve movementPerWeatherIntensity;
    engine::AnimationCurve tilingXPerWeatherIntensity;
    engine::AnimationCurve tilingYPerWeatherIntensity;
    engine::AnimationCurve alphaPerWeatherIntensity;

    /// The texture offset, each component kept in [0.5, 1.5).
    engine::Vector2 offset{0.0f, 0.0f};

    /// The view-following mover on this object, taken at creation.
    MoveWithViewController* moveWithView() const { return moveWithView_.Get(); }
    /// The opacity last written to the material.
    float alpha() const { return alpha_; }

    /// Drifts and re-tiles the material for a move of the overlay by `delta`.
    void UpdateMaterial(engine::Vector3 delta);
    /// Puts the shared material back as authored: no offset, base tiling, transparent.
    void ResetMaterial();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<MoveWithViewController> moveWithView_;
    engine::Ref<engine::Renderer> renderer_;
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
    float alpha_ = 0.0f;
    // The tiling and opacity last written, and the material's version right after: the view
    // moves every step, the weather seldom, and a material looks each name up. Anything else
    // that changes the material writes them again.
    engine::Vector2 writtenTiling_{0.0f};
    float writtenAlpha_ = 0.0f;
    std::uint64_t writtenVersion_ = 0;
};

/// Wraps a texture offset by whole units into [0.5, 1.5) (offsets repeat every unit).
float WrapOverlayOffset(float value);
