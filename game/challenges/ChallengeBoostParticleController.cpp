/*
 * Flies a pooled particle to the rider and delivers its charge. OnCreated notes the starting place
 * and starts the timer, SetSpawner then supplies the owner and the charge, and Update moves the
 * particle along the curves. When the timer ends, CompleteBoostParticle pays out through the
 * spawner's rider and returns the particle to the pool.
 */
#include "game/challenges/ChallengeBoostParticleController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/challenges/ChallengeBoostParticleSpawner.h"
#include "game/player/PlayerChallengeBoostController.h"
#include "game/player/PlayerCharacterController.h"
#include "modules/utilitycollection/WispUtility.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(ChallengeBoostParticleController)

void ChallengeBoostParticleController::Reflect(engine::Reflector& r) {
    PoolObject::Reflect(r);
    r.Field("movePosition", movePosition);
    r.Field("moveScale", moveScale);
    r.Field("moveCurve", moveCurve);
    r.Field("moveTime", moveTime);
    r.Field("stretch", stretch);
}

void ChallengeBoostParticleController::OnCreated(bool instant) {
    PoolObject::OnCreated(instant);
    originalPosition = transform().localPosition();
    // Clears what an earlier use of the pooled object left behind. SetSpawner has to come after
    // this call, or its flag would be lost.
    isLast = false;
    moveTime.Run([this] { CompleteBoostParticle(); });
}

void ChallengeBoostParticleController::SetSpawner(ChallengeBoostParticleSpawner& owner, float newCharge,
                                                  bool last) {
    spawner_ = &owner;
    charge = newCharge;
    isLast = last;
}

void ChallengeBoostParticleController::CompleteBoostParticle() {
    ChallengeBoostParticleSpawner* owner = spawner_.Get();
    // Spawner, rider or boost may be missing on arrival; the charge is then dropped, but the
    // particle still goes back to the pool.
    PlayerCharacterController* rider = owner ? owner->rider() : nullptr;
    if (PlayerChallengeBoostController* boost = rider ? rider->challengeBoost.Get() : nullptr) {
        boost->IncreaseCharge(charge);
        if (isLast) {
            boost->BecomeCharged();
            owner->BoostDelivered();
        }
    }
    isLast = false;
    Remove();
}

void ChallengeBoostParticleController::Update() {
    if (!toVisible()) return;
    // Real time: the stream keeps its pace while a celebration slows the game.
    const float dt = WispModules::UtilityCollection::WispUtility::interfaceDeltaTime();
    moveTime.Update(dt);
    const ChallengeBoostParticleSpawner* owner = spawner_.Get();
    const PlayerCharacterController* rider = owner ? owner->rider() : nullptr;
    engine::Transform& t = transform();
    const engine::Transform* parent = t.parent();
    if (!rider || !parent) return;
    // The rider in the spawner's space (the spawner neither turns nor scales).
    const engine::Vector3 target = rider->transform().position() - parent->position();
    // percent() runs down from 1 to 0, so 0.25 left means time 0.75 on the curves.
    const float time = 1.0f - moveTime.percent();
    const float a = std::clamp(movePosition.Evaluate(time), 0.0f, 1.0f);
    const float s = moveScale.Evaluate(time);
    const float c = moveCurve.Evaluate(time);

    // Measured from the fixed start to the rider's present position, so the flight follows a
    // moving rider and meets it when a reaches 1.
    engine::Vector3 next = originalPosition + (target - originalPosition) * a;
    // The bulge scales with the x distance still to go and vanishes on arrival. From x 0 to a
    // target at 10, a 0.5 gives 5, and c 0.4 pulls that back to 3.
    next.x += (next.x - target.x) * c;
    const engine::Vector3 now = t.localPosition();
    const engine::Vector2 step(next.x - now.x, next.y - now.y);
    const float length = glm::length(step);
    // Without movement there is no direction to take an angle from, so the last rotation stays.
    if (length > 0.0f) {
        const float angle = std::atan2(step.y, step.x) * 57.2957795f;
        t.SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, angle + 90.0f));
    }
    t.SetLocalPosition(next);
    // Dividing by dt turns the step into a speed, which keeps the effect independent of the frame
    // rate; a zero dt adds nothing.
    const float lengthen = dt > 0.0f ? stretch * length / dt : 0.0f;
    t.SetLocalScale(engine::Vector3(s * (lengthen + 1.0f), s, s));
}
