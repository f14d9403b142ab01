/*
 * Turns WAVE and Ogg Vorbis files into 16-bit samples, either at once or on a worker thread. A
 * background load leaves its future in `pending_` and lists the clip in Decoding(). The result
 * comes in through TakeDecode, Apply and SetSamples, set off by a getter, a new load or the sweep
 * SettleFinishedDecodes. Only DecodeFile runs on the worker; the list, the ids and the clip's own
 * fields belong to the main thread.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

MOODSLOPE_ASSET_NAMED(engine::AudioClip, "AudioClip")

namespace engine {

namespace {

// The top byte is widened to unsigned before its shift, so values from 0x80000000 up do not pass
// through a signed int. The bytes 44 AC 00 00 give 44100.
std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Walks the chunks after the 12-byte header, remembering what "fmt " says until the first "data"
// chunk, which is decoded and ends the walk. Other chunks are stepped over.
bool DecodeWav(const std::vector<std::uint8_t>& data, std::vector<std::int16_t>& out, int& channels,
               int& frequency, std::string& error) {
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    int format = 0, bits = 0;
    channels = 0;
    std::size_t pos = 12;
    while (pos + 8 <= data.size()) {
        const std::uint32_t size = Le32(&data[pos + 4]);
        const std::size_t body = pos + 8;
        if (body + size > data.size()) {
            error = "chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(&data[pos], "fmt ", 4) == 0 && size >= 16) {
            format = Le16(&data[body]);
            channels = Le16(&data[body + 2]);
            frequency = static_cast<int>(Le32(&data[body + 4]));
            bits = Le16(&data[body + 14]);
            if (format == 0xFFFE && size >= 26) format = Le16(&data[body + 24]);  // extensible
        } else if (std::memcmp(&data[pos], "data", 4) == 0) {
            // `channels` was reset to 0 above, so a data chunk with no format chunk before it
            // stops here even though `frequency` still holds the caller's value.
            if (channels <= 0 || frequency <= 0) {
                error = "data before a valid format";
                return false;
            }
            const std::uint8_t* p = &data[body];
            const int bytes = bits / 8;
            if (bytes <= 0 || (format != 1 && format != 3)) {
                error = "unsupported sample format";
                return false;
            }
            // The division drops a partial sample at the end: 7 bytes of 16-bit data give 3
            // samples, and the loop stays inside the chunk.
            const std::size_t count = size / static_cast<std::size_t>(bytes);
            out.resize(count);
            for (std::size_t i = 0; i < count; ++i, p += bytes) {
                float v = 0.0f;
                if (format == 3 && bits == 32) {
                    std::memcpy(&v, p, 4);
                    // Clamping first keeps loud samples from wrapping around in 16 bits: 1.5
                    // becomes 32767, and 0.5 becomes 16384.
                    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
                    continue;
                }
                switch (bits) {
                    case 8:
                        // 8-bit WAVE samples are unsigned around 128, so 0 becomes -32768, 128
                        // becomes 0 and 255 becomes 32512.
                        out[i] = static_cast<std::int16_t>((p[0] - 128) << 8);
                        break;
                    case 16:
                        out[i] = static_cast<std::int16_t>(Le16(p));
                        break;
                    case 24:
                        // Keeps the upper two of the three bytes; p[0], the least significant, is
                        // dropped.
                        out[i] = static_cast<std::int16_t>((p[1] | (p[2] << 8)));
                        break;
                    case 32:
                        out[i] = static_cast<std::int16_t>(Le32(p) >> 16);
                        break;
                    default:
                        error = "unsupported bit depth";
                        return false;
                }
            }
            return true;
        }
        // RIFF chunks are padded to an even length that `size` does not count: after a 5-byte body
        // the next header starts 6 bytes on.
        pos = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

// Opens the file again by its path, since vorbisfile does its own reading. Samples are appended to
// `out` block by block, so a failure halfway leaves the earlier blocks in it.
bool DecodeOgg(const std::string& file, std::vector<std::int16_t>& out, int& channels, int& frequency,
               std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    channels = info->channels;
    frequency = static_cast<int>(info->rate);
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Asks for little-endian, 2-byte, signed samples. The result is a count of bytes, 0 at the
        // end of the stream and negative on an error, so 4096 means 2048 samples.
        const long got = ov_read(&vf, buffer, sizeof(buffer), 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            error = "damaged Ogg Vorbis stream";
            ov_clear(&vf);
            return false;
        }
        const std::size_t samples = static_cast<std::size_t>(got) / 2;
        const std::size_t at = out.size();
        out.resize(at + samples);
        std::memcpy(out.data() + at, buffer, samples * 2);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace

// Ids start at 1 and are not reused. The counter has no lock, so clips must be made and given
// samples on one thread.
std::uint64_t AudioClip::NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

AudioClip* AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int channels,
                             int frequency) {
    AudioClip* clip = Assets::Create<AudioClip>(std::move(name));
    clip->SetSamples(std::move(samples), channels, frequency);
    return clip;
}

void AudioClip::SetSamples(std::vector<std::int16_t> samples, int channels, int frequency) {
    Settle();  // a decode still running would overwrite these samples later
    samples_ = std::move(samples);
    // At least 1 for both, because the frame count divides by the channels and the length by the
    // frequency.
    channels_ = std::max(1, channels);
    frequency_ = std::max(1, frequency);
    id_ = NextId();  // a new id makes players take the new samples
}

float AudioClip::length() const {
    return static_cast<float>(frameCount()) / static_cast<float>(frequency_);
}

namespace {

// Touches nothing but the file and its own result, so it may run on any thread.
AudioClip::Decoded DecodeFile(const std::string& file) {
    AudioClip::Decoded out;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.error = "not found";
        return out;
    }
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    // The content decides, not the extension. Anything without the Ogg signature goes to the WAVE
    // decoder, which reports what it cannot recognise.
    const bool ogg = data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0;
    const bool ok = ogg ? DecodeOgg(file, out.samples, out.channels, out.frequency, out.error)
                        : DecodeWav(data, out.samples, out.channels, out.frequency, out.error);
    // Drops the blocks decoded before the error, so a damaged file does not yield half a sound.
    if (!ok) out.samples.clear();
    return out;
}

/// Clips with a decode running, taken in once a frame (main thread only). Never freed: clips
/// held by static stores are destroyed at exit, after a static list here would be gone.
std::vector<AudioClip*>& Decoding() {
    static auto* clips = new std::vector<AudioClip*>();
    return *clips;
}

void StopWatching(AudioClip* clip) {
    auto& clips = Decoding();
    clips.erase(std::remove(clips.begin(), clips.end(), clip), clips.end());
}

}  // namespace

AudioClip::~AudioClip() {
    // A running decode finishes before its clip goes (the future waits), unwatched.
    StopWatching(this);
}

// On an error the clip keeps the samples and id it had; only a good decode reaches SetSamples.
bool AudioClip::Apply(Decoded decoded, const std::string& file) {
    if (!decoded.error.empty()) {
        // Matches the exact text DecodeFile sets for a file it cannot open; the two must change
        // together.
        if (decoded.error == "not found")
            Log::Error("sound {} not found", file);
        else
            Log::Error("sound {} could not be read: {}", file, decoded.error);
        return false;
    }
    SetSamples(std::move(decoded.samples), decoded.channels, decoded.frequency);
    return true;
}

bool AudioClip::LoadFile(const std::string& file) {
    Settle();
    return Apply(DecodeFile(file), file);
}

void AudioClip::LoadFileInBackground(const std::string& file) {
    // An earlier decode is taken in first, which also takes the clip off the list, so it is never
    // listed twice.
    Settle();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("sound {} not found", file);
        return;
    }
    pendingFile_ = file;
    // The async policy matters: a deferred task would never report ready to SettleFinishedDecodes,
    // which only polls.
    pending_ = std::async(std::launch::async, DecodeFile, file);
    // Listed only once `pending_` is valid, since the sweep calls wait_for on every listed clip.
    Decoding().push_back(this);
}

void AudioClip::TakeDecode() {
    StopWatching(this);
    // get() blocks until the worker is done and leaves the future invalid. That has to happen
    // before Apply, because SetSamples calls Settle, which would otherwise come back here.
    Decoded decoded = pending_.get();
    pending_ = {};
    Apply(std::move(decoded), pendingFile_);
}

void AudioClip::SettleFinishedDecodes() {
    // Iterates over a copy, because TakeDecode erases the clip from the real list.
    const std::vector<AudioClip*> clips = Decoding();
    for (AudioClip* clip : clips)
        if (clip->pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) clip->TakeDecode();
}

void AudioClip::Reflect(Reflector& r) {
    r.Field("file", file_);
}

void AudioClip::OnLoaded() {
    std::string file = file_;
    // With no file authored, a clip named "impact" tries impact.ogg beside its document and
    // otherwise settles on impact.wav, whether or not that exists.
    if (file.empty()) {
        file = name() + ".ogg";
        std::error_code error;
        if (!std::filesystem::exists(Assets::FileOf(path()).parent_path() / file, error))
            file = name() + ".wav";
    }
    // A clip that cannot be read stays silent (no samples); the error is in the log.
    const std::filesystem::path beside = Assets::FileBeside(path(), file);
    if (!beside.empty()) LoadFileInBackground(beside.string());
}

}  // namespace engine
