/*
 * Runs the challenge cycle: a timer ends in ReadyChallenge, which picks a challenge, Update starts
 * it at a fast enough take-off, and the callbacks handed to it report progress and completion back
 * here. Completion clears the active challenge, arms the cooldown for the next pick and informs
 * the listeners. The challenges are assets holding a binding to this scene's rider, so they must
 * be bound before a pick and released in OnDestroy.
 */
#include "game/challenges/ChallengeController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/challenges/Challenge.h"
#include "game/player/PlayerCharacterController.h"
#include "game/world/WorldProgressionController.h"
#include "modules/weightedoptions/WeightedOptionExtensionMethods.h"

MOODSLOPE_COMPONENT(ChallengeController)

void ChallengeController::Reflect(engine::Reflector& r) {
    r.Field("firstChallengeDelay", firstChallengeDelay);
    r.Field("challengeCooldown", challengeCooldown);
    r.Field("minimumUpwardVelocity", minimumUpwardVelocity);
    r.Field("challenges", challenges);
}

void ChallengeController::Setup() {
    recenter_ =
        WorldProgressionController::onWorldRecenter.Listen(this, &ChallengeController::OnWorldRecenter);
    firstChallengeDelay.Run([this] { ReadyChallenge(); }, false);
}

void ChallengeController::OnDestroy() {
    // The assets outlive the scene: leave none of them calling back into it.
    if (rider_)
        for (Challenge* c : challenges)
            if (c) {
                c->progressCallback = {};
                c->completeCallback = {};
            }
    SceneSingleton::OnDestroy();
}

PlayerCharacterController* ChallengeController::rider() const {
    return rider_.Get();
}

bool ChallengeController::BindChallenges() {
    WorldProgressionController* world =
        WorldProgressionController::exists() ? WorldProgressionController::instance() : nullptr;
    PlayerCharacterController* player = world ? world->player() : nullptr;
    // Leaves rider_ unset, so Update tries again on its next call.
    if (!player) return false;
    // A set rider_ also serves as the mark that the challenges are bound: Update and
    // ReadyChallenge test it before binding.
    rider_ = player;
    for (Challenge* c : challenges)
        if (c) c->Bind(*this, *player);
    return true;
}

void ChallengeController::OnWorldRecenter(engine::Vector2 move) {
    // Distances since the start are measured in world x: the start moves with the world.
    challengeStartPosition += engine::Vector3(move, 0.0f);
}

void ChallengeController::ReadyChallenge() {
    // A delay of 0 ends inside Setup, before the first frame bound the challenges to the rider;
    // unbound challenges do not know this controller and would never be eligible.
    if (!rider_) BindChallenges();
    activeChallenge =
        WispModules::WeightedOptions::WeightedOptionExtensionMethods::GetWeightedRandom(challenges, this);
}

void ChallengeController::Update() {
    const float dt = engine::Time::deltaTime();
    // Both timers advance before the rider check, so the delays also count down while the scene
    // has no rider.
    firstChallengeDelay.Update(dt);
    challengeCooldown.Update(dt);
    if (!rider_ && !BindChallenges()) return;
    CheckStartActiveChallenge();
    // A challenge started by the check just above already receives this frame's time.
    if (activeChallenge) activeChallenge->AdvanceTime(dt);
    // Advancing may have completed it.
    if (activeChallenge) activeChallenge->Update();
}

void ChallengeController::CheckStartActiveChallenge() {
    PlayerCharacterController* player = rider_.Get();
    if (!activeChallenge || activeChallenge->isActive() || !player) return;
    // The comparison is strict: with a minimum of 1, a rider rising at exactly 1 does not start
    // the challenge.
    if (player->state() == RailPhysicsState::physics && player->velocity().y > minimumUpwardVelocity)
        StartChallenge();
}

void ChallengeController::StartChallenge() {
    Challenge* challenge = activeChallenge;
    if (!challenge) return;
    challenge->StartChallenge([this](float delta) { ProgressChallenge(delta); },
                              [this] { CompleteChallenge(); });
    // Listeners run before challengeStartPosition is set below, so during this event it still
    // holds its earlier value.
    onChallengeStart.Raise(challenge);
    if (PlayerCharacterController* player = rider_.Get())
        challengeStartPosition = player->transform().position();
}

void ChallengeController::ProgressChallenge(float delta) {
    onChallengeProgress.Raise(activeChallenge, delta);
}

void ChallengeController::CompleteChallenge() {
    previousChallenge = activeChallenge;
    // Must come before the cooldown is started. A delay of 0 ends inside Run and picks the next
    // challenge there, and clearing afterwards would wipe out that pick.
    activeChallenge = nullptr;
    challengeCooldown.Run([this] { ReadyChallenge(); }, false);
    ++completed;
    // Passes previousChallenge because activeChallenge is empty by now, or already the next pick
    // after a cooldown of 0.
    onChallengeCompleted.Raise(previousChallenge);
}
