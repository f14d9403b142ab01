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

// A rush of air: band-limited noise whose brightness and level rise and fall once.
std::vector<float> Whoosh(float seconds, std::uint32_t seed) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    float low = 0.0f, band = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float shape = std::sin(kPi * t / seconds);
        const float cutoff = 300.0f + 2200.0f * shape * shape;
        // A state-variable filter swept by the shape: the air brightens as it passes.
        const float f = 2.0f * std::sin(kPi * cutoff / kRate);
        low += f * band;
        band += f * (Noise(t, seed) - low - 0.7f * band);
        s[i] = band * shape * shape;
    }
    Normalise(s, 0.6f);
    return s;
}

// Rolling on a rail: a low rumble with the faint ticks of the rail's joints, looped.
std::vector<float> Rolling(float seconds, std::uint32_t seed) {
    auto s = NoiseBed(seconds, 220.0f, 0.25f, 2.0f, seed);
    Normalise(s, 1.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Eight ticks a second, a whole number per loop so the seam stays in step.
        const float sinceTick = std::fmod(t, 0.125f);
        s[i] += 0.25f * std::exp(-sinceTick * 90.0f) * std::sin(2.0f * kPi * 180.0f * sinceTick);
    }
    Normalise(s, 0.6f);
    return s;
}

// A soft rising blip; the game raises its pitch with every step of a charge run.
std::vector<float> Blip(float seconds, float from, float to) {
    float phase = 0.0f;
    auto s = Render(seconds, [&](float t) {
        const float f = from + (to - from) * (t / seconds);
        phase += 2.0f * kPi * f / kRate;
        return Envelope(t, 0.005f, seconds * 0.35f) * (std::sin(phase) + 0.25f * std::sin(3.0f * phase));
    });
    Normalise(s, 0.6f);
    return s;
}

// The music bed: four slow chords of soft pads under a plucked line from a fixed pattern,
// two bars each, 16 seconds in all so the loop ends where it began.
std::vector<float> MusicBed() {
    constexpr float kBar = 2.0f;
    constexpr float kSeconds = 8.0f * kBar;
    // A minor, F major, C major, G major: roots and thirds and fifths in Hz.
    const float chords[4][3] = {{220.0f, 261.63f, 329.63f},
                                {174.61f, 220.0f, 261.63f},
                                {261.63f, 329.63f, 392.0f},
                                {196.0f, 246.94f, 293.66f}};
    const float scale[] = {440.0f, 523.25f, 587.33f, 659.25f, 783.99f, 880.0f};
    const int pattern[16] = {0, 2, 3, 2, 4, 3, 2, 1, 0, 2, 4, 5, 4, 3, 2, -1};
    auto s = Render(kSeconds, [&](float t) {
        const int chord = static_cast<int>(t / (2.0f * kBar)) % 4;
        const float inChord = std::fmod(t, 2.0f * kBar);
        // Pads fade in and out within their own chord, so chord changes never click.
        const float pad = std::sin(kPi * inChord / (2.0f * kBar));
        float sum = 0.0f;
        for (float f : chords[chord])
            sum +=
                0.22f * pad * (std::sin(2.0f * kPi * f * t) + 0.5f * std::sin(2.0f * kPi * f * 1.003f * t));
        const float beat = kBar / 2.0f;
        const int note = pattern[static_cast<int>(t / beat) % 16];
        const float inNote = std::fmod(t, beat);
        if (note >= 0) {
            const float f = scale[note];
            sum += 0.35f * Envelope(inNote, 0.004f, 0.25f) *
                   (std::sin(2.0f * kPi * f * inNote) + 0.2f * std::sin(4.0f * kPi * f * inNote));
        }
        const float bass = chords[chord][0] * 0.5f;
        sum += 0.3f * pad * std::sin(2.0f * kPi * bass * t);
        return sum;
    });
    Normalise(s, 0.7f);
    return s;
}

// The interface's hover: a tiny soft tick, so sweeping the pointer across the buttons
// never turns into a rattle.
std::vector<float> InterfaceTick() {
    auto s = Blip(0.045f, 1900.0f, 2100.0f);
    Normalise(s, 0.35f);
    return s;
}

// A screen opening or closing: a short, airy swish with a faint tone under it.
std::vector<float> ScreenSwish() {
    auto air = Whoosh(0.28f, 12u);
    const auto tone = Blip(0.28f, 520.0f, 700.0f);
    for (std::size_t i = 0; i < air.size() && i < tone.size(); ++i) air[i] += 0.35f * tone[i];
    Normalise(air, 0.45f);
    return air;
}

// Adds `event` (a sound of `length` seconds, as a function of its own time) into `s` at
// `start` seconds; events are placed clear of the loop's end so the seam stays quiet.
void AddEvent(std::vector<float>& s, float start, float length, const std::function<float(float)>& event) {
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && first + i < s.size(); ++i)
        s[first + i] += event(static_cast<float>(i) / kRate);
}

// The biomes' ambience loops, eight seconds each: a bed of air and the small sounds that tell
// the places apart by ear.
constexpr float kBiomeLoop = 8.0f;

// Meadow: a light breeze, birds chirping in little phrases and a faint cricket trill.
std::vector<float> MeadowAmbience() {
    auto s = NoiseBed(kBiomeLoop, 700.0f, 0.3f, 0.125f, 21u);
    Normalise(s, 0.12f);
    for (std::uint32_t k = 0; k < 9; ++k) {
        const float start = 0.3f + 6.6f * HashUnit(k, 1u, 22u);
        const int notes = 2 + static_cast<int>(HashUnit(k, 2u, 22u) * 3.0f);
        const float top = 2600.0f + 1800.0f * HashUnit(k, 3u, 22u);
        for (int n = 0; n < notes; ++n) {
            float phase = 0.0f;
            AddEvent(s, start + 0.13f * static_cast<float>(n), 0.09f, [&, top](float t) {
                const float f = top * (1.0f - 0.35f * t / 0.09f);
                phase += 2.0f * kPi * f / kRate;
                return 0.35f * std::sin(kPi * t / 0.09f) * std::sin(phase);
            });
        }
    }
    // Crickets: a 4.4 kHz tone gated thirty times a second, swelling twice a loop.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float gate = std::fmod(t * 30.0f, 1.0f) < 0.5f ? 1.0f : 0.0f;
        const float swell = 0.5f - 0.5f * std::cos(2.0f * kPi * t * 2.0f / kBiomeLoop);
        s[i] += 0.04f * gate * swell * std::sin(2.0f * kPi * 4400.0f * t);
    }
    Normalise(s, 0.55f);
    return s;
}

// Pine forest: a deep wind soughing through the needles in one long swell, and a woodpecker
// drumming twice in the distance.
std::vector<float> PineAmbience() {
    auto s = NoiseBed(kBiomeLoop, 320.0f, 0.65f, 1.0f / kBiomeLoop, 23u);
    Normalise(s, 0.5f);
    for (const float burst : {1.6f, 5.2f})
        for (int knock = 0; knock < 11; ++knock)
            AddEvent(s, burst + static_cast<float>(knock) / 16.0f, 0.04f, [knock](float t) {
                const float fade = 1.0f - 0.06f * static_cast<float>(knock);
                return 0.22f * fade * std::exp(-t * 120.0f) * std::sin(2.0f * kPi * 950.0f * t);
            });
    Normalise(s, 0.6f);
    return s;
}

// Snowfield: a thin, high wind that whistles and sparse ice crystals ringing.
std::vector<float> SnowfieldAmbience() {
    auto s = NoiseBed(kBiomeLoop, 2600.0f, 0.5f, 0.25f, 24u);
    auto low = NoiseBed(kBiomeLoop, 600.0f, 0.0f, 0.25f, 25u);
    // High-passed air: the bright part of the noise only.
    for (std::size_t i = 0; i < s.size() && i < low.size(); ++i) s[i] -= low[i];
    Normalise(s, 0.25f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float whistle = 1150.0f + 60.0f * std::sin(2.0f * kPi * t * 0.5f);
        const float swell = 0.5f - 0.5f * std::cos(2.0f * kPi * t / kBiomeLoop);
        s[i] += 0.05f * swell * std::sin(2.0f * kPi * whistle * t + 3.0f * std::sin(2.0f * kPi * 0.25f * t));
    }
    for (std::uint32_t k = 0; k < 10; ++k) {
        const float f = 3200.0f + 2800.0f * HashUnit(k, 1u, 26u);
        AddEvent(s, 0.2f + 7.0f * HashUnit(k, 2u, 26u), 0.5f,
                 [f](float t) { return 0.12f * std::exp(-t * 9.0f) * std::sin(2.0f * kPi * f * t); });
    }
    Normalise(s, 0.5f);
    return s;
}

// Autumn: dry leaves rustling in gusts and a crow calling far off.
std::vector<float> AutumnAmbience() {
    auto s = NoiseBed(kBiomeLoop, 450.0f, 0.2f, 0.25f, 27u);
    Normalise(s, 0.1f);
    // Rustle: many tiny crackles of bright noise, denser in two gusts a loop.
    for (std::uint32_t k = 0; k < 700; ++k) {
        const float at = 7.8f * HashUnit(k, 1u, 28u);
        const float gust = 0.5f - 0.5f * std::cos(2.0f * kPi * at * 2.0f / kBiomeLoop);
        if (HashUnit(k, 2u, 28u) > 0.25f + 0.75f * gust) continue;
        const float length = 0.004f + 0.012f * HashUnit(k, 3u, 28u);
        AddEvent(s, at, length,
                 [length, k](float t) { return 0.3f * std::sin(kPi * t / length) * Noise(t, 100u + k); });
    }
    // Caws: a nasal, falling tone rich in harmonics, three times in a row.
    for (int caw = 0; caw < 3; ++caw) {
        float phase = 0.0f;
        AddEvent(s, 3.4f + 0.45f * static_cast<float>(caw), 0.3f, [&phase](float t) {
            const float f = 620.0f - 180.0f * t / 0.3f;
            phase += 2.0f * kPi * f / kRate;
            float wave = 0.0f;
            for (int h = 1; h <= 6; ++h)
                wave += std::sin(phase * static_cast<float>(h)) / static_cast<float>(h);
            return 0.12f * std::sin(kPi * t / 0.3f) * wave;
        });
    }
    Normalise(s, 0.55f);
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
        {"best_beaten", Chime({587.33f, 739.99f, 880.0f, 1174.66f, 1479.98f}, 0.08f, 1.2f)},
        {"click", Thump(0.06f, 2400.0f, 1200.0f, 0.3f, 3u)},
        {"grind", grind},
        {"wind", wind},
        {"ambience_calm", calm},
        {"ambience_storm", storm},
        {"whoosh", Whoosh(0.6f, 10u)},
        {"rolling", Rolling(2.0f, 11u)},
        {"boost_charge", Blip(0.12f, 660.0f, 880.0f)},
        {"boost_charged", Chime({523.25f, 783.99f, 1046.5f, 1567.98f}, 0.06f, 0.9f)},
        {"music", MusicBed()},
        {"hover", InterfaceTick()},
        {"screen_change", ScreenSwish()},
        {"biome_meadow", MeadowAmbience()},
        {"biome_pine", PineAmbience()},
        {"biome_snowfield", SnowfieldAmbience()},
        {"biome_autumn", AutumnAmbience()},
    };
    bool ok = true;
    for (const auto& out : outputs)
        ok = WriteOgg(folder / (std::string(out.name) + ".ogg"), out.samples, kSoundRate, 0.1f) && ok;
    return ok;
}

}  // namespace content
