#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace WispModules::UtilityCollection {

/// Starts its particles; animation events call PlayParticles.
class AnimationParticles final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particles;

    void PlayParticles();
    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::UtilityCollection
