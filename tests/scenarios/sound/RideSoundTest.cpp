// The ride as it is heard: the real game scene ridden by the scripted player, its sound mixed
// through OpenAL Soft's loopback device frame by frame and measured.

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/RunStats.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/sound/AmbienceController.h"
#include "game/sound/AmbiencePlayer.h"
#include "game/sound/RideSoundController.h"
#include "game/weather/WeatherController.h"
#include "game/world/WorldProgressionController.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using moodslope::scenarios::HeadlessRide;

namespace {

constexpr int kRate = 44100;
constexpr float kFrame = 1.0f / 60.0f;
// 44100 / 60 is exactly 735, so sixty blocks make one second of sound with no samples left over. A
// rate that 60 does not divide would make the rendered time drift from the ridden time.
constexpr int kSamplesPerFrame = kRate / 60;

// A ride whose mix is rendered after every frame; keeps the RMS of each rendered second.
class HeardRide {
public:
    // A constructor cannot use ASSERT_TRUE, so the result of opening the loopback is kept and each
    // test has to check ready() before riding. The audio system belongs to the ride's runtime;
    // audio_ only borrows it and is valid as long as ride_ lives.
    explicit HeardRide(std::uint32_t seed) : ride_(seed) {
        audio_ = &ride_.runtime().System<engine::AudioSystem>();
        loopback_ = audio_->OpenLoopback(kRate);
    }
    bool ready() const { return loopback_; }
    HeadlessRide& ride() { return ride_; }
    engine::AudioSystem& audio() { return *audio_; }

    /// Rides `seconds`, calling `eachFrame` after every frame.
    template <class F>
    void Ride(double seconds, F&& eachFrame) {
        // Two floats per sample frame, left and right: 1470 values for each rendered block.
        std::vector<float> block(2 * kSamplesPerFrame);
        // Rounding rather than truncating keeps a product that lands just under a whole number
        // from losing a frame; 2.0 seconds gives 120 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            // The frame runs before its sound is rendered, so the block carries what that frame
            // started or changed, and eachFrame then sees the game state and the mix at the same
            // moment.
            ride_.Ride(kFrame);
            audio_->RenderLoopback(block.data(), kSamplesPerFrame);
            for (float s : block) {
                sum_ += static_cast<double>(s) * s;
                peak_ = std::max(peak_, std::abs(s));
            }
            // A second closes after 60 blocks of 1470 values, 88200 in all, which is the 120 * 735
            // the sum is divided by. The frame count and the sum are members, so a second left
            // unfinished by one Ride call goes on in the next.
            if (++framesInSecond_ == 60) {
                secondRms_.push_back(static_cast<float>(std::sqrt(sum_ / (120.0 * kSamplesPerFrame))));
                sum_ = 0.0;
                framesInSecond_ = 0;
            }
            eachFrame();
        }
    }
    void Ride(double seconds) {
        Ride(seconds, [] {});
    }
    const std::vector<float>& secondRms() const { return secondRms_; }
    float peak() const { return peak_; }

private:
    HeadlessRide ride_;
    engine::AudioSystem* audio_ = nullptr;
    bool loopback_ = false;
    double sum_ = 0.0;
    int framesInSecond_ = 0;
    float peak_ = 0.0f;
    std::vector<float> secondRms_;
};

// Looked up through the controller at each call instead of being held across frames.
PlayerCharacterController* Rider() {
    return WorldProgressionController::instance()->player();
}

}  // namespace

TEST(RideSoundTest, ARideIsAudibleEverySecondNeverClipsAndRollsWithSpeed) {
    HeardRide heard(3);
    ASSERT_TRUE(heard.ready());
    const auto* sound = engine::FindObjectOfType<RideSoundController>();
    ASSERT_NE(sound, nullptr) << "the game scene carries the ride's sound";
    int railFramesFast = 0, rollingWhileFast = 0, airFramesLong = 0, rollingInLongAir = 0;
    int railFrames = 0, airFrames = 0;
    heard.Ride(30.0, [&] {
        const PlayerCharacterController* rider = Rider();
        const float speed = glm::length(rider->velocity());
        // Beds ease in and out over a few frames; judge them once the rider has settled.
        if (rider->state() == RailPhysicsState::rail) {
            airFrames = 0;
            // Only the thirteenth rail frame in a row and later ones count, about 0.2 s after
            // touching down, and only above a speed of 8.
            if (++railFrames > 12 && speed > 8.0f) {
                ++railFramesFast;
                if (sound->rollingLevel() > 0.3f) ++rollingWhileFast;
            }
        } else if (railFrames = 0; ++airFrames > 30) {
            ++airFramesLong;
            if (sound->rollingLevel() > 0.0f) ++rollingInLongAir;
        }
    });
    // 30 seconds are 1800 frames and so exactly 30 closed seconds; the loop below then judges each
    // of them.
    ASSERT_EQ(heard.secondRms().size(), 30u);
    for (std::size_t s = 0; s < heard.secondRms().size(); ++s) {
        EXPECT_GT(heard.secondRms()[s], 0.01f) << "second " << s << " is (nearly) silent";
        EXPECT_LT(heard.secondRms()[s], 0.35f) << "second " << s;
    }
    EXPECT_LT(heard.peak(), 0.9f) << "the mix keeps headroom: nothing clips";
    EXPECT_FLOAT_EQ(heard.audio().peak(), heard.peak()) << "the stats' peak is the loopback's";
    // Without at least five seconds' worth of fast rail frames the equality below could hold with
    // little or nothing measured.
    ASSERT_GT(railFramesFast, 300);
    EXPECT_EQ(rollingWhileFast, railFramesFast) << "rolling is heard whenever the rider is fast on a rail";
    EXPECT_GT(airFramesLong, 0);
    EXPECT_EQ(rollingInLongAir, 0) << "and fades out in the air";

    const nlohmann::ordered_json audio = engine::RunStats::Collect()["audio"];
    const auto figures = heard.ride().Figures();
    EXPECT_EQ(audio["byName"].value("whoosh", 0), figures.ride.jumps) << "a whoosh for every launch";
    EXPECT_GT(audio["byName"].value("landing", 0) + audio["byName"].value("landing_heavy", 0), 0);
    EXPECT_EQ(audio["byName"].value("music", 0), 1) << "the music bed loops on one player";
    EXPECT_GE(audio["players"]["active"].get<int>(), 2) << "rolling or wind, and music";
    // The ambience beds loop on players of their own, outside the sound module's pool.
    const nlohmann::ordered_json ambience = engine::RunStats::Collect()["ambience"];
    EXPECT_GT(ambience.value("ambience_calm", 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(audio["peak"].get<float>(), heard.peak());
}

TEST(RideSoundTest, StormAmbienceRisesWithTheWeatherIntensity) {
    HeardRide heard(5);
    ASSERT_TRUE(heard.ready());
    auto* weather = WeatherController::instance();
    ASSERT_NE(weather, nullptr);
    // The ride's own sounds and the music come and go with the ride: with their groups silenced
    // what is heard is the ambience alone, and each side is a mean over seconds.
    for (const char* group : {"data/audio/parameters/EffectsVolume", "data/audio/parameters/MusicVolume"}) {
        auto* parameter = engine::Assets::Load<WispModules::SoundControl::SoundMixerParameter>(group);
        ASSERT_NE(parameter, nullptr) << group;
        parameter->SetFloat(0.0f, true);
    }
    // Averages the newest entries only, so the start of a ride can be left out. Asking for more
    // seconds than exist uses what there is, and with none the result is 0 instead of a division
    // by zero.
    const auto meanOfLast = [&heard](std::size_t seconds) {
        const auto& rms = heard.secondRms();
        const std::size_t n = std::min(seconds, rms.size());
        float sum = 0.0f;
        for (std::size_t i = rms.size() - n; i < rms.size(); ++i) sum += rms[i];
        return n ? sum / static_cast<float>(n) : 0.0f;
    };
    auto* ambience = AmbienceController::instance();
    ASSERT_NE(ambience, nullptr);
    // A clip that is not among the active ambiences reads as 0, so the calm check accepts both an
    // absent storm bed and one at zero volume.
    const auto volumeOf = [ambience](const std::string& clip) {
        for (const auto& [c, player] : ambience->activeAmbiences())
            if (c->name() == clip) return player->volume;
        return 0.0f;
    };
    weather->target = 0.0f;
    heard.Ride(6.0);
    // Five of the six seconds ridden: the first is dropped.
    const float calm = meanOfLast(5);
    EXPECT_LT(weather->intensity(), 0.05f);
    EXPECT_EQ(volumeOf("ambience_storm"), 0.0f);
    weather->target = 1.0f;
    heard.Ride(30.0);
    EXPECT_GT(weather->intensity(), 0.95f);
    EXPECT_GT(volumeOf("ambience_storm"), 0.5f);
    // The storm is judged on seconds 29 to 36 of the whole ride, leaving the first 22 storm
    // seconds for the change to build up.
    EXPECT_GT(meanOfLast(8), calm * 1.3f) << "a storm is louder than calm";
    // The peak is never reset, so this covers the calm part as well as the storm.
    EXPECT_LT(heard.peak(), 0.9f);
}

TEST(RideSoundTest, PausingLowersThePitchWithTimeAndResumingRestoresIt) {
    HeardRide heard(3);
    ASSERT_TRUE(heard.ready());
    heard.Ride(2.0);
    auto* mixer = engine::Assets::Load<engine::AudioMixer>("data/audio/Mixer");
    ASSERT_NE(mixer, nullptr);
    float pitch = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("WorldPitch", pitch));
    EXPECT_FLOAT_EQ(pitch, 1.0f);
    GameController* game = GameController::instance();
    game->PauseGame();
    std::vector<float> seen;
    // Frames go on running and rendering while the game is paused, which gives 120 pitch readings:
    // seen[2] is the third frame after the pause and seen.back() the last, two seconds in.
    heard.Ride(2.0, [&] {
        mixer->GetFloat("WorldPitch", pitch);
        seen.push_back(pitch);
    });
    EXPECT_LT(seen.back(), 0.5f) << "a paused game sounds slowed down";
    EXPECT_GT(seen[2], seen.back()) << "the pitch falls with time, not at once";
    // The pause screen's own sounds are not the world's: its clicks keep their pitch.
    const auto* interface = engine::Assets::Load<engine::AudioMixerGroup>("data/audio/Interface");
    const auto* effects = engine::Assets::Load<engine::AudioMixerGroup>("data/audio/Effects");
    ASSERT_TRUE(interface && effects);
    EXPECT_FLOAT_EQ(interface->effectivePitch(), 1.0f);
    // The effects group is expected to follow WorldPitch down to the last value read, while the
    // interface group stays at 1.
    EXPECT_FLOAT_EQ(effects->effectivePitch(), seen.back());
    game->UnpauseGame();
    heard.Ride(2.0);
    mixer->GetFloat("WorldPitch", pitch);
    EXPECT_FLOAT_EQ(pitch, 1.0f);
}
