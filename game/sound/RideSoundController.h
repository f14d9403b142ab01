#pragma once
// The rider's sounds: rolling on the rails (louder and higher with speed), wind while it
// flies, a whoosh when it launches off a rail and a thump when it lands, heavier and louder
// the more speed the landing took. Finds the rider through the world's progression controller.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/sound/LoopingSound.h"

#include <vector>

namespace WispModules::SoundControl {
class Sound;
}
class PlayerCharacterController;

class RideSoundController final : public engine::Component {
public:
    using Sound = WispModules::SoundControl::Sound;

    Sound* rollingSound = nullptr;
    Sound* airSound = nullptr;
    Sound* launchSound = nullptr;
    Sound* landingSound = nullptr;
    Sound* heavyLandingSound = nullptr;
    /// Speed (units per second) at which rolling and wind reach full level.
    float fullSpeed = 30.0f;
    /// Rolling pitch at rest and at full speed.
    float rollingPitchSlow = 0.7f;
    float rollingPitchFast = 1.4f;
    /// How fast the beds follow their level, per second of real time.
    float levelSpeed = 6.0f;
    /// Launches slower than this make no whoosh.
    float launchMinimumSpeed = 6.0f;
    /// Seconds (real time) between two whooshes or two thumps at least: a rider that skips
    /// along a crest must not stack dozens of them into one roar.
    float minimumInterval = 0.15f;
    /// Speed lost in a landing for a full thump; below `landingMinimum` there is none.
    float landingFullImpact = 12.0f;
    float landingMinimum = 0.5f;
    /// From this much speed lost the heavy thump plays.
    float heavyLandingImpact = 7.0f;

    /// Current bed levels (0..1 of full), for the stats and tests.
    float rollingLevel() const { return rolling_; }
    float airLevel() const { return air_; }

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
    void Hook();
    void OnImpact(float speedLost);
    void OnLaunch();

    engine::Ref<PlayerCharacterController> rider_;
    LoopingSound rollingBed_, airBed_;
    float rolling_ = 0.0f, air_ = 0.0f;
    float sinceLaunch_ = 1e9f, sinceLanding_ = 1e9f;
};
