// The weather intensity and its two drivers.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/weather/WeatherController.h"
#include "game/weather/WeatherOverDistanceController.h"
#include "game/weather/WeatherRandomizeController.h"
#include "game/world/WorldObject.h"
#include "game/world/WorldProgressionController.h"

#include <gtest/gtest.h>

using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 64.0f;

class WeatherTest : public ::testing::Test {
protected:
    WeatherTest() {
        engine::GameObject* root = engine::GameObject::Create("controllers");
        weather = root->AddComponent<WeatherController>();
        weather->intensitySpeed.mode = WispModules::DynamicVariables::LerpMoveMode::move;
        weather->intensitySpeed.moveSpeed.SetConstant(0.5f);
        rider = engine::GameObject::Create("rider");
        world = root->AddComponent<WorldProgressionController>();
        world->playerObject = rider;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }

    engine::Runtime runtime;
    WeatherController* weather = nullptr;
    WorldProgressionController* world = nullptr;
    engine::GameObject* rider = nullptr;
};

}  // namespace

TEST_F(WeatherTest, IntensityReachesASteadyTargetExactlyAndStandsStillWhilePaused) {
    weather->target = 0.3f;
    Frames(64);  // 0.5 per second: 0.3 is reached within the second
    EXPECT_EQ(weather->intensity(), 0.3f);
    EXPECT_EQ(WeatherController::CurrentIntensity(), 0.3f);

    weather->target = 1.0f;
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(weather->intensity(), 0.3f);
    engine::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_NEAR(weather->intensity(), 0.3f + 0.5f * kFrame, 1e-6f);
}

TEST_F(WeatherTest, TheDistanceCycleFollowsTheRiderAcrossARecenter) {
    auto* driver = rider->AddComponent<WeatherOverDistanceController>();
    driver->distancePerCycle = 100.0f;
    driver->weatherIntensityOverDistance = engine::AnimationCurve::Linear(0, 0, 1, 1);
    world->worldBoundsSize = 100.0f;
    rider->AddComponent<WorldObject>();

    struct Step {
        float riderX;
        float progress;
        float target;
    };
    const Step steps[] = {
        {30, 30, 0.3f},    // the first positive x counts whole
        {20, 30, 0.3f},    // going back changes nothing
        {100, 100, 1.0f},  // exactly one cycle evaluates the curve at 1
        {101, 0, 0.0f},    // past it the cycle restarts, the overshoot dropped
    };
    for (const Step& s : steps) {
        rider->transform().SetPosition({s.riderX, 0, 0});
        Frames(1);
        EXPECT_FLOAT_EQ(driver->progress, s.progress) << s.riderX;
        EXPECT_FLOAT_EQ(weather->target, s.target) << s.riderX;
    }
    // x = 101 is past the bound: the world shifted by -100 in that frame. Riding on keeps the
    // cycle going instead of waiting for x to pass 101 again.
    EXPECT_FLOAT_EQ(rider->transform().position().x, 1.0f);
    rider->transform().SetPosition({21, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(driver->progress, 20.0f);
    EXPECT_FLOAT_EQ(weather->target, 0.2f);
}

TEST_F(WeatherTest, TheRandomWalkWritesZeroUntilItsFirstIntervalEnds) {
    engine::Random::InitState(11);
    WeatherRandomizeController* driver = nullptr;
    {
        engine::Runtime::Batch batch(runtime);  // the authored fields are set before Awake
        driver = engine::GameObject::Create("random weather")->AddComponent<WeatherRandomizeController>();
        driver->interval = WispModules::DynamicVariables::RandomFloat(1.0f);
        driver->intensity = engine::AnimationCurve::Constant(0, 1, 0.8f);
        driver->speed.mode = WispModules::DynamicVariables::LerpMoveMode::move;
        driver->speed.moveSpeed.SetConstant(100.0f);
    }
    weather->target = 0.5f;
    Frames(32);
    EXPECT_EQ(weather->target, 0.0f);  // the starting value, written every frame
    Frames(34);                        // one second has passed: a new target, followed quickly
    EXPECT_FLOAT_EQ(driver->value.target(), 0.8f);
    EXPECT_FLOAT_EQ(weather->target, 0.8f);
}
