#pragma once
// Every shake of the run: plays them on reusable players, advances the live ones once a frame
// after all updates (on scaled time: a paused game holds still) and sums them for the views.

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "modules/screeneffects/ScreenShake.h"
#include "modules/singletons/Singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace WispModules::ScreenEffects {

class ScreenShakeManager final : public Singletons::Singleton<ScreenShakeManager> {
public:
    /// Raised after the live shakes moved this frame.
    engine::Event<> onShakeUpdate;
    /// The stored-settings key of the global intensity: the empty key.
    inline static const std::string intensityPlayerPrefKey;

    ScreenShakePlayer* PlayShake(const ScreenShake& shake, const engine::Vector3& position,
                                 float frequencyMultiplier, float strengthMultiplier, float angle);
    /// The first free player, or a new one.
    ScreenShakePlayer* GetEmptyShakeData();
    /// x, y offset and z tilt felt at `position`, times the global intensity.
    engine::Vector3 GetLocalShakeOffset(const engine::Vector3& position) const;

    float intensity() const { return globalIntensity_; }
    /// Negative values become 0; stored and saved at once.
    void SetIntensity(float value);

    const std::vector<std::unique_ptr<ScreenShakePlayer>>& players() const { return players_; }

    void Setup() override;
    void LateUpdate() override;

private:
    std::vector<std::unique_ptr<ScreenShakePlayer>> players_;
    float globalIntensity_ = 1.0f;
    bool isSetup_ = false;
};

}  // namespace WispModules::ScreenEffects
