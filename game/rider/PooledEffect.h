#pragma once
// One-shot effects of the rider (air circles, landing dust) taken from their pools.

#include "engine/math/Types.h"

#include <functional>

namespace engine {
class GameObject;
class ParticleSystem;
class Prefab;
class Transform;
}  // namespace engine

namespace PooledEffect {

/// A pooled copy of `effect` (a template whose root is a pool object) in the scene of `owner`,
/// free in the world (not under `owner`) at world `position`,
/// turned by `rotation` and scaled by `scale` in every axis, or nullptr (logged by the pool)
/// when none can be had. Our particles do not take their size from their object's scale, so
/// each system's start size and speed grow by `scale` too; `eachSystem` may change the
/// systems further before they emit.
engine::GameObject* Spawn(const engine::Prefab* effect, engine::Transform& owner,
                          const engine::Vector3& position, const engine::Quaternion& rotation, float scale,
                          const std::function<void(engine::ParticleSystem&)>& eachSystem = {});

}  // namespace PooledEffect
