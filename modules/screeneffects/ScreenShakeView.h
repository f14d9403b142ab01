#pragma once
// The objects shakes move: the view (usually the camera) and sources that keep a shake on an
// object.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Transform;
}

namespace WispModules::ScreenEffects {

class ScreenShake;
class ScreenShakePlayer;

/// Moves and tilts its object by the shakes felt at `spatialTarget`.
class ScreenShakeViewController final : public engine::Component {
public:
    /// Whose position decides the distance to positional shakes; its own when not set.
    engine::Ref<engine::Transform> spatialTarget;
    /// World units of offset and degrees of tilt per unit of shake strength.
    float offsetPerStrength = 1.0f;
    float tiltPerStrength = 1.0f;
    bool inverted = false;
    /// Turn the offset with the target's own rotation.
    bool useViewDirection = false;
    engine::Vector3 startPos{0.0f};

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnShakeUpdate();
    engine::Subscription shakeUpdate_;
};

/// Keeps a shake on its object (position and, optionally, its z rotation as the angle).
class ScreenShakeSource final : public engine::Component {
public:
    ScreenShake* shake = nullptr;
    float strengthMultiplier = 1.0f;
    float frequencyMultiplier = 1.0f;
    float angle = 0.0f;
    bool addEulerZAsAngle = false;
    bool playOnAwake = false;

    ScreenShakePlayer* player() const { return player_; }
    bool isPlaying() const { return isPlaying_; }

    void Play(float frequencyMultiplierValue, float strengthMultiplierValue, float angleValue);
    void UpdateShake(float frequencyMultiplierValue, float strengthMultiplierValue, float angleValue);
    void Stop(float decayTime);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Refresh();
    ScreenShakePlayer* player_ = nullptr;
    bool isPlaying_ = false;
};

}  // namespace WispModules::ScreenEffects
