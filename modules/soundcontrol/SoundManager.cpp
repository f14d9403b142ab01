/*
 * Plays sounds on a pool of reusable players and keeps the configured mixer parameters moving. A
 * play request takes an inactive player or builds one, starts it and counts it by name; the player
 * is free again as soon as its object goes inactive, with no call back to the manager. Each frame
 * Update eases the parameters and ages a pending settings save, which RequestSettingsSave opens
 * and FlushSettings closes. Setup registers a statistics provider that OnDestroy has to remove.
 */
#include "modules/soundcontrol/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/soundcontrol/Sound.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "modules/soundcontrol/SoundPlayer.h"
#include "modules/utilitycollection/WispUtility.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::SoundControl::SoundManager, "SoundManager")
MOODSLOPE_ASSET_NAMED(WispModules::SoundControl::SoundConfig, "SoundConfig")

namespace WispModules::SoundControl {

namespace {
constexpr const char* kStatsKey = "audio";
/// Stored values are written once they rested this long (real seconds)...
constexpr float kSaveWhenRestedFor = 0.3f;
/// ...or, while they keep changing, this long after the first change not yet written.
constexpr float kSaveAtLeastEvery = 0.5f;
}  // namespace

void SoundConfig::Reflect(engine::Reflector& r) {
    r.Field("audioMixers", _audioMixers);
    r.Field("playerPreferencesKey", playerPreferencesKey);
    r.Field("parameters", parameters);
}

// The flag is set before any work, so a call that comes back in during setup returns at once.
void SoundManager::Setup() {
    if (isSetup_) return;
    isSetup_ = true;
    Singleton::Setup();
    for (SoundMixerParameter* parameter : config()->parameters)
        if (parameter) parameter->ConfirmSetup();
    engine::RunStats::SetProvider(kStatsKey, [this] {
        nlohmann::ordered_json audio;
        audio["played"] = played_;
        nlohmann::ordered_json byName = nlohmann::ordered_json::object();
        for (const auto& [name, count] : playedByName_) byName[name] = count;
        audio["byName"] = byName;
        const std::size_t active = activePlayerCount();
        // Pooled is found by subtraction: 5 entries with 2 active give 3.
        audio["players"] = {{"active", active}, {"pooled", players_.size() - active}};
        const engine::AudioSystem* system = engine::Runtime::Current().FindSystem<engine::AudioSystem>();
        if (system && system->peakMeasured())
            audio["peak"] = system->peak();
        else
            audio["peak"] = nullptr;
        return audio;
    });
}

// Changes still waiting out their rest time are written first. The statistics provider holds a
// plain pointer to this manager, so it must not outlive it.
void SoundManager::OnDestroy() {
    FlushSettings();
    engine::RunStats::RemoveProvider(kStatsKey);
}

// Every change restarts the rest timer, but only the first of a batch restarts the pending timer.
// A single change is therefore written about 0.3 s later, while a slider moved every frame keeps
// the rest timer near 0 and is written when the pending timer reaches 0.5 s.
void SoundManager::RequestSettingsSave() {
    if (!savePending_) sincePending_ = 0.0f;
    savePending_ = true;
    sinceChange_ = 0.0f;
}

void SoundManager::FlushSettings() {
    if (!savePending_) return;
    // Dropped before the write, so a failing write is not tried again on every frame.
    savePending_ = false;
    // A failed write is logged by the store; the values stay in memory for the next one.
    engine::Settings::Default().Save();
}

// A player whose playback has ended still counts until its own Update switches its object off.
std::size_t SoundManager::activePlayerCount() const {
    std::size_t active = 0;
    for (const auto& p : players_)
        if (p && p->gameObject().activeSelf()) ++active;
    return active;
}

// Being active is what marks a player as taken, so two calls in a row give two different players.
// The caller has to start it: a player left without playback stops itself at its next Update and
// is idle again.
SoundPlayer* SoundManager::GetSoundPlayer(const engine::Vector3& position) {
    for (const auto& known : players_) {
        SoundPlayer* player = known.Get();
        if (!player || player->gameObject().activeSelf()) continue;
        player->gameObject().SetActive(true);
        player->transform().SetPosition(position);
        return player;
    }
    // The players hang under this group, so keeping it across scene loads keeps the whole pool.
    if (!playerGroupObj_) {
        engine::GameObject* group = engine::GameObject::Create("SoundPlayerGroup");
        group->DontDestroyOnLoad();
        playerGroupObj_ = group;
    }
    engine::GameObject* holder = engine::GameObject::Create("SoundPlayer", &playerGroupObj_->transform());
    holder->transform().SetPosition(position);
    SoundPlayer* player = holder->AddComponent<SoundPlayer>();
    players_.push_back(player);
    return player;
}

void SoundManager::Count(const std::string& name) {
    ++played_;
    auto it = playedByName_.find(name);
    if (it != playedByName_.end())
        ++it->second;
    else
        playedByName_.emplace(name, 1);
}

void SoundManager::Watch(Sound& sound) {
    // One subscription per asset for the whole run: a player that subscribed on every play
    // would allocate on every play.
    // Assets outlive a runtime (and its manager): the handle reads empty once this one is gone.
    if (sound.watcher_.Get() == this) return;
    sound.watcher_ = this;
    // The raw pointer is enough because the subscription lives in the sound's own event. Stopped
    // players hold no sound, so an edit reaches only those still playing this one.
    const Sound* watched = &sound;
    sound.onSoundChange.Subscribe([manager = engine::Ref<SoundManager>(this), watched] {
        if (SoundManager* m = manager.Get())
            for (const auto& player : m->players_)
                if (player && player->sound() == watched) player->SetAudioSource();
    });
}

SoundPlayer* SoundManager::PlaySound(const Sound& sound, const engine::Vector3& position,
                                     float volumeModifier, float pitchModifier) {
    // The cast lets Watch set the watcher handle and subscribe to the event; the authored fields
    // stay untouched.
    Watch(const_cast<Sound&>(sound));
    SoundPlayer* player = GetSoundPlayer(position);
    player->Play(sound, volumeModifier, pitchModifier);
    Count(sound.name());
    return player;
}

// A bare clip has no asset whose edits could be followed, so there is nothing to watch. A null
// clip still takes a player and is counted.
SoundPlayer* SoundManager::PlaySound(engine::AudioClip* clip, const engine::Vector3& position,
                                     engine::AudioMixerGroup* group, float volumeModifier,
                                     float pitchModifier) {
    SoundPlayer* player = GetSoundPlayer(position);
    player->Play(clip, group, volumeModifier, pitchModifier);
    Count(clip ? clip->name() : std::string());
    return player;
}

void SoundManager::Update() {
    const float dt = UtilityCollection::WispUtility::interfaceDeltaTime();
    // Easing changes the applied values, not the stored ones, so it asks for no save by itself.
    for (SoundMixerParameter* parameter : config()->parameters)
        if (parameter) parameter->UpdateParameter(dt);
    if (!savePending_) return;
    sinceChange_ += dt;
    sincePending_ += dt;
    if (sinceChange_ >= kSaveWhenRestedFor || sincePending_ >= kSaveAtLeastEvery) FlushSettings();
}

}  // namespace WispModules::SoundControl
