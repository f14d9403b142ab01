/*
 * Connects the audio components to the AudioSystem, which holds the playing voices; a source
 * itself holds only settings. Starting a sound goes through Audio(), while stopping, pausing and
 * asking go through ExistingAudio() and do nothing, or answer with "not playing" and 0, when there
 * is no system. Enabled listeners are kept in a separate static list, in the order they were
 * enabled.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/RuntimeReset.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <vector>

MOODSLOPE_COMPONENT_NAMED(engine::AudioSource, "AudioSource")
MOODSLOPE_COMPONENT_NAMED(engine::AudioListener, "AudioListener")

namespace engine {

namespace {
AudioSystem& Audio() {
    return Runtime::Current().System<AudioSystem>();
}
// The running runtime's audio once it has one. Every playing check of every source asks for it
// each frame, and the system lives as long as its runtime: it is looked up by type only until
// found, and forgotten when the next runtime starts.
AudioSystem*& FoundAudio() {
    static AudioSystem* found = nullptr;
    return found;
}
// Only a found system is remembered; after a null result the next call looks again, so a system
// added later is still picked up.
AudioSystem* ExistingAudio() {
    if (!Runtime::Exists()) return nullptr;
    AudioSystem*& found = FoundAudio();
    if (!found) found = Runtime::Current().FindSystem<AudioSystem>();
    return found;
}

std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
}  // namespace

// Without this the cached pointer would still name the previous runtime's system after a new one
// starts.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("audio system lookup", [] { FoundAudio() = nullptr; })

void AudioSource::Play() {
    // With no clip this returns before reaching the system, so whatever the source is playing
    // carries on.
    if (!clip) return;
    Audio().Start(*this, clip, true, 1.0f);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = ExistingAudio()) audio->StopAll(*this);
}

void AudioSource::Pause() {
    if (AudioSystem* audio = ExistingAudio()) audio->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = ExistingAudio()) audio->SetPaused(*this, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    // Passing false for `main` leaves the main clip's voice alone, so one-shots overlap it and
    // each other.
    Audio().Start(*this, oneShot, false, volumeScale);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = ExistingAudio();
    return audio && audio->IsPlaying(*this);
}

float AudioSource::time() const {
    const AudioSystem* audio = ExistingAudio();
    return audio ? audio->Time(*this) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioSystem* audio = ExistingAudio()) audio->SetTime(*this, seconds);
}

// Runs on every enable, not just the first. As OnDisable stops the voices, a source switched off
// and on again starts its clip from the beginning.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", clip);
    r.Field("output", outputAudioMixerGroup);
    r.Field("volume", volume);
    r.Field("pitch", pitch);
    r.Field("loop", loop);
    r.Field("playOnAwake", playOnAwake);
    r.Field("mute", mute);
    r.Field("spatialBlend", spatialBlend);
    r.Field("panStereo", panStereo);
    r.Field("priority", priority);
    r.Field("minDistance", minDistance);
    r.Field("maxDistance", maxDistance);
    r.Field("rolloffMode", rolloffMode);
    r.Field("customRolloffCurve", customRolloffCurve);
    r.Field("dopplerLevel", dopplerLevel);
    r.Field("reverbZoneMix", reverbZoneMix);
}

void AudioListener::OnEnable() {
    // Keeps a listener from being listed twice if it is enabled again without a disable in
    // between.
    if (std::find(Listeners().begin(), Listeners().end(), this) == Listeners().end())
        Listeners().push_back(this);
}

void AudioListener::OnDisable() {
    // Erasing keeps the order of the rest, so when the front listener goes, the one enabled next
    // after it takes over.
    Listeners().erase(std::remove(Listeners().begin(), Listeners().end(), this), Listeners().end());
}

AudioListener* AudioListener::current() {
    return Listeners().empty() ? nullptr : Listeners().front();
}

}  // namespace engine
