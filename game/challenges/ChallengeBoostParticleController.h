#pragma once
// One particle of a completion's reward stream: it flies from where its spawner made it to the
// rider (curves over the flight give the way covered, the size and a sideways bulge), stretched
// by its speed, and on arrival hands the rider's boost the charge it carries.

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "modules/dynamicvariables/TimerValue.h"
#include "modules/objectpooling/PoolObject.h"

class ChallengeBoostParticleSpawner;

class ChallengeBoostParticleController final : public WispModules::ObjectPooling::PoolObject {
public:
    /// Fraction of the way to the rider over the flight (time 0..1).
    engine::AnimationCurve movePosition;
    /// Size over the flight.
    engine::AnimationCurve moveScale;
    /// Sideways bulge in x over the flight.
    engine::AnimationCurve moveCurve;
    /// The flight's duration, in interface (real) time.
    WispModules::DynamicVariables::TimerValue moveTime;
    /// Lengthening per unit of speed (world units per second).
    float stretch = 0.0f;

    /// Local position when it was handed out.
    engine::Vector3 originalPosition{0.0f};
    /// The boost charge (0..1) this particle delivers.
    float charge = 0.0f;
    /// The last of its stream: its arrival makes the boost fully charged.
    bool isLast = false;

    ChallengeBoostParticleSpawner* spawner() const { return spawner_.Get(); }
    /// Called by the spawner right after handing the particle out.
    void SetSpawner(ChallengeBoostParticleSpawner& spawner, float newCharge, bool last);
    /// The flight is over: charge the boost and go back to the pool.
    void CompleteBoostParticle();

    void OnCreated(bool instant) override;
    void Reflect(engine::Reflector& r) override;
    void Update() override;

private:
    engine::Ref<ChallengeBoostParticleSpawner> spawner_;
};
