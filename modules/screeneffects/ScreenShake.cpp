/*
 * Defines a shake as an asset of settings and runs it in a player. ScreenShake::Play passes itself
 * to the manager, which returns a player; ScreenShakePlayer::Play takes over the settings, and
 * from then on Update works from the player's own fields. Each Update advances three oscillators
 * and writes the result to offset and tilt, while GetRelativeStrength gives the factor for a
 * listener's place. A shake ends through EndShakeDone, whether its time runs out or EndShake cuts
 * it short.
 */
#include "modules/screeneffects/ScreenShake.h"

#include "engine/core/RuntimeReset.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screeneffects/ScreenShakeManager.h"

#include <glm/gtx/norm.hpp>

#include <cmath>
#include <cstdint>

MOODSLOPE_ASSET_NAMED(WispModules::ScreenEffects::ScreenShake, "ScreenShake")

namespace WispModules::ScreenEffects {

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kDegrees = 0.0174532925f;

// Phases come from a generator of our own, so shaking never shifts the game's random sequence.
constexpr std::uint32_t kPhaseStart = 0x2545f491u;
// Must never be 0: the shifts and xors in Phase() map 0 to itself, and every phase would then be
// 0.
std::uint32_t gPhase = kPhaseStart;

float Phase() {
    std::uint32_t& state = gPhase;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Uses the upper 24 of 32 bits, which a float holds exactly. Dividing by 16777216, which is 2
    // to the 24th, gives a share of a turn from 0 to just below 1.
    return kTwoPi * static_cast<float>(state >> 8) / 16777216.0f;
}

// Default roll-off: 1 at distance 0, then keys at 1, 2, 4 up to 512 with the value 1 / (2d). Each
// doubling of the distance halves the strength: 0.5 at 1, 0.25 at 2, 0.125 at 4.
engine::AnimationCurve HalvingRollOff() {
    std::vector<engine::Keyframe> keys;
    keys.push_back({0.0f, 1.0f, 0.0f, 0.0f});
    for (int i = 0; i <= 9; ++i) {
        const float d = std::ldexp(1.0f, i);
        keys.push_back({d, 1.0f / (2.0f * d), 0.0f, 0.0f});
    }
    return engine::AnimationCurve(std::move(keys));
}
}  // namespace

}  // namespace WispModules::ScreenEffects

// Every run shakes the same from its start.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("screen shake phases", [] {
    WispModules::ScreenEffects::gPhase = WispModules::ScreenEffects::kPhaseStart;
})

namespace WispModules::ScreenEffects {

ScreenShake::ScreenShake() : _strengthRollOff(HalvingRollOff()) {}

ScreenShakePlayer* ScreenShake::Play(float frequencyMultiplier, float strengthMultiplier, float angle) const {
    // The zero vector stands in for a missing place; with a spatialBlend of 0 the position has no
    // effect on the strength.
    return Play(engine::Vector3(0.0f), frequencyMultiplier, strengthMultiplier, angle);
}

ScreenShakePlayer* ScreenShake::Play(const engine::Vector3& position, float frequencyMultiplier,
                                     float strengthMultiplier, float angle) const {
    return ScreenShakeManager::instance()->PlayShake(*this, position, frequencyMultiplier, strengthMultiplier,
                                                     angle);
}

void ScreenShake::Reflect(engine::Reflector& r) {
    r.Field("frequency", _frequency);
    r.Field("strength", _strength);
    r.Field("time", _time);
    r.Field("strengthMultiplierOverTime", _strengthMultiplierOverTime);
    r.Field("frequencyVariation", _frequencyVariation);
    r.Field("strengthVariation", _strengthVariation);
    r.Field("spatialBlend", _spatialBlend);
    r.Field("minDistance", _minDistance);
    r.Field("maxDistance", _maxDistance);
    r.Field("strengthRollOff", _strengthRollOff);
    r.Field("strengthVector", _strengthVector);
    r.Field("frequencyVector", _frequencyVector);
    r.Field("direction", _direction);
}

float ScreenShakePlayer::life() const {
    if (ended) return 0.0f;
    // A shake with no maxTime has full life until it is ended; otherwise this is the share left,
    // 0.75 after 1 s of 4.
    return maxTime > 0.0f ? 1.0f - time / maxTime : 1.0f;
}

void ScreenShakePlayer::Play(const ScreenShake& shake, const engine::Vector3& at, float fm, float sm,
                             float playAngle) {
    position = at;
    frequencyMultiplier = fm;
    strengthMultiplier = sm;
    angle = playAngle;
    frequency = shake._frequency.value();
    strength = shake._strength.value();
    if (shake._strengthVariation.inUse) strength *= shake._strengthVariation.value();
    strengthMultiplierOverTime = shake._strengthMultiplierOverTime;
    strengthVector = shake._strengthVector;
    frequencyVector = shake._frequencyVector;
    strengthRollOff = shake._strengthRollOff;
    spatialBlend = shake._spatialBlend;
    minDistance = shake._minDistance.value();
    maxDistance = shake._maxDistance.value();
    direction = shake._direction.inUse ? shake._direction.value() : 0.0f;
    maxTime = shake._time.value();
    time = 0.0f;
    // Random starting phases keep the three axes, and shakes started together, from swinging in
    // step.
    progress = {Phase(), Phase(), Phase()};
    if (shake._frequencyVariation.inUse)
        for (int axis = 0; axis < 3; ++axis) frequencyVector[axis] *= shake._frequencyVariation.value();
    offset = engine::Vector2(0.0f);
    tilt = 0.0f;
    ended = false;
}

void ScreenShakePlayer::Update(float runTime) {
    // Endless shakes (maxTime 0) do not count time. EndShake relies on this when it gives one a
    // decay.
    if (maxTime > 0.0f) time += runTime;
    const float step = frequency * frequencyMultiplier * runTime;
    progress += frequencyVector * step;
    float k = 1.0f;
    if (ended)
        k = 0.0f;
    else if (maxTime > 0.0f)
        k = strengthMultiplierOverTime.Evaluate(time / maxTime);
    const float s = strength * strengthMultiplier * k;
    const float x = strengthVector.x * s * std::sin(progress.x);
    const float y = strengthVector.y * s * std::cos(progress.y);
    tilt = strengthVector.z * s * std::sin(progress.z);
    // Turns the x/y swing by the asset's direction plus the angle given to Play, both in degrees:
    // at 90, a swing of (1, 0) becomes (0, 1). Tilt is not affected by the turn.
    const float turn = (direction + angle) * kDegrees;
    const float c = std::cos(turn), sn = std::sin(turn);
    offset = {x * c - y * sn, x * sn + y * c};
    // At its time exactly a shake has no life left and is never advanced again: end it now, or
    // it would never tell its listeners (a source would think it plays for ever).
    if (maxTime > 0.0f && time >= maxTime) EndShakeDone();
}

float ScreenShakePlayer::GetRelativeStrength(const engine::Vector3& target) const {
    if (spatialBlend == 0.0f) return 1.0f;
    if (minDistance <= 0.0f) return 0.0f;
    const float distance = glm::length(target - position);
    // Blends a constant 1 with the distance-based strength. With the default roll-off, blend 0.5,
    // minDistance 2 and distance 4, it is 0.5 + 0.5 × (0.125 × 2) = 0.625.
    return (1.0f - spatialBlend) + spatialBlend * (strengthRollOff.Evaluate(distance) * minDistance);
}

void ScreenShakePlayer::EndShake(float decayTime) {
    if (decayTime <= 0.0f) {
        EndShakeDone();
        return;
    }
    if (maxTime <= 0.0f) {
        // time is still 0 for an endless shake, so the whole decay lies ahead and the strength
        // curve plays from its beginning.
        maxTime = decayTime;
    } else if (time > decayTime) {
        // Keep the share of the time done: the elapsed time becomes the decay time.
        const float scale = decayTime / time;
        // Scaling both values leaves the curve position unchanged, so the strength does not jump:
        // time 3 of 6 with a decay of 1 becomes 1 of 2, leaving 1 s to run. A shake whose elapsed
        // time is within decayTime keeps its times.
        time *= scale;
        maxTime *= scale;
    }
    CheckEndShake();
}

void ScreenShakePlayer::CheckEndShake() {
    if (maxTime > 0.0f && time > maxTime) EndShakeDone();
}

void ScreenShakePlayer::EndShakeDone() {
    // Listeners run while ended is still false, so life() is not yet forced to 0 for them.
    // Clearing afterwards means each is told once, and none is carried over if the player is
    // played again.
    onShakeEnd.Raise();
    onShakeEnd.Clear();
    ended = true;
}

}  // namespace WispModules::ScreenEffects
