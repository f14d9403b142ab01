#include "game/rider/PooledEffect.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"

#include <vector>

namespace PooledEffect {

engine::GameObject* Spawn(const engine::Prefab* effect, engine::Transform& owner,
                          const engine::Vector3& position, const engine::Quaternion& rotation, float scale,
                          const std::function<void(engine::ParticleSystem&)>& eachSystem) {
    namespace Pool = WispModules::ObjectPooling::PoolObjectExtensionMethods;
    if (!effect) return nullptr;
    WispModules::ObjectPooling::IPoolObject* source = Pool::SourceOf(*effect);
    if (!source) return nullptr;
    // Handed out under the owner, so it appears in the owner's scene (and joins that scene's
    // world as it appears), then set free where it was put.
    WispModules::ObjectPooling::IPoolObject* made =
        Pool::CreateObject(*source, owner.InverseTransformPoint(position),
                           glm::inverse(owner.rotation()) * rotation, engine::Vector3(scale), &owner, false);
    if (!made) return nullptr;
    made->poolTransform().SetParent(nullptr);
    // Sizes and speeds come from the untouched source each time, never on top of an earlier
    // use's; the systems play from the start whether or not the pool has started them.
    std::vector<engine::ParticleSystem*> from;
    std::vector<engine::ParticleSystem*> systems;
    source->poolGameObject().GetComponentsInChildren<engine::ParticleSystem>(from, true);
    made->poolGameObject().GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    for (std::size_t i = 0; i < systems.size(); ++i) {
        engine::ParticleSystem& system = *systems[i];
        const engine::ParticleSystem* pattern = i < from.size() ? from[i] : nullptr;
        system.main.startSizeMultiplier = (pattern ? pattern->main.startSizeMultiplier : 1.0f) * scale;
        system.main.startSpeedMultiplier = (pattern ? pattern->main.startSpeedMultiplier : 1.0f) * scale;
        if (eachSystem) eachSystem(system);
        system.Stop(false, engine::ParticleStopBehavior::stopEmittingAndClear);
        system.Play(false);
    }
    return &made->poolGameObject();
}

}  // namespace PooledEffect
