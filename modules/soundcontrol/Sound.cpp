#include "modules/soundcontrol/Sound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeReset.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/soundcontrol/SoundManager.h"

#include <cstdint>

MOODSLOPE_ASSET_NAMED(WispModules::SoundControl::Sound, "Sound")

namespace WispModules::SoundControl {

namespace {
constexpr std::uint32_t kSoundRandomStart = 0x9e3779b9u;
std::uint32_t gSoundRandom = kSoundRandomStart;
}  // namespace

}  // namespace WispModules::SoundControl

// Every run draws the same sequence of variations from its start.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("sound variations", [] {
    WispModules::SoundControl::gSoundRandom = WispModules::SoundControl::kSoundRandomStart;
})

namespace WispModules::SoundControl {

float SoundRandomValue() {
    // A small xorshift of our own: fixed start, so a run with the same sounds is the same.
    std::uint32_t& state = gSoundRandom;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 16777216.0f;
}

float SoundVariation::value() const {
    if (!useVariation) return 1.0f;
    return minimum + (maximum - minimum) * SoundRandomValue();
}

engine::AudioClip* Sound::clip() const {
    if (!_randomAudioClip) return _clip;
    if (_clips.empty()) return nullptr;
    auto index = static_cast<std::size_t>(SoundRandomValue() * static_cast<float>(_clips.size()));
    if (index >= _clips.size()) index = _clips.size() - 1;
    return _clips[index];
}

bool Sound::hasClip() const {
    if (!_randomAudioClip) return _clip != nullptr;
    for (const engine::AudioClip* c : _clips)
        if (c) return true;
    return false;
}

bool Sound::WarnNoClipOnce() const {
    if (warnedNoClip_) return false;
    warnedNoClip_ = true;
    engine::Log::Warning("Sound '{}' has no playable clip: it plays nothing", name());
    return true;
}

SoundPlayer* Sound::Play() const {
    return Play(engine::Vector3(0.0f), 1.0f, 1.0f);
}

SoundPlayer* Sound::Play(const engine::Vector3& position) const {
    return Play(position, 1.0f, 1.0f);
}

SoundPlayer* Sound::Play(float volumeModifier, float pitchModifier) const {
    return Play(engine::Vector3(0.0f), volumeModifier, pitchModifier);
}

SoundPlayer* Sound::Play(const engine::Vector3& position, float volumeModifier, float pitchModifier) const {
    return SoundManager::instance()->PlaySound(*this, position, volumeModifier, pitchModifier);
}

void Sound::Reflect(engine::Reflector& r) {
    r.Field("output", _output);
    r.Field("randomAudioClip", _randomAudioClip);
    r.Field("clip", _clip);
    r.Field("clips", _clips);
    r.Field("volume", _volume);
    r.Field("pitch", _pitch);
    r.Field("priority", _priority);
    r.Field("stereoPan", _stereoPan);
    r.Field("spatialBlend", _spatialBlend);
    r.Field("reverbZoneMix", _reverbZoneMix);
    r.Field("dopplerLevel", _dopplerLevel);
    r.Field("rollOffMode", _rollOffMode);
    r.Field("minDistance", _minDistance);
    r.Field("maxDistance", _maxDistance);
    r.Field("volumeRollOff", _volumeRollOff);
    r.Field("volumeVariation", _volumeVariation);
    r.Field("pitchVariation", _pitchVariation);
}

void Sound::OnLoaded() {
    // A clip that could not be read decodes to no samples: the same as no clip for a player.
    // One still decoding is not waited for here (a player finds out when it plays).
    auto playable = [](const engine::AudioClip* c) { return c && (c->decoding() || c->frameCount() > 0); };
    bool any = _randomAudioClip ? false : playable(_clip);
    if (_randomAudioClip)
        for (const engine::AudioClip* c : _clips) any = any || playable(c);
    if (!any) WarnNoClipOnce();
}

}  // namespace WispModules::SoundControl
