#pragma once
// A one-shot particle effect from a pool (a puff of snow, a spray of leaves): its particle
// systems play when it is handed out and it goes back to its pool by itself once its lifetime
// has run out. A lifetime of 0 keeps it until someone else removes it.

#include "engine/core/Ref.h"
#include "modules/dynamicvariables/TimerValue.h"
#include "modules/objectpooling/PoolObject.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

class PooledParticleEffect final : public WispModules::ObjectPooling::PoolObject {
public:
    /// The particle systems on it and its children (found at set-up).
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    /// Game seconds from hand-out to its return (its authored `time`).
    WispModules::DynamicVariables::TimerValue lifetime;

    void OnCreated(bool instant) override;
    void Copy(IPoolObject& source) override;
    void Reflect(engine::Reflector& r) override;
    void Update() override;

protected:
    void Setup() override;
    void DeactivateEntity() override;
};
