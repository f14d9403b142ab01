#include "engine/math/Random.h"

#include <chrono>
#include <optional>

namespace engine {

namespace {

// xoshiro256**: small, fast, and good enough for gameplay; seeded through splitmix64 so that
// neighbouring seeds give unrelated sequences.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::State Seeded(std::uint64_t seed) {
    Random::State s;
    for (auto& word : s) word = SplitMix64(seed);
    return s;
}

Random::State& Generator() {
    static Random::State state =
        Seeded(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return state;
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

static std::optional<std::uint32_t>& LastSeed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}

void Random::InitState(std::uint32_t seed) {
    LastSeed() = seed;
    Generator() = Seeded(seed);
}

void Random::Restart() {
    if (LastSeed()) Generator() = Seeded(*LastSeed());
}

Random::State Random::state() {
    return Generator();
}

void Random::SetState(const State& state) {
    // All zero is the one state the generator never leaves.
    Generator() = (state == State{}) ? Seeded(0) : state;
}

std::uint64_t Random::NextBits() {
    State& s = Generator();
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1
    // reachable, so authored ranges include their ends.
    constexpr std::uint64_t kMax = (1u << 24) - 1;
    return static_cast<float>(NextBits() >> 40) / static_cast<float>(kMax);
}

float Random::Range(float min, float max) {
    const float t = value();
    // Written so that t == 1 gives max exactly, not min + (max - min) rounded.
    return t >= 1.0f ? max : min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely for any span.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do bits = NextBits();
    while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(bits % span));
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace engine
