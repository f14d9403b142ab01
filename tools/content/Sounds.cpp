#include "tools/content/Sounds.h"

#include "tools/content/Noise.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace content {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRate = static_cast<float>(kSoundRate);

std::vector<float> Render(float seconds, const std::function<float(float)>& wave) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = wave(static_cast<float>(i) / kRate);
    return out;
}

// White noise in -1..1 from a hash of the sample index.
float Noise(float t, std::uint32_t seed) {
    return HashUnit(static_cast<std::uint32_t>(t * kRate), 0u, seed) * 2.0f - 1.0f;
}

// One-pole low pass over a whole buffer.
void LowPass(std::vector<float>& s, float cutoff) {
    const float a = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate);
    float y = 0.0f;
    // Two passes so a loop's start already carries the filter's state from its end.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& x : s) {
            y += a * (x - y);
            if (pass == 1) x = y;
        }
}

// Blends the tail into the head so the sound loops without a click.
void MakeLoop(std::vector<float>& s, float fadeSeconds) {
    const std::size_t fade = std::min(s.size() / 2, static_cast<std::size_t>(fadeSeconds * kRate));
    const std::size_t n = s.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = s[i] * t + s[n + i] * (1.0f - t);
    }
    s.resize(n);
}

void Normalise(std::vector<float>& s, float peak) {
    float top = 0.0f;
    for (float x : s) top = std::max(top, std::abs(x));
    if (top > 0.0f)
        for (auto& x : s) x *= peak / top;
}

float Envelope(float t, float attack, float decay) {
    return std::min(1.0f, t / std::max(attack, 1e-4f)) * std::exp(-t / decay);
}

std::vector<float> Thump(float seconds, float from, float to, float noise, std::uint32_t seed) {
    float phase = 0.0f;
    auto s = Render(seconds, [&](float t) {
        const float f = to + (from - to) * std::exp(-t * 18.0f);
        phase += 2.0f * kPi * f / kRate;
        return Envelope(t, 0.003f, seconds * 0.3f) *
               (std::sin(phase) + noise * Noise(t, seed) * std::exp(-t * 30.0f));
    });
    Normalise(s, 0.9f);
    return s;
}

std::vector<float> Chime(const std::vector<float>& notes, float spacing, float seconds) {
    auto s = Render(seconds, [&](float t) {
        float sum = 0.0f;
        for (std::size_t k = 0; k < notes.size(); ++k) {
            const float start = spacing * static_cast<float>(k);
            if (t < start) continue;
            const float lt = t - start;
            sum += Envelope(lt, 0.004f, 0.18f) *
                   (std::sin(2.0f * kPi * notes[k] * lt) + 0.3f * std::sin(4.0f * kPi * notes[k] * lt));
        }
        return sum;
    });
    Normalise(s, 0.7f);
    return s;
}

std::vector<float> NoiseBed(float seconds, float cutoff, float wobble, float wobbleRate, std::uint32_t seed) {
    auto s = Render(seconds + 0.5f, [&](float t) { return Noise(t, seed); });
    LowPass(s, cutoff);
    LowPass(s, cutoff);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] *= 1.0f - wobble + wobble * (0.5f + 0.5f * std::sin(2.0f * kPi * wobbleRate * t));
    }
    MakeLoop(s, 0.5f);
    return s;
}

}  // namespace

bool WriteSounds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    struct Output {
        const char* name;
        std::vector<float> samples;
    };
    // Loop lengths hold whole periods of their slow swells, so nothing jumps at the seam.
    auto calm = NoiseBed(4.0f, 500.0f, 0.4f, 0.25f, 5u);
    Normalise(calm, 0.35f);
    auto storm = NoiseBed(4.0f, 1800.0f, 0.6f, 0.5f, 6u);
    auto rumble = NoiseBed(4.0f, 90.0f, 0.3f, 0.75f, 7u);
    Normalise(rumble, 1.0f);
    for (std::size_t i = 0; i < storm.size() && i < rumble.size(); ++i) storm[i] += 0.8f * rumble[i];
    Normalise(storm, 0.6f);
    auto grind = NoiseBed(1.0f, 2500.0f, 0.3f, 8.0f, 8u);
    Normalise(grind, 0.6f);
    auto wind = NoiseBed(2.0f, 900.0f, 0.5f, 1.0f, 9u);
    Normalise(wind, 0.6f);
    const Output outputs[] = {
        {"impact", Thump(0.35f, 160.0f, 55.0f, 0.6f, 1u)},
        {"impact_heavy", Thump(0.7f, 120.0f, 38.0f, 0.9f, 2u)},
        {"pickup", Chime({1318.5f, 1975.5f}, 0.07f, 0.45f)},
        {"challenge_complete", Chime({523.25f, 659.25f, 783.99f, 1046.5f}, 0.11f, 1.0f)},
        {"click", Thump(0.06f, 2400.0f, 1200.0f, 0.3f, 3u)},
        {"grind", grind},
        {"wind", wind},
        {"ambience_calm", calm},
        {"ambience_storm", storm},
    };
    bool ok = true;
    for (const auto& out : outputs)
        ok = WriteOgg(folder / (std::string(out.name) + ".ogg"), out.samples, kSoundRate, 0.1f) && ok;
    return ok;
}

}  // namespace content
