/*
 * Keeps one voice per playing sound and mirrors it to OpenAL when a device is open. Start adds a
 * voice, and AfterLateUpdate moves each voice's own clock on, ends or wraps it, and calls Apply to
 * push the source's current settings. That clock, not OpenAL, decides when a sound is over, so
 * without a context the same voices run with `alSource` at 0. Sample buffers are shared between
 * voices and cached by clip id until Close.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

// Has to stand before alext.h, which declares the extension functions called directly below, such
// as alcLoopbackOpenDeviceSOFT, only when this is set.
#define AL_ALEXT_PROTOTYPES 1
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft and the ALSA library write their own diagnostics to the terminal when there is
// no sound card; the one warning below says it all, so theirs are kept quiet.
void QuietBackendDiagnostics() {
    // The last argument 0 leaves a level already set in the environment as it is.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        using SetHandler = int (*)(ErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaError);
        // Stays loaded: OpenAL uses the same library and keeps the quiet handler.
    }
}

// The authored curve's factor at the source's distance from the listener, held at maxDistance.
float CustomRolloffGain(const AudioSource& source) {
    // With no listener enabled, distance is measured from the world origin.
    Vector3 listener(0.0f);
    if (AudioListener* current = AudioListener::current()) listener = current->transform().position();
    const float distance = glm::length(source.transform().position() - listener);
    // With maxDistance 50, a source 80 away reads the curve at 50. A negative maxDistance counts
    // as 0.
    const float held = std::min(distance, std::max(0.0f, source.maxDistance));
    const float factor = source.customRolloffCurve.Evaluate(held);
    // A NaN or infinite factor becomes silence and does not reach OpenAL as a gain.
    return std::isfinite(factor) ? std::max(0.0f, factor) : 0.0f;
}

ALCdevice* AsDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* AsContext(void* p) {
    return static_cast<ALCcontext*>(p);
}
}  // namespace

AudioSystem::~AudioSystem() {
    Close();
}

// The order matters: OpenAL refuses to delete a buffer that a source still uses, so voices go
// first, and the buffers need the context that is destroyed after them. The device can be closed
// only once its context is gone.
void AudioSystem::Close() {
    for (auto& voice : voices_) Release(voice);
    voices_.clear();
    if (context_) {
        for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        buffers_.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(AsContext(context_));
        context_ = nullptr;
    }
    if (device_) {
        alcCloseDevice(AsDevice(device_));
        device_ = nullptr;
    }
}

// Takes over `device` only on success. On false the caller still owns it and must close it, and
// `context_` and `device_` are unchanged.
bool AudioSystem::MakeContext(void* device, const int* attributes) {
    ALCcontext* context = alcCreateContext(AsDevice(device), attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        return false;
    }
    context_ = context;
    device_ = device;
    // Allows a distance model for each source, which Apply sets; without it OpenAL uses one model
    // for the whole context.
    if (alIsExtensionPresent("AL_EXT_source_distance_model")) alEnable(AL_SOURCE_DISTANCE_MODEL);
    return true;
}

bool AudioSystem::OpenDevice(const std::string& deviceName) {
    // An open context is kept whatever `deviceName` says; switching devices takes a Close first.
    if (context_) return true;
    QuietBackendDiagnostics();
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device && MakeContext(device, nullptr)) {
        Log::Info("audio on {}", alcGetString(device, ALC_ALL_DEVICES_SPECIFIER)
                                     ? alcGetString(device, ALC_ALL_DEVICES_SPECIFIER)
                                     : "the default device");
        return true;
    }
    if (device) alcCloseDevice(device);
    // Warns once per system, however often opening is tried again.
    if (!warned_) {
        warned_ = true;
        Log::Warning("no audio device could be opened: the game runs silent");
    }
    return false;
}

// Replaces any open device with one that plays nothing and hands its mix to RenderLoopback. Close
// drops the voices too, so sounds must be started after this call.
bool AudioSystem::OpenLoopback(int frequency) {
    Close();
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        Log::Error("the audio loopback device is not available");
        return false;
    }
    // Pairs of name and value, ended by a 0. HRTF and the output limiter are off, so neither
    // alters the rendered mix.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!alcIsRenderFormatSupportedSOFT(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) ||
        !MakeContext(device, attributes)) {
        alcCloseDevice(device);
        Log::Error("the audio loopback device refused stereo float at {} Hz", frequency);
        return false;
    }
    loopback_ = true;
    return true;
}

// `out` must hold two floats per frame: 480 frames fill 960 values. Without a loopback device they
// are all set to 0.
void AudioSystem::RenderLoopback(float* out, int frames) {
    if (!loopback_ || !device_) {
        std::fill(out, out + 2 * frames, 0.0f);
        return;
    }
    alcRenderSamplesSOFT(AsDevice(device_), out, frames);
    rendered_ = true;
    // `peak_` holds the largest magnitude over all renders so far, not just this one.
    for (int i = 0; i < 2 * frames; ++i) peak_ = std::max(peak_, std::abs(out[i]));
}

unsigned AudioSystem::BufferFor(const AudioClip& clip) {
    // SetSamples gives a clip a new id, so changed samples miss the cache and get a buffer of
    // their own. Asking for the id also waits for a decode still running.
    auto it = buffers_.find(clip.id());
    if (it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels() >= 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // Only mono and stereo are played; more channels keep the first two.
    std::vector<std::int16_t> samples;
    const std::vector<std::int16_t>* data = &clip.samples();
    if (clip.channels() > 2) {
        samples.reserve(clip.frameCount() * 2);
        for (std::size_t f = 0; f < clip.frameCount(); ++f) {
            // Frames are interleaved, so with 6 channels frame 2 starts at index 12, and samples
            // 12 and 13 are kept.
            samples.push_back(clip.samples()[f * clip.channels()]);
            samples.push_back(clip.samples()[f * clip.channels() + 1]);
        }
        data = &samples;
    }
    // The size is in bytes. OpenAL copies the data, so the local two-channel vector may go away
    // afterwards.
    alBufferData(buffer, format, data->data(), static_cast<ALsizei>(data->size() * sizeof(std::int16_t)),
                 clip.frequency());
    buffers_.emplace(clip.id(), buffer);
    return buffer;
}

// The pointer leads into `voices_`, so adding or erasing a voice makes it invalid.
AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) {
    for (auto& voice : voices_)
        if (voice.main && voice.owner.Get() == &source) return &voice;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) const {
    for (auto& voice : voices_)
        if (voice.main && voice.owner.Get() == &source) return &voice;
    return nullptr;
}

// Frees only the OpenAL source and leaves the voice in the list for the caller to erase. Setting
// the handle to 0 makes a second call do nothing.
void AudioSystem::Release(Voice& voice) {
    if (voice.alSource && context_) {
        alSourceStop(voice.alSource);
        alDeleteSources(1, &voice.alSource);
    }
    voice.alSource = 0;
}

void AudioSystem::Start(AudioSource& source, AudioClip* clip, bool main, float volumeScale) {
    // frameCount waits for a running decode. A clip without samples adds no voice and leaves a
    // playing main voice untouched.
    if (!clip || clip->frameCount() == 0) return;
    if (main) {
        // A source has at most one main voice, so playing again replaces it; one-shots simply add
        // up.
        if (Voice* existing = MainVoice(source)) {
            Release(*existing);
            voices_.erase(voices_.begin() + (existing - voices_.data()));
        }
    }
    Voice voice;
    voice.owner = &source;
    voice.clip = clip;
    voice.main = main;
    voice.volumeScale = volumeScale;
    if (context_) {
        alGenSources(1, &voice.alSource);
        alSourcei(voice.alSource, AL_BUFFER, static_cast<ALint>(BufferFor(*clip)));
    }
    voices_.push_back(voice);
    // Settings go in before alSourcePlay, so the first samples are already heard at the right
    // gain, pitch and position.
    Apply(voices_.back());
    if (voices_.back().alSource) alSourcePlay(voices_.back().alSource);
}

void AudioSystem::StopAll(AudioSource& source) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Also sweeps out voices whose owner no longer exists.
        if (it->owner.Get() == &source || !it->owner) {
            Release(*it);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::SetPaused(AudioSource& source, bool paused) {
    // Only the main voice is paused; one-shots play on.
    if (Voice* voice = MainVoice(source)) {
        voice->paused = paused;
        if (voice->alSource) paused ? alSourcePause(voice->alSource) : alSourcePlay(voice->alSource);
    }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    const Voice* voice = MainVoice(source);
    // Ended voices are erased from the list, so one that is present and not paused counts as
    // playing, even at pitch 0.
    return voice && !voice->paused;
}

float AudioSystem::Time(const AudioSource& source) const {
    const Voice* voice = MainVoice(source);
    return voice ? static_cast<float>(voice->position) : 0.0f;
}

void AudioSystem::SetTime(AudioSource& source, float seconds) {
    if (Voice* voice = MainVoice(source)) {
        // Setting the time to the full length makes the next AfterLateUpdate end the voice, or
        // wrap it to 0 if it loops.
        voice->position =
            std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(voice->clip->length()));
        if (voice->alSource) alSourcef(voice->alSource, AL_SEC_OFFSET, static_cast<float>(voice->position));
    }
}

void AudioSystem::Apply(Voice& voice) {
    AudioSource* source = voice.owner.Get();
    if (!source || !voice.alSource) return;
    const AudioMixerGroup* group = source->outputAudioMixerGroup;
    const bool custom = source->spatialBlend > 0.0f && source->rolloffMode == AudioRolloffMode::custom;
    // The factors multiply: volume 0.5, a one-shot scale of 0.5 and a group at -6.02 dB give about
    // 0.125.
    const float gain = source->mute ? 0.0f
                                    : std::max(0.0f, source->volume) * voice.volumeScale *
                                          (group ? group->effectiveGain() : 1.0f) *
                                          (custom ? CustomRolloffGain(*source) : 1.0f);
    const float pitch = source->pitch * (group ? group->effectivePitch() : 1.0f);
    alSourcef(voice.alSource, AL_GAIN, gain);
    // OpenAL cannot stand still or play backwards; a stopped pitch is paused below.
    alSourcef(voice.alSource, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
    // One-shots never loop, even when their source does.
    alSourcei(voice.alSource, AL_LOOPING, voice.main && source->loop ? AL_TRUE : AL_FALSE);
    if (source->spatialBlend <= 0.0f) {
        const float pan = std::clamp(source->panStereo, -1.0f, 1.0f);
        alSourcei(voice.alSource, AL_SOURCE_RELATIVE, AL_TRUE);
        // Places a flat sound on a unit circle around the listener: pan 0 is straight ahead, 1
        // fully right, and 0.6 gives x 0.6 and z -0.8. The distance stays 1, so panning does not
        // bring the sound nearer.
        alSource3f(voice.alSource, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
        alSourcef(voice.alSource, AL_ROLLOFF_FACTOR, 0.0f);
    } else {
        const Vector3 p = source->transform().position();
        alSourcei(voice.alSource, AL_SOURCE_RELATIVE, AL_FALSE);
        // z is flipped here and for the listener in AfterLateUpdate; flipping only one of them
        // would give wrong distances and directions.
        alSource3f(voice.alSource, AL_POSITION, p.x, p.y, -p.z);
        // The inverse model at roll-off 1 gives reference / distance, so minDistance 1 heard from
        // 4 units away is 0.25. The floor keeps the reference above 0.
        alSourcef(voice.alSource, AL_REFERENCE_DISTANCE, std::max(0.001f, source->minDistance));
        alSourcef(voice.alSource, AL_MAX_DISTANCE, std::max(source->minDistance, source->maxDistance));
        // A custom curve is applied in the gain above; the device only places the sound.
        alSourcef(voice.alSource, AL_ROLLOFF_FACTOR, custom ? 0.0f : 1.0f);
        alSourcei(voice.alSource, AL_DISTANCE_MODEL,
                  source->rolloffMode == AudioRolloffMode::linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                                  : AL_INVERSE_DISTANCE_CLAMPED);
    }
}

void AudioSystem::AfterLateUpdate() {
    // Comes first, so finished decodes are in before any voice asks for its clip's length.
    AudioClip::SettleFinishedDecodes();
    // Unscaled time keeps sounds running at their own speed when game time is slowed or stopped.
    const double dt = Time::unscaledDeltaTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = *it;
        AudioSource* source = voice.owner.Get();
        if (!source) {
            Release(voice);
            it = voices_.erase(it);
            continue;
        }
        const AudioMixerGroup* group = source->outputAudioMixerGroup;
        const float pitch = source->pitch * (group ? group->effectivePitch() : 1.0f);
        // A pitch of 0 or less freezes the clock, so such a voice stays in the list until the
        // pitch rises or it is stopped.
        const bool running = !voice.paused && pitch > 0.0f;
        if (running) voice.position += dt * pitch;
        const double length = voice.clip->length();
        if (voice.position >= length) {
            // Wrapping keeps the overshoot: 2.1 seconds into a 2-second clip becomes 0.1. The
            // length check keeps fmod from dividing by 0.
            if (voice.main && source->loop && length > 0.0) {
                voice.position = std::fmod(voice.position, length);
            } else {
                Release(voice);
                it = voices_.erase(it);
                continue;
            }
        }
        if (voice.alSource) {
            Apply(voice);
            ALint state = 0;
            alGetSourcei(voice.alSource, AL_SOURCE_STATE, &state);
            // Only a paused source is resumed. One that OpenAL has already stopped, slightly ahead
            // of the voice's clock, is not started over.
            if (running && state == AL_PAUSED) alSourcePlay(voice.alSource);
            if (!running && state == AL_PLAYING) alSourcePause(voice.alSource);
        }
        ++it;
    }
    if (context_) {
        // Without an enabled listener the game is heard from the origin, the same point
        // CustomRolloffGain falls back to.
        Vector3 p(0.0f);
        if (AudioListener* listener = AudioListener::current()) p = listener->transform().position();
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
    }
}

}  // namespace engine
