#pragma once
// An endless screen shake kept running by one owner, who turns its strength and speed up and
// down every frame. Ends with its owner. The shake's player belongs to the run's shake
// manager, so it is touched only while that manager lives.

#include "engine/core/Ref.h"
#include "modules/screeneffects/ScreenShake.h"
#include "modules/screeneffects/ScreenShakeManager.h"

class RunningShake {
public:
    RunningShake() = default;
    ~RunningShake() { Stop(); }
    RunningShake(const RunningShake&) = delete;
    RunningShake& operator=(const RunningShake&) = delete;

    /// Starts `shake` (authored endless: a time of 0) at no strength; nothing without a shake.
    void Start(const WispModules::ScreenEffects::ScreenShake* shake) {
        Stop();
        if (!shake) return;
        manager_ = WispModules::ScreenEffects::ScreenShakeManager::instance();
        player_ = shake->Play(0.0f, 0.0f, 0.0f);
    }
    /// The shake's strength and frequency factors for this frame.
    void Set(float strengthMultiplier, float frequencyMultiplier) {
        if (auto* p = player()) {
            p->strengthMultiplier = strengthMultiplier;
            p->frequencyMultiplier = frequencyMultiplier;
        }
    }
    void Stop() {
        if (auto* p = player()) p->EndShake(0.0f);
        player_ = nullptr;
    }
    /// The running player, or nullptr (none started, or the manager went with its scene).
    WispModules::ScreenEffects::ScreenShakePlayer* player() const {
        return manager_ && player_ && !player_->ended ? player_ : nullptr;
    }

private:
    engine::Ref<WispModules::ScreenEffects::ScreenShakeManager> manager_;
    WispModules::ScreenEffects::ScreenShakePlayer* player_ = nullptr;
};
