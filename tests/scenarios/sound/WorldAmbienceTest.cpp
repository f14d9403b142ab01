// The world as it is heard: the real game scene ridden by the scripted player with only the
// ambience group audible, mixed through OpenAL Soft's loopback device frame by frame. Each
// second spent wholly inside one biome is measured (level and how its energy splits between
// low, middle and high frequencies), so a change of biome or of weather shows as a change of
// what the player hears, not only of a volume figure.

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "game/biomes/Biome.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/RuntimeBiome.h"
#include "game/weather/WeatherController.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <string>
#include <vector>

using moodslope::scenarios::HeadlessRide;

namespace {

constexpr int kRate = 44100;
constexpr int kSamplesPerFrame = kRate / 60;

/// Third-octave bands from 100 Hz to 10 kHz.
constexpr int kBands = 21;
constexpr int kWindow = 4096;

/// What one second sounds like: its level and the shape of its spectrum, each band's share of
/// the second's energy in dB.
struct Heard {
    double rms = 0.0;
    std::array<double, kBands> shape{};
};

/// In-place radix-2 FFT of a power-of-two length.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

/// Collects a second of mono samples and measures it.
class SecondMeter {
public:
    void Add(float x) { samples_.push_back(x); }
    /// The second so far, and a fresh start for the next.
    Heard Take() {
        Heard h;
        std::array<double, kBands> energy{};
        double total = 0.0, squares = 0.0;
        for (float x : samples_) squares += static_cast<double>(x) * x;
        if (!samples_.empty()) h.rms = std::sqrt(squares / static_cast<double>(samples_.size()));
        std::vector<std::complex<double>> window(kWindow);
        for (std::size_t at = 0; at + kWindow <= samples_.size(); at += kWindow / 2) {
            for (int i = 0; i < kWindow; ++i) {
                const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kWindow - 1));
                window[i] = samples_[at + i] * hann;
            }
            Fft(window);
            for (int k = 1; k < kWindow / 2; ++k) {
                const double f = static_cast<double>(k) * kRate / kWindow;
                const int band = static_cast<int>(std::floor(3.0 * std::log2(f / 100.0)));
                if (band < 0 || band >= kBands) continue;
                const double e = std::norm(window[k]);
                energy[band] += e;
                total += e;
            }
        }
        for (int b = 0; b < kBands; ++b)
            h.shape[b] = 10.0 * std::log10((energy[b] + 1e-12) / (total + 1e-12));
        samples_.clear();
        return h;
    }

private:
    std::vector<float> samples_;
};

/// How far apart two spectra's shapes are: the root mean square of their bands' difference, dB.
double ShapeDistance(const Heard& a, const Heard& b) {
    double sum = 0.0;
    for (int i = 0; i < kBands; ++i) sum += (a.shape[i] - b.shape[i]) * (a.shape[i] - b.shape[i]);
    return std::sqrt(sum / kBands);
}

/// The biome wholly present at the rider, or "" in a blend zone.
std::string BiomeAtRider() {
    if (!BiomeController::exists()) return "";
    const RuntimeBiome* here = BiomeController::instance()->CurrentBiome();
    if (!here || !here->biome || here->atmosphereBlend < 0.999f) return "";
    return here->biome->name();
}

struct Summary {
    Heard mean;
    int seconds = 0;
};

Summary Mean(const std::vector<Heard>& seconds) {
    Summary s;
    for (const Heard& h : seconds) {
        s.mean.rms += h.rms;
        for (int b = 0; b < kBands; ++b) s.mean.shape[b] += h.shape[b];
    }
    s.seconds = static_cast<int>(seconds.size());
    if (s.seconds > 0) {
        s.mean.rms /= s.seconds;
        for (int b = 0; b < kBands; ++b) s.mean.shape[b] /= s.seconds;
    }
    return s;
}

/// Rides with only the ambience audible and files each second under the biome it was wholly
/// ridden in (seconds that cross a blend zone are left out).
class AmbienceRide {
public:
    explicit AmbienceRide(std::uint32_t seed) : ride_(seed) {
        audio_ = &ride_.runtime().System<engine::AudioSystem>();
        ready_ = audio_->OpenLoopback(kRate);
        for (const char* group : {"data/audio/parameters/EffectsVolume", "data/audio/parameters/MusicVolume",
                                  "data/audio/parameters/InterfaceVolume"})
            if (auto* p = engine::Assets::Load<WispModules::SoundControl::SoundMixerParameter>(group))
                p->SetFloat(0.0f, true);
    }
    bool ready() const { return ready_; }

    std::map<std::string, std::vector<Heard>> Ride(double seconds) {
        std::map<std::string, std::vector<Heard>> bySecond;
        std::vector<float> block(2 * kSamplesPerFrame);
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        std::string secondBiome;
        bool wholeSecond = true;
        for (int i = 0; i < frames; ++i) {
            ride_.Ride(1.0 / 60.0);
            audio_->RenderLoopback(block.data(), kSamplesPerFrame);
            for (int s = 0; s < kSamplesPerFrame; ++s) meter_.Add(0.5f * (block[2 * s] + block[2 * s + 1]));
            const std::string here = BiomeAtRider();
            if (i % 60 == 0) {
                secondBiome = here;
                wholeSecond = true;
            }
            wholeSecond = wholeSecond && here == secondBiome && !here.empty();
            if (i % 60 == 59) {
                const Heard h = meter_.Take();
                // The first second of a ride settles the beds' players; leave it out.
                if (wholeSecond && ++secondsHeard_ > 1) bySecond[secondBiome].push_back(h);
            }
        }
        return bySecond;
    }

private:
    HeadlessRide ride_;
    engine::AudioSystem* audio_ = nullptr;
    bool ready_ = false;
    SecondMeter meter_;
    int secondsHeard_ = 0;
};

}  // namespace

/// The two halves of a biome's seconds against each other: how much its own sound varies.
double OwnSpread(const std::vector<Heard>& seconds) {
    const auto half = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
    return ShapeDistance(Mean({seconds.begin(), half}).mean, Mean({half, seconds.end()}).mean);
}

TEST(WorldAmbienceTest, EachBiomeSoundsItsOwnAndAStormDrownsItOut) {
    AmbienceRide ride(4);
    ASSERT_TRUE(ride.ready());
    auto* weather = WeatherController::instance();
    ASSERT_NE(weather, nullptr);
    weather->target = 0.0f;
    const auto calm = ride.Ride(150.0);
    std::map<std::string, Summary> biomes;
    std::map<std::string, double> spread;
    for (const auto& [name, seconds] : calm) {
        if (seconds.size() < 6) continue;
        biomes[name] = Mean(seconds);
        spread[name] = OwnSpread(seconds);
        EXPECT_GT(biomes[name].mean.rms, 0.01) << name << " is heard";
    }
    ASSERT_GE(biomes.size(), 3u) << "the calm ride stays six seconds or more in three biomes";
    // Another biome sounds farther from this one than this one does from itself a few seconds
    // later (its birds, knocks and crackles come and go over its eight-second loop).
    for (const auto& [a, sa] : biomes)
        for (const auto& [b, sb] : biomes) {
            if (!(a < b)) continue;
            const double apart = ShapeDistance(sa.mean, sb.mean);
            std::printf("%s against %s: %.1f dB apart (own spreads %.1f, %.1f dB)\n", a.c_str(), b.c_str(),
                        apart, spread[a], spread[b]);
            EXPECT_GT(apart, 2.0) << a << " and " << b << " sound alike";
            EXPECT_GT(apart, 1.5 * std::max(spread[a], spread[b])) << a << " and " << b;
        }

    // The storm's beds take the room the biomes' own sounds had: louder, its own spectrum, and
    // the biomes under it sound alike.
    weather->target = 1.0f;
    ride.Ride(8.0);
    ASSERT_GT(weather->intensity(), 0.9f);
    const auto storm = ride.Ride(40.0);
    std::vector<Summary> storms;
    for (const auto& [name, seconds] : storm) {
        if (seconds.size() < 3 || !biomes.count(name)) continue;
        const Summary s = Mean(seconds);
        const double changed = ShapeDistance(s.mean, biomes[name].mean);
        std::printf("%s in the storm: level %.3f against %.3f calm, %.1f dB from its calm sound\n",
                    name.c_str(), s.mean.rms, biomes[name].mean.rms, changed);
        EXPECT_GT(s.mean.rms, 1.4 * biomes[name].mean.rms) << name;
        EXPECT_GT(changed, 1.5) << name;
        EXPECT_GT(changed, 2.0 * spread[name]) << name;
        storms.push_back(s);
    }
    ASSERT_GE(storms.size(), 2u) << "the storm is heard over two biomes or more";
    for (std::size_t i = 1; i < storms.size(); ++i)
        EXPECT_LT(ShapeDistance(storms[i].mean, storms[0].mean), 1.5)
            << "under a storm the biomes sound alike";
}
