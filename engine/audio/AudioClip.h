#pragma once
// A sound: 16-bit samples, interleaved by channel. Authored clips are documents beside their
// file ("sounds/impact" is assets/sounds/impact.json naming impact.wav or impact.ogg).
//
// An authored clip decodes its file on a worker thread: a scene that names a few dozen sounds
// would otherwise spend most of its load decoding them inside one frame. Whatever reads the
// samples (or their count, rate or channels) first waits for the decode, on the main thread, so
// nothing downstream sees a half-decoded clip; finished decodes are also taken in once a frame.

#include "engine/reflect/DataAsset.h"

#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public DataAsset {
public:
    AudioClip() = default;
    /// A run-time clip (owned by the asset store).
    static AudioClip* Create(std::string name, std::vector<std::int16_t> samples, int channels,
                             int frequency);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip() override;

    const std::vector<std::int16_t>& samples() const {
        Settle();
        return samples_;
    }
    int channels() const {
        Settle();
        return channels_;
    }
    int frequency() const {
        Settle();
        return frequency_;
    }
    /// Sample frames (one sample per channel each).
    std::size_t frameCount() const {
        Settle();
        return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0;
    }
    /// Seconds at normal pitch.
    float length() const;
    std::uint64_t id() const {
        Settle();
        return id_;
    }
    /// Whether its file is still being decoded (nothing waits to ask).
    bool decoding() const { return pending_.valid(); }
    /// Takes in every background decode that has finished, without waiting for the others
    /// (the audio system calls it once a frame, so a damaged file is logged soon after load).
    static void SettleFinishedDecodes();

    void SetSamples(std::vector<std::int16_t> samples, int channels, int frequency);

    /// Decodes RIFF WAVE (8, 16, 24, 32-bit PCM or 32-bit float) or Ogg Vorbis by content,
    /// now. False (logged) when the file is missing or not one of those.
    bool LoadFile(const std::string& file);
    /// The same on a worker thread; a missing file is logged at once, a damaged one when the
    /// decode is taken in.
    void LoadFileInBackground(const std::string& file);

    void Reflect(Reflector& r) override;
    void OnLoaded() override;

    /// What a decode of a file gives.
    struct Decoded {
        std::vector<std::int16_t> samples;
        int channels = 1;
        int frequency = 44100;
        std::string error;  // empty when it decoded
    };

private:
    void Settle() const {
        if (pending_.valid()) const_cast<AudioClip*>(this)->TakeDecode();
    }
    /// Waits for the background decode and takes its samples in (or logs why there are none).
    void TakeDecode();
    bool Apply(Decoded decoded, const std::string& file);

    std::string file_;
    std::future<Decoded> pending_;
    std::string pendingFile_;
    std::vector<std::int16_t> samples_;
    int channels_ = 1;
    int frequency_ = 44100;
    std::uint64_t id_ = NextId();
    static std::uint64_t NextId();
};

}  // namespace engine
