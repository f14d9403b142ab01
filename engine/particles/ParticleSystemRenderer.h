#pragma once
// Draws the particles of the ParticleSystem on its object as camera-facing quads tinted by
// their colour; the texture is the sprite's, else the material's.

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;
class Sprite;

class ParticleSystemRenderer : public Renderer {
public:
    Sprite* sprite = nullptr;

    Bounds worldBounds() const override;
    void Emit(DrawList& list, const Camera& camera) const override;
    void Reflect(Reflector& r) override;

private:
    ParticleSystem* System() const;
    mutable Ref<ParticleSystem> system_;
};

}  // namespace engine
