#pragma once
// One coat on the rider (leaves stuck to it, a crust of snow): a pooled particle effect,
// carried as a child of the rider, that sheds particles the more it holds and the faster the
// rider goes, and drains away over time and distance until it goes back to its pool.

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "modules/objectpooling/PoolObject.h"

#include <vector>

namespace engine {
class ParticleSystem;
class ParticleSystemRenderer;
class Sprite;
}  // namespace engine
class CoatingController;

class CoatingEffectController final : public WispModules::ObjectPooling::PoolObject {
public:
    engine::Ref<CoatingController> controller;
    /// The template it was made from: its kind, and its key in the rider's coats.
    CoatingEffectController* coatTemplate = nullptr;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<engine::Ref<engine::ParticleSystemRenderer>> particleRenderers;
    /// The picture every particle of this coat shows (our particle renderers draw sprites).
    engine::Sprite* leafSprite = nullptr;
    /// Coat lost per second, whatever the amount.
    float drainLinear = 0.0f;
    /// Share of the amount lost per second.
    float drain = 0.0f;
    /// Share of the amount lost per unit of distance ridden.
    float drainOverDistance = 0.0f;
    /// The coat it holds now, never below 0.
    float amount = 0.0f;
    /// Particles shed per unit of distance for each unit of amount (the emission follows
    /// amount × speed, so a still rider sheds nothing).
    float particlesPerDistance = 1.0f;
    engine::Vector3 defaultScale{1.0f};

    void SetController(CoatingEffectController& fromTemplate, CoatingController& owner);
    void AddCoating(float add) { amount += add; }
    /// Before a world shift: hold the particles and move the live ones with the world.
    void PreWorldShift(engine::Vector2 move);
    /// The frame after: let them go on.
    void PostWorldShift();

    void Copy(IPoolObject& source) override;
    void Reflect(engine::Reflector& r) override;
    void FixedUpdate() override;

protected:
    void Setup() override;
    void DeactivateEntity() override;
};
