#pragma once
// A challenge offered to the rider: an authored data asset whose run-time state (active, and the
// progress in its own unit) is kept in a ChallengeCache for the whole run. It never fails: once
// started it runs until its progress reaches `requiredProgress` (or, for a kind whose reach the
// weather sets, the requirement the weather's intensity gives now), which may ease the longer it
// runs.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/render/Sprite.h"
#include "modules/cacheutility/CacheObject.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/weightedoptions/WeightedOption.h"

#include <functional>
#include <string>
#include <vector>

class ChallengeController;
class PlayerCharacterController;

struct ChallengeCache : WispModules::CacheUtility::ICache {
    bool isActive = false;
    float progress = 0.0f;
    /// Game seconds since the start; 0 while not running.
    float secondsRunning = 0.0f;
};

class Challenge : public WispModules::CacheUtility::CacheObject<ChallengeCache>,
                  public WispModules::WeightedOptions::IWeightedOption {
public:
    /// Set at start: told each change of progress (only when required() > 1).
    std::function<void(float)> progressCallback;
    /// Set at start: told of completion.
    std::function<void()> completeCallback;

    engine::Sprite* challengeIcon = nullptr;
    std::string challengeDescription;
    float requiredProgress = 1.0f;
    /// When it has keys, the requirement at each weather intensity 0..1 (rounded to `decimals`),
    /// followed as the weather changes, in place of `requiredProgress`: for kinds whose reach
    /// the weather's speed limits set (a storm makes the rider faster and its jumps higher).
    engine::AnimationCurve requiredProgressOverWeather;
    /// When it has keys, a factor on the requirement over the game seconds the challenge has run
    /// (applied before the rounding): a goal that waits for one big moment (a jump off a tall
    /// hill, a gem at top speed) comes down after a while towards what any stretch of hills gives,
    /// so a run without that moment still ends in a few minutes.
    engine::AnimationCurve requiredFactorOverTime;
    /// Digits after the decimal point in progressString().
    int decimals = 0;
    /// Completions in this scene needed before this challenge may be chosen.
    int minimumCompletedChallenges = 0;
    /// Weight in the random choice.
    float chance = 1.0f;
    /// When in use, the indicator shows only this long after a change of progress.
    WispModules::DynamicVariables::OptionalFloat showIndicatorTime;
    bool lightIncreaseEffects = false;
    float increaseEffectPowerRange = 1.0f;
    bool noDecreaseEffects = false;

    bool isActive() { return cache().isActive; }
    /// The progress that completes the challenge now (the weather's and the running time's
    /// requirement, rounded to `decimals`).
    float required();
    /// Game seconds since the start.
    float secondsRunning() { return cache().secondsRunning; }
    /// Called by the controller every frame while this challenge runs, before Update; completes
    /// the challenge when the requirement has come down to the progress.
    void AdvanceTime(float seconds);
    float progress() { return cache().progress; }
    /// The progress as fixed-point text with `decimals` digits.
    std::string progressString();
    /// A value of this challenge's unit as fixed-point text with `decimals` digits.
    std::string Format(float value) const;

    void StartChallenge(std::function<void(float)> onProgress, std::function<void()> onComplete);
    void IncreaseProgress(float increase) { SetProgress(progress() + increase); }
    /// Ignored while not active; completes the challenge at required().
    void SetProgress(float value);
    void CompleteChallenge();

    bool IsAnOption(const void* caller) const override;
    float GetWeight() const override { return chance; }
    virtual bool ShowIndicator();
    /// Called every frame by the controller while this is its chosen challenge.
    virtual void Update() {}
    /// The kind's key in the statistics ("airTime", "distance", ...).
    virtual const char* kindName() const = 0;

    /// Ties the challenge to a new scene's controller and rider: its state starts fresh and it
    /// listens to that rider only (the previous scene's subscriptions end here).
    void Bind(ChallengeController& controller, PlayerCharacterController& rider);

    void Reflect(engine::Reflector& r) override;

protected:
    /// Subscribes to the rider's events, keeping the tokens in `subscriptions`.
    virtual void Subscribe(PlayerCharacterController&) {}

    ChallengeController* controller() const;
    PlayerCharacterController* rider() const;
    std::vector<engine::Subscription> subscriptions;

private:
    engine::Ref<ChallengeController> controller_;
    engine::Ref<PlayerCharacterController> rider_;
    /// The text Format wrote last and what it stood for: the value scaled to its digits and
    /// rounded, the digits, and the sign (0 and -0 read differently).
    mutable std::string formatted_;
    mutable double formattedUnits_ = 0.0;
    mutable int formattedDigits_ = -1;
    mutable bool formattedNegative_ = false;
};
