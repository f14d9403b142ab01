#pragma once
// The game's sounds, synthesised: thumps, grinding, wind, chimes and ambience beds, written
// as Ogg Vorbis (mono, 22050 Hz) to keep them small.

#include <filesystem>
#include <vector>

namespace content {

constexpr int kSoundRate = 22050;

/// Writes every sound into `folder`. Returns false if any could not be written.
bool WriteSounds(const std::filesystem::path& folder);

/// Encodes mono float samples (-1..1) as Ogg Vorbis.
bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& samples, int rate, float quality);

}  // namespace content
