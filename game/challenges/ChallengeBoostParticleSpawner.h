#pragma once
// The reward of a completion made visible: after a short delay a stream of boost particles
// flies from the top of the view to the rider, each adding charge to the rider's challenge
// boost, the last one charging it fully. Sits under the camera rig; keeps itself at the top of
// the view.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/dynamicvariables/TimerValue.h"

#include <cstdint>

namespace engine {
class Camera;
class Prefab;
}  // namespace engine
namespace WispModules::SoundControl {
class Sound;
}
class Challenge;
class ChallengeController;
class PlayerCharacterController;

class ChallengeBoostParticleSpawner final : public engine::Component {
public:
    /// The game camera, whose view's top edge the stream starts from.
    engine::Ref<engine::Camera> homeCamera;
    /// Offset of the spawn point: x and y from the view's top centre, z the world depth.
    engine::Vector3 offset{0.0f};
    /// A pooled ChallengeBoostParticleController template.
    engine::Prefab* particleTemplate = nullptr;
    /// Particles per completion.
    int particleCount = 10;
    /// Both run on interface time.
    WispModules::DynamicVariables::TimerValue spawnDelay;
    WispModules::DynamicVariables::TimerValue spawnInterval;
    /// Random x offset of each particle from the spawn point.
    WispModules::DynamicVariables::RandomFloat spawnRange;
    WispModules::SoundControl::Sound* spawnSound = nullptr;

    /// Particles of the current stream still to come.
    int spawnsLeft = 0;
    /// Streams whose last particle reached the rider in this scene.
    int boostsCharged = 0;

    /// The rider the particles fly to (nullptr until the scene has one).
    PlayerCharacterController* rider() const;

    void StartSpawning();
    void SpawnParticle();
    /// A stream's last particle arrived and fully charged the boost.
    void BoostDelivered() { ++boostsCharged; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Listen();
    float DrawSpawnX();

    engine::Ref<ChallengeController> controller_;
    engine::Subscription completed_;
    // Our own draws: the shared generator belongs to the ride and must not see presentation.
    std::uint32_t draws_ = 0;
};
