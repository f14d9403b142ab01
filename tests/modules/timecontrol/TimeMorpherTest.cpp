/*
 * Checks how separate time factors combine into the engine's time scale, its fixed step and a
 * mixer's pitch. Tests add factors, set their targets and run frames, since the result is computed
 * during a frame and not when a target is set. The fixture points the shared config at its own
 * mixer and has to undo that afterwards. The last test works without the fixture and loads the
 * config from a file instead.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "modules/timecontrol/TimeMorpher.h"
#include "tests/modules/TempAssetsFolder.h"

#include <gtest/gtest.h>

using namespace WispModules::TimeControl;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the fixed steps its object receives, which shows whether the simulated world is moving.
class FixedCounter : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// A run with the time control configured to drive a mixer's pitch.
class TimeControlRun : public ::testing::Test {
protected:
    void SetUp() override {
        mixer_.SetName("Mixer");
        mixer_.groups.push_back(&master_);
        mixer_.exposedParameters.push_back({"MasterPitch", &master_, engine::MixerParameterKind::pitch});
        TimeMorpherConfig* config = TimeMorpherConfig::instance();
        config->mixer = &mixer_;
        config->pitchParameter = "MasterPitch";
        config->minimumPitch = 0.5f;
        config->smoothOutFixedDeltaTime = true;
        // A known step of 0.02 s, since the tests change this engine-wide value and compare
        // against it.
        engine::Time::SetFixedDeltaTime(0.02f);
    }
    // The config outlives the fixture, so it must not keep a pointer to a mixer that is about to
    // be destroyed.
    void TearDown() override { TimeMorpherConfig::instance()->mixer = nullptr; }
    float pitch() const {
        // Starts at a value no test expects, so a parameter that is not exposed shows up as -1.
        float value = -1.0f;
        mixer_.GetFloat("MasterPitch", value);
        return value;
    }

    engine::Runtime runtime_;
    engine::AudioMixer mixer_;
    engine::AudioMixerGroup master_;
};

}  // namespace

TEST_F(TimeControlRun, TheBaseFactorAloneTouchesNothing) {
    master_.pitch = 0.8f;
    TimeMorpher::MorphTimeScale(1.0f);
    for (int i = 0; i < 3; ++i) runtime_.Frame(kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(pitch(), 0.8f) << "the mixer keeps its authored pitch until the first change";
    // The single entry is the base factor, the one MorphTimeScale works on.
    EXPECT_EQ(TimeMorpher::instance()->timeScales().size(), 1u);
}

TEST_F(TimeControlRun, FactorsMultiplyIntoScaleStepAndPitch) {
    auto a = TimeMorpher::AddTimeScale(0.0f);
    auto b = TimeMorpher::AddTimeScale(0.0f);
    a->target = 0.5f;
    b->target = 0.5f;
    runtime_.Frame(kFrame);
    EXPECT_EQ(a->timeScale, 0.5f) << "a factor of speed 0 jumps";
    // The base factor of 1 takes part too: 1 × 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.25f * 0.02f);
    // The pitch runs from the configured minimum at scale 0 to 1 at full scale: 0.5 + (1 - 0.5) ×
    // 0.25 = 0.625.
    EXPECT_FLOAT_EQ(pitch(), 0.625f);

    // Written behind the morpher's back. It survives the next frame only because the product is
    // still 0.25.
    master_.pitch = 3.0f;
    runtime_.Frame(kFrame);
    EXPECT_EQ(pitch(), 3.0f) << "an unchanged product writes nothing";

    b->Destroy();
    runtime_.Frame(kFrame);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // The destroyed factor has left the list, so the base factor and a remain.
    EXPECT_EQ(TimeMorpher::instance()->timeScales().size(), 2u);
}

TEST_F(TimeControlRun, EasingRunsOnInterfaceTimeEvenWhileTheWorldStands) {
    auto* counter = engine::GameObject::Create("Body")->AddComponent<FixedCounter>();
    auto pause = TimeMorpher::AddTimeScale(0.0f);
    pause->target = 0.0f;
    runtime_.Frame(kFrame);
    // Read after the frame in which the stop takes hold, so a step made during that frame does not
    // count against the check.
    const int stepsAtStop = counter->steps;
    for (int i = 0; i < 10; ++i) runtime_.Frame(kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(counter->steps, stepsAtStop) << "no physics step while the world stands";

    pause->speed = 2.0f;
    pause->target = 1.0f;
    runtime_.Frame(kFrame);
    EXPECT_NEAR(pause->timeScale, 2.0f * kFrame, 1e-6f) << "speed × unscaled interface time";
    // At speed 2 the way from 0 to 1 takes 30 frames. The extra ones show that the factor halts
    // exactly on its target.
    for (int i = 0; i < 40; ++i) runtime_.Frame(kFrame);
    EXPECT_EQ(pause->timeScale, 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_GT(counter->steps, stepsAtStop);
}

TEST(TimeMorpher, ConfiguredByItsPackagedResource) {
    moduletests::TempAssetsFolder assets;
    assets.Write(
        "resources/Config/TimeMorpherConfig.json",
        R"({"type": "TimeMorpherConfig", "defaultTimeValueSpeed": 4, "smoothOutFixedDeltaTime": false})");
    // Drops any instance an earlier test left, so that the next use reads the file just written.
    // The call at the end keeps these values from later tests.
    TimeMorpherConfig::ForgetInstance();
    {
        engine::Runtime runtime;
        auto factor = TimeMorpher::AddTimeScale();
        EXPECT_EQ(factor->speed, 4.0f);
        EXPECT_EQ(TimeValue().speed, 4.0f);
        // A plain TimeScale keeps its own default speed of 2; the configured 4 reaches TimeValue
        // and factors added without a speed.
        EXPECT_EQ(TimeScale().speed, 2.0f);
        factor->target = 0.5f;
        const float step = engine::Time::fixedDeltaTime();
        // Going from 1 to 0.5 at speed 4 takes 0.125 s, or 7.5 frames, so 30 are ample.
        for (int i = 0; i < 30; ++i) runtime.Frame(kFrame);
        EXPECT_EQ(engine::Time::timeScale(), 0.5f);
        EXPECT_EQ(engine::Time::fixedDeltaTime(), step) << "smoothing switched off";
        EXPECT_EQ(TimeMorpher::instance()->gameObject().scene(), &runtime.scenes().persistentScene());
    }
    TimeMorpherConfig::ForgetInstance();
}
