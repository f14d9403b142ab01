#pragma once
// Offers the rider one challenge at a time: after `firstChallengeDelay` (and after each
// completion, `challengeCooldown`) it picks one by weight; the chosen one starts the moment the
// rider leaves the ground moving upward faster than `minimumUpwardVelocity`, and runs until it
// is completed.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "modules/dynamicvariables/TimerValue.h"
#include "modules/singletons/SceneSingleton.h"

#include <vector>

class Challenge;
class PlayerCharacterController;

class ChallengeController final : public WispModules::Singletons::SceneSingleton<ChallengeController> {
public:
    engine::Event<Challenge*> onChallengeStart;
    /// The active challenge's progress changed by the delta (it may be negative or 0).
    engine::Event<Challenge*, float> onChallengeProgress;
    engine::Event<Challenge*> onChallengeCompleted;

    WispModules::DynamicVariables::TimerValue firstChallengeDelay;
    WispModules::DynamicVariables::TimerValue challengeCooldown;
    /// Upward speed (world units per second) above which a chosen challenge starts.
    float minimumUpwardVelocity = 1.0f;
    std::vector<Challenge*> challenges;

    /// The chosen challenge, waiting to start or running; nullptr for none.
    Challenge* activeChallenge = nullptr;
    /// The rider's world position when the active challenge started.
    engine::Vector3 challengeStartPosition{0.0f};
    /// Completions in this scene.
    int completed = 0;
    Challenge* previousChallenge = nullptr;

    void ReadyChallenge();
    void StartChallenge();
    void CheckStartActiveChallenge();
    void ProgressChallenge(float delta);
    void CompleteChallenge();

    /// The rider the challenges follow (nullptr until the scene has one).
    PlayerCharacterController* rider() const;

    /// Binds every challenge of `challenges` to this scene's rider (their state starts fresh);
    /// false while the scene has no rider. Runs by itself on the first frame with a rider;
    /// call it again after changing the list.
    bool BindChallenges();

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnWorldRecenter(engine::Vector2 move);
    void OnDestroy() override;

protected:
    void Setup() override;

private:
    engine::Subscription recenter_;
    engine::Ref<PlayerCharacterController> rider_;
};
