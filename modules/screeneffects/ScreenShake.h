#pragma once
// A screen shake: how fast and how strongly it moves the view on each axis (x offset, y
// offset, tilt), for how long, fading by a curve over its time and, for positional shakes,
// by distance.
//
// Authored under assets/data/shakes: {"type": "ScreenShake", "frequency": {"constant": 30},
// "strength": {"constant": 0.4}, "time": {"constant": 0.3}}.

#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/reflect/DataAsset.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/dynamicvariables/ValueReference.h"

namespace WispModules::ScreenEffects {

class ScreenShakePlayer;

class ScreenShake final : public engine::DataAsset {
public:
    ScreenShake();

    /// Radians per second.
    DynamicVariables::FloatReference _frequency{40.0f};
    DynamicVariables::FloatReference _strength{100.0f};
    /// Seconds, drawn per play; 0 or less: endless.
    DynamicVariables::RandomFloat _time{0.25f};
    /// Strength factor over the fraction of the time elapsed.
    engine::AnimationCurve _strengthMultiplierOverTime =
        engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    DynamicVariables::OptionalRandomFloat _frequencyVariation;
    DynamicVariables::OptionalRandomFloat _strengthVariation;
    /// 0: felt everywhere alike; 1: fully by distance.
    float _spatialBlend = 0.0f;
    DynamicVariables::FloatReference _minDistance{1.0f};
    DynamicVariables::FloatReference _maxDistance{500.0f};
    /// Strength by distance: each doubling of the distance halves it.
    engine::AnimationCurve _strengthRollOff;
    /// Amplitude per axis: x offset, y offset, tilt.
    engine::Vector3 _strengthVector{1.0f, 1.0f, 0.0f};
    engine::Vector3 _frequencyVector{1.0f, 1.0f, 1.0f};
    /// Degrees the shake is turned by, when in use.
    DynamicVariables::OptionalFloat _direction;

    ScreenShakePlayer* Play(float frequencyMultiplier = 1.0f, float strengthMultiplier = 1.0f,
                            float angle = 0.0f) const;
    ScreenShakePlayer* Play(const engine::Vector3& position, float frequencyMultiplier,
                            float strengthMultiplier, float angle) const;

    void Reflect(engine::Reflector& r) override;
};

/// One live shake. Reused once it has ended (the manager never removes players).
class ScreenShakePlayer {
public:
    /// Raised when the shake ends, then cleared.
    engine::Event<> onShakeEnd;

    engine::Vector3 position{0.0f};
    float frequency = 0.0f;
    float strength = 0.0f;
    engine::AnimationCurve strengthMultiplierOverTime;
    float strengthMultiplier = 1.0f;
    float frequencyMultiplier = 1.0f;
    engine::Vector3 strengthVector{1.0f, 1.0f, 0.0f};
    engine::Vector3 frequencyVector{1.0f, 1.0f, 1.0f};
    float direction = 0.0f;
    /// Degrees, added to the direction.
    float angle = 0.0f;
    float maxTime = 0.0f;
    float time = 0.0f;
    float spatialBlend = 0.0f;
    engine::AnimationCurve strengthRollOff;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    /// Phases per axis, radians.
    engine::Vector3 progress{0.0f};
    engine::Vector2 offset{0.0f};
    float tilt = 0.0f;
    bool ended = true;

    /// 0 when ended; the share of the time left when timed; 1 when endless.
    float life() const;
    bool isLive() const { return !ended && (maxTime <= 0.0f || life() > 0.0f); }
    /// Free for the next play: ended, or timed and past its time.
    bool isFree() const { return ended || (maxTime > 0.0f && time >= maxTime); }

    void Play(const ScreenShake& shake, const engine::Vector3& at, float frequencyMultiplier,
              float strengthMultiplier, float playAngle);
    void Update(float runTime);
    /// 1 when felt everywhere alike, else by the distance from `target`.
    float GetRelativeStrength(const engine::Vector3& target) const;
    /// Ends at once (0) or fades over `decayTime` seconds.
    void EndShake(float decayTime);
    void CheckEndShake();
    void EndShakeDone();
};

}  // namespace WispModules::ScreenEffects
