#pragma once
// A sound: 16-bit samples, interleaved by channel. Authored clips are documents beside their
// file ("sounds/impact" is assets/sounds/impact.json naming impact.wav or impact.ogg).

#include "engine/reflect/DataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public DataAsset {
public:
    AudioClip() = default;
    /// A run-time clip (owned by the asset store).
    static AudioClip* Create(std::string name, std::vector<std::int16_t> samples, int channels,
                             int frequency);

    const std::vector<std::int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Sample frames (one sample per channel each).
    std::size_t frameCount() const {
        return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0;
    }
    /// Seconds at normal pitch.
    float length() const;
    std::uint64_t id() const { return id_; }

    void SetSamples(std::vector<std::int16_t> samples, int channels, int frequency);

    /// Decodes RIFF WAVE (8, 16, 24, 32-bit PCM or 32-bit float) or Ogg Vorbis by content.
    /// False (logged) when the file is missing or not one of those.
    bool LoadFile(const std::string& file);

    void Reflect(Reflector& r) override;
    void OnLoaded() override;

private:
    std::string file_;
    std::vector<std::int16_t> samples_;
    int channels_ = 1;
    int frequency_ = 44100;
    std::uint64_t id_ = NextId();
    static std::uint64_t NextId();
};

}  // namespace engine
