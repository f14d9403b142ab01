#pragma once
// The pool of sound players and the per-frame easing of the configured mixer parameters.
// Created on first use (SoundInitializer makes it at start-up) and kept across scene loads.

#include "engine/math/Types.h"
#include "modules/singletons/Singleton.h"
#include "modules/soundcontrol/SoundConfig.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace WispModules::SoundControl {

class Sound;
class SoundPlayer;

class SoundManager final : public Singletons::Singleton<SoundManager, SoundConfig> {
public:
    /// Takes an idle player (or a new one) and plays the sound on it. The player is valid
    /// until its onPlayEnd; it is reused afterwards.
    SoundPlayer* PlaySound(const Sound& sound, const engine::Vector3& position, float volumeModifier,
                           float pitchModifier);
    SoundPlayer* PlaySound(engine::AudioClip* clip, const engine::Vector3& position,
                           engine::AudioMixerGroup* group, float volumeModifier, float pitchModifier);
    /// The first idle player, switched active at `position`; a new one when all are busy.
    /// The pool never shrinks.
    SoundPlayer* GetSoundPlayer(const engine::Vector3& position);

    /// The root of every player ("SoundPlayerGroup"); made with the first player.
    engine::GameObject* playerGroupObj() const { return playerGroupObj_.Get(); }
    /// Every player made, idle or playing.
    const std::vector<engine::Ref<SoundPlayer>>& players() const { return players_; }
    /// Players playing right now.
    std::size_t activePlayerCount() const;

    /// Sounds started this run, in total and by asset name (bare clips count by clip name).
    long long played() const { return played_; }
    const std::map<std::string, long long, std::less<>>& playedByName() const { return playedByName_; }

    /// A persisted parameter changed its stored value (in memory). The settings file is written
    /// once the values have rested for a moment, at least twice a second while they keep
    /// changing (a slider being dragged), and when the manager goes at exit.
    void RequestSettingsSave();
    /// Writes pending stored values now, if there are any.
    void FlushSettings();
    bool settingsSavePending() const { return savePending_; }

    void Setup() override;
    /// Eases every configured parameter by the real frame time, and writes the stored values
    /// that are due.
    void Update() override;
    void OnDestroy() override;

private:
    void Count(const std::string& name);
    void Watch(Sound& sound);

    engine::Ref<engine::GameObject> playerGroupObj_;
    std::vector<engine::Ref<SoundPlayer>> players_;
    long long played_ = 0;
    std::map<std::string, long long, std::less<>> playedByName_;
    bool isSetup_ = false;
    bool savePending_ = false;
    float sinceChange_ = 0.0f;   // real seconds since the last stored change
    float sincePending_ = 0.0f;  // real seconds since the oldest change not yet written
};

}  // namespace WispModules::SoundControl
