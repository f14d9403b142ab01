/*
 * Defines how each kind of challenge turns the rider's behaviour into progress on the shared
 * Challenge base. Air time, distance, height and velocity are sampled in Update, which the
 * controller calls for its active challenge; jumps and pickups count events hooked up in
 * Subscribe, and air time uses an event for its reset. Height and velocity overwrite progress with
 * the present value, so it can fall again, while distance only adds to it.
 */
#include "game/challenges/ChallengeKinds.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/challenges/ChallengeController.h"
#include "game/pickups/PickupController.h"
#include "game/player/PlayerCharacterController.h"

#include <glm/geometric.hpp>

MOODSLOPE_ASSET(ChallengeAirTime)
MOODSLOPE_ASSET(ChallengeDistance)
MOODSLOPE_ASSET(ChallengeHeight)
MOODSLOPE_ASSET(ChallengeJumps)
MOODSLOPE_ASSET(ChallengePickups)
MOODSLOPE_ASSET(ChallengeVelocity)

namespace {

// A missing rider counts as not flying, so callers can pass rider() unchecked.
bool Flying(const PlayerCharacterController* rider) {
    return rider && rider->state() == RailPhysicsState::physics;
}

}  // namespace

void ChallengeAirTime::Reflect(engine::Reflector& r) {
    Challenge::Reflect(r);
    r.Field("resetOnLand", resetOnLand);
}

void ChallengeAirTime::Subscribe(PlayerCharacterController& player) {
    subscriptions.push_back(player.onImpact.Listen([this](engine::Vector2, float, float) {
        if (resetOnLand) SetProgress(0.0f);
    }));
}

void ChallengeAirTime::Update() {
    // Adds up seconds in the air. Without resetOnLand, flights of 2 and 3 seconds make 5; with it,
    // an impact between them starts the count again from 0.
    if (Flying(rider())) IncreaseProgress(engine::Time::deltaTime());
}

bool ChallengeAirTime::ShowIndicator() {
    return isActive() && Flying(rider());
}

void ChallengeDistance::Reflect(engine::Reflector& r) {
    Challenge::Reflect(r);
    r.Field("distanceMultiplier", distanceMultiplier);
}

void ChallengeDistance::Update() {
    const PlayerCharacterController* player = rider();
    const ChallengeController* c = controller();
    if (!player || !c) return;
    const float travelled =
        distanceMultiplier * (player->transform().position().x - c->challengeStartPosition.x);
    // Adds at most one unit per call, so progress climbs in whole steps and a long stretch is
    // caught up over several frames. At 12.3 travelled, a progress of 12 becomes 13 and then waits
    // until more than 13 is travelled. Riding back takes nothing away.
    if (progress() < travelled) IncreaseProgress(1.0f);
}

void ChallengeHeight::Reflect(engine::Reflector& r) {
    Challenge::Reflect(r);
    r.Field("minimumRecordHeight", minimumRecordHeight);
    r.Field("distanceMultiplier", distanceMultiplier);
}

float ChallengeHeight::CurrentHeight() const {
    const PlayerCharacterController* player = rider();
    // Measured from the ground level stored for the jump, not from the ground now below the rider.
    return player ? (player->transform().position().y - player->groundLevelAtStartJump) * distanceMultiplier
                  : 0.0f;
}

void ChallengeHeight::Update() {
    // On the ground progress keeps the last height sampled in flight.
    if (!Flying(rider())) return;
    const float height = CurrentHeight();
    if (height != progress()) SetProgress(height);
}

bool ChallengeHeight::ShowIndicator() {
    return isActive() && Flying(rider()) && CurrentHeight() >= minimumRecordHeight;
}

void ChallengeJumps::Reflect(engine::Reflector& r) {
    Challenge::Reflect(r);
    r.Field("minimumCheckLength", minimumCheckLength);
    r.Field("minimumJumpLength", minimumJumpLength);
    r.Field("crashPower", crashPower);
    r.Field("resetOnCrash", resetOnCrash);
}

void ChallengeJumps::Subscribe(PlayerCharacterController& player) {
    subscriptions.push_back(
        player.onLanding.Listen([this](float powerPerSpeed) { OnLanding(powerPerSpeed); }));
}

void ChallengeJumps::OnLanding(float powerPerSpeed) {
    const PlayerCharacterController* player = rider();
    if (!isActive() || !player) return;
    // Length is taken along world x alone; height gained or lost does not count.
    const float length = player->transform().position().x - player->lastDetachPosition.x;
    // With a jump length of 10 and a check length of 5, a landing below crashPower after 12 units
    // counts. With resetOnCrash, one that does not count, through its power or its length, clears
    // the progress from 5 units on; a hop of 3 changes nothing.
    if (powerPerSpeed < crashPower && length >= minimumJumpLength) {
        IncreaseProgress(1.0f);
    } else if (resetOnCrash && progress() > 0.0f && length >= minimumCheckLength) {
        SetProgress(0.0f);
    }
}

void ChallengePickups::Subscribe(PlayerCharacterController&) {
    subscriptions.push_back(PickupController::onPickup.Listen([this] {
        // The pickup event is not tied to this challenge running, so pickups made while it is
        // inactive are ignored here.
        if (isActive()) IncreaseProgress(1.0f);
    }));
}

void ChallengeVelocity::Reflect(engine::Reflector& r) {
    Challenge::Reflect(r);
    r.Field("minimumRecordVelocity", minimumRecordVelocity);
    r.Field("distanceMultiplier", distanceMultiplier);
}

float ChallengeVelocity::CurrentVelocity() const {
    const PlayerCharacterController* player = rider();
    // Uses the whole velocity, so falling speed counts as much as forward speed.
    return player ? glm::length(player->velocity()) * distanceMultiplier : 0.0f;
}

void ChallengeVelocity::Update() {
    const float speed = CurrentVelocity();
    // Sampled on the ground as well as in flight. Progress follows the speed down too, so the
    // requirement has to be met at one moment.
    if (speed != progress()) SetProgress(speed);
}

bool ChallengeVelocity::ShowIndicator() {
    // Has no flight test, unlike the height indicator, so it can also show while the rider is on
    // the ground.
    return isActive() && CurrentVelocity() >= minimumRecordVelocity;
}
