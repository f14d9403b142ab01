#pragma once
// On a far range of hills (its object's place is the range's lower edge, its sprite the
// range): the sky paints the range's hillside below that edge, in the range's own colour, so
// the range has no lower edge and a valley falling away below the picture shows far hillside
// rather than sky. Done in the sky's own full-screen pass: no extra drawing at all.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Material;
class Renderer;
class SpriteRenderer;
}  // namespace engine

class RangeHillside final : public engine::Component {
public:
    /// The sky's material: its "_HillsideY" (world height at the sky's depth below which it
    /// paints hillside) and "_HillsideColor" are written every frame (authored).
    engine::Material* skyMaterial = nullptr;
    /// The hillside's shade against the range's colour, matching the range's feet (authored).
    float brightness = 0.85f;
    /// How far up into the range's feet the hillside reaches, world units, so no seam shows
    /// where the two meet.
    float overlap = 0.75f;

    /// The world height at depth `toZ` that the camera at `eye` sees along the same ray as
    /// height `y` at depth `z`.
    static float SameRayHeight(const engine::Vector3& eye, float y, float z, float toZ);

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::Renderer> sky_;
    engine::Ref<engine::SpriteRenderer> range_;
};
