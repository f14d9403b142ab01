#pragma once
// The sound output: OpenAL Soft on the default device, its loopback device in tests, or
// nothing at all (headless, or no device could be opened): then the game runs silent with
// every source still keeping time, so nothing else behaves differently.

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public RuntimeSystem {
public:
    AudioSystem() = default;
    ~AudioSystem() override;

    /// Opens the default output device (or the named one). When none opens, logs one warning
    /// and runs silent; returns whether sound will be heard.
    bool OpenDevice(const std::string& deviceName = {});
    /// Opens OpenAL Soft's loopback device: nothing is played, RenderLoopback pulls the mix.
    bool OpenLoopback(int frequency = 44100);
    /// Mixes `frames` stereo frames of float samples (left, right) into `out`.
    void RenderLoopback(float* out, int frames);
    bool silent() const { return context_ == nullptr; }
    /// The loudest sample (absolute, 1 is full scale) the loopback has rendered so far; only
    /// the loopback hands the mix back, so a sound card's output is never measured.
    float peak() const { return peak_; }
    bool peakMeasured() const { return loopback_ && rendered_; }

    int order() const override { return 90; }
    /// Advances playback and hands volume, pitch and positions to the device.
    void AfterLateUpdate() override;

    /// Voices playing right now (main clips and one-shots).
    std::size_t voiceCount() const { return voices_.size(); }

    // For AudioSource.
    void Start(AudioSource& source, AudioClip* clip, bool main, float volumeScale);
    void StopAll(AudioSource& source);
    void SetPaused(AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    float Time(const AudioSource& source) const;
    void SetTime(AudioSource& source, float seconds);

private:
    struct Voice {
        Ref<AudioSource> owner;
        AudioClip* clip = nullptr;
        unsigned alSource = 0;
        double position = 0.0;
        float volumeScale = 1.0f;
        bool main = true;
        bool paused = false;
    };
    Voice* MainVoice(const AudioSource& source);
    const Voice* MainVoice(const AudioSource& source) const;
    unsigned BufferFor(const AudioClip& clip);
    void Apply(Voice& voice);
    void Release(Voice& voice);
    bool MakeContext(void* device, const int* attributes);
    void Close();

    void* device_ = nullptr;
    void* context_ = nullptr;
    bool loopback_ = false;
    bool warned_ = false;
    bool rendered_ = false;
    float peak_ = 0.0f;
    std::vector<Voice> voices_;
    std::unordered_map<std::uint64_t, unsigned> buffers_;
};

}  // namespace engine
