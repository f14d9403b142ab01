/*
 * Mixes the ambience anew each frame in a fixed order: every player's volume goes to zero, the
 * weather entries write theirs, the active biomes add to what room is left, and only then does
 * Apply send the results to the audio sources. GetAmbience makes players on demand and keeps them
 * in a map by clip, so weather and biomes that name the same clip share one player. The statistics
 * provider reads that same map.
 */
#include "game/sound/AmbienceController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/MathReflect.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/biomes/Biome.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/RuntimeBiome.h"
#include "game/sound/AmbiencePlayer.h"
#include "game/weather/WeatherController.h"

#include <algorithm>

MOODSLOPE_COMPONENT(AmbienceController)

namespace {
constexpr const char* kStatsKey = "ambience";
}

void AmbienceController::WeatherAmbience::Reflect(engine::Reflector& r) {
    r.Field("volumeByWeatherIntensity", volumeByWeatherIntensity);
    r.Field("pitchByWeatherIntensity", pitchByWeatherIntensity);
    r.Field("clip", clip);
}

void AmbienceController::Reflect(engine::Reflector& r) {
    r.Field("ambienceGroup", ambienceGroup);
    r.Field("weatherAmbiences", weatherAmbiences);
}

void AmbienceController::Setup() {
    // `ambience` in --stats-json: each bed's volume in force, by clip name.
    engine::Ref<AmbienceController> self(this);
    // The provider holds a Ref rather than a bare pointer and tests it on each call, so it reports
    // an empty object once the controller is gone.
    engine::RunStats::SetProvider(kStatsKey, [self] {
        nlohmann::ordered_json volumes = nlohmann::ordered_json::object();
        if (self)
            for (const auto& [clip, player] : self->activeAmbiences_) volumes[clip->name()] = player->volume;
        return volumes;
    });
}

void AmbienceController::OnDestroy() {
    engine::RunStats::RemoveProvider(kStatsKey);
    SceneSingleton::OnDestroy();
}

AmbiencePlayer* AmbienceController::GetAmbience(engine::AudioClip* clip) {
    if (!clip || clip->frameCount() == 0) return nullptr;
    if (auto it = activeAmbiences_.find(clip); it != activeAmbiences_.end()) return it->second;
    engine::GameObject* holder = engine::GameObject::Create(clip->name(), &transform());
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->playOnAwake = true;
    source->loop = true;
    // Silent until the first Apply, so a new bed does not burst in at full volume.
    source->volume = 0.0f;
    source->clip = clip;
    source->outputAudioMixerGroup = ambienceGroup;
    if (!source->isPlaying()) source->Play();
    AmbiencePlayer* player = holder->AddComponent<AmbiencePlayer>();
    activeAmbiences_.emplace(clip, player);
    return player;
}

void AmbienceController::Update() {
    // Clips nobody asks for this frame fall silent, and the biomes' += below starts from a clean
    // value.
    for (auto& [clip, player] : activeAmbiences_) player->volume = 0.0f;

    const float t = WeatherController::CurrentIntensity();
    float sum = 0.0f;
    for (const WeatherAmbience& weather : weatherAmbiences) {
        const float v = weather.volumeByWeatherIntensity.Evaluate(t);
        if (AmbiencePlayer* player = GetAmbience(weather.clip)) {
            player->volume = v;
            player->pitch = weather.pitchByWeatherIntensity.Evaluate(t);
        }
        // Counted even when the entry has no player: its share of the volume stays reserved.
        sum += v;
    }

    // The biomes' own beds fill what the weather leaves of full volume.
    const float room = std::max(0.0f, 1.0f - sum);
    if (BiomeController::Exists(*this))
        for (const auto& biome : BiomeController::GetInstance(*this)->activeBiomes) {
            if (!biome->biome || !biome->biome->ambience) continue;
            // Added, not assigned, since several biomes or a weather entry may share the clip.
            // With weather volumes 0.5 and 0.2 the room is 0.3; a biome blended at 0.5 with volume
            // 0.8 adds 0.12.
            if (AmbiencePlayer* player = GetAmbience(biome->biome->ambience))
                player->volume += room * biome->atmosphereBlend * biome->biome->ambienceVolume;
        }

    for (auto& [clip, player] : activeAmbiences_) player->Apply();
}
