#pragma once
// An area of the world that coats the rider riding through it (a pile of leaves, a snow
// drift): its trigger, found among its children, tells it who comes and goes; each rider with
// a CoatingController inside is coated with this volume's kind of coat.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Prefab;
class Rigidbody2D;
}  // namespace engine
namespace WispModules::SoundControl {
class Sound;
}
class CoatingController;
class CoatingEffectController;
class PhysicsTrigger;

class CoatingVolume final : public engine::Component {
public:
    engine::Ref<PhysicsTrigger> trigger;
    /// The kind of coat: a pooled CoatingEffectController template.
    engine::Prefab* coatTemplate = nullptr;
    /// Coat added per unit of distance ridden inside.
    float coatingPerDistance = 0.0f;
    /// Coat added on entering, and on leaving the last volume of this kind (both by speed).
    float coatOnEntry = 0.0f;
    float coatOnExit = 0.0f;
    /// Played at the volume, louder by volumePerSpeed × speed and higher by
    /// pitchPerSpeed × √speed (both optional).
    WispModules::SoundControl::Sound* soundOnEntry = nullptr;
    WispModules::SoundControl::Sound* soundOnExit = nullptr;
    float volumePerSpeed = 0.0f;
    float pitchPerSpeed = 0.0f;
    /// A pooled particle effect made where a rider comes in (a puff of what it is made of).
    engine::Prefab* effectOnEntry = nullptr;
    /// The riders inside now.
    std::vector<engine::Ref<CoatingController>> coatingControllers;

    /// The source object of coatTemplate (the kind's key), or nullptr when it names none.
    CoatingEffectController* CoatSource();

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDisable() override;

private:
    void OnEnter(engine::Rigidbody2D* body);
    void OnExit(engine::Rigidbody2D* body);
    void PlayAt(const WispModules::SoundControl::Sound* sound, float speed) const;
    engine::Subscription enter_;
    engine::Subscription exit_;
    bool warnedNoCoat_ = false;
};
