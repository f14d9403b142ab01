/*
 * Checks how snow cover builds, melts and reaches the materials, with a small scene built in code
 * and stepped at 60 frames a second. The fixture wires weather, ground and rider to the snow
 * controller. The tests then change the weather target or the maximum, let time pass, and read
 * both the controller's amount and the values written to the materials.
 */
#include "game/ground/snow/SnowMaterialController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/weather/WeatherController.h"
#include "game/world/WorldProgressionController.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

// A scene with weather, a ground layer without pieces (its level is its start height), the
// rider, and the snow controller over two materials.
class SnowTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::Material ground, edge;
    WeatherController* weather = nullptr;
    SnowMaterialController* snow = nullptr;

    void SetUp() override {
        runtime.scenes().CreateScene("game");
        // The batch lasts until SetUp returns, so fields assigned after AddComponent, such as the
        // materials and the curve, are in place before the controller first uses them.
        engine::Runtime::Batch batch(runtime);
        weather = GameObject::Create("Weather")->AddComponent<WeatherController>();
        // Fast enough that the intensity is at its target almost at once, so the timings below
        // measure snow alone.
        weather->intensitySpeed = WispModules::DynamicVariables::LerpMoveValue(0.0f, 1000.0f);
        auto* groundObject = GameObject::Create("Ground");
        auto* layer = GameObject::Create("Main layer", &groundObject->transform())
                          ->AddComponent<GroundGeneratorController>();
        layer->groundStart = {0.0f, 3.5f};
        groundObject->AddComponent<GroundController>()->mainGroundLayer = layer;
        auto* rider = GameObject::Create("Rider");
        rider->transform().SetPosition({12.0f, 8.0f, 0.0f});
        GameObject::Create("World")->AddComponent<WorldProgressionController>()->playerObject = rider;
        snow = GameObject::Create("Snow")->AddComponent<SnowMaterialController>();
        snow->snowMaterials = {&ground, &edge};
        // Melts at 2 per second when calm, builds 1 per second in full weather.
        snow->snowPerWeather = engine::AnimationCurve::Linear(0.0f, -2.0f, 1.0f, 1.0f);
        snow->maximumSnow = 0.8f;
        snow->groundOffset = -0.5f;
        // A leftover value, so the first check can tell a reset to 0 from a material that was
        // never written.
        ground.SetFloat("_Fill", 0.7f);
    }
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest frame count: 0.1 seconds gives 6.5, cut to 6 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) runtime.Frame(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(SnowTest, BuildsInWeatherUpToTheMaximumAndMeltsWhenCalm) {
    EXPECT_EQ(ground.GetFloat("_Fill", -1.0f), 0.0f) << "every material starts bare";
    weather->target = 1.0f;
    Seconds(0.5f);
    EXPECT_NEAR(snow->snow, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(edge.GetFloat("_Fill"), snow->snow);
    // Unlimited, another second would bring the amount to about 1.5; the maximum holds it at 0.8.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(snow->snow, 0.8f);
    snow->maximumSnow = 3.0f;
    // From 0.8 the amount climbs to about 1.8, past full cover, while the material value stops at
    // 1.
    Seconds(1.0f);
    EXPECT_GT(snow->snow, 1.5f);
    EXPECT_FLOAT_EQ(ground.GetFloat("_Fill"), 1.0f) << "materials see at most full cover";
    weather->target = 0.0f;
    // Melting 1.8 at 2 per second takes about 0.9 seconds; the rest shows that the amount stops at
    // 0.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(snow->snow, 0.0f);
    EXPECT_FLOAT_EQ(ground.GetFloat("_Fill"), 0.0f);
    weather->target = 1.0f;
    snow->maximumSnow = -1.0f;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(snow->snow, 0.0f) << "a negative maximum keeps the ground bare";
}

TEST_F(SnowTest, MaterialsKnowTheGroundHeightUnderTheRider) {
    Seconds(0.1f);
    // The layer's start height of 3.5 plus the offset of -0.5 gives 3. The fallback of -100 would
    // show a value that was never set.
    EXPECT_FLOAT_EQ(ground.GetFloat("_GroundHeight", -100.0f), 3.0f);
    EXPECT_FLOAT_EQ(edge.GetFloat("_GroundHeight", -100.0f), 3.0f);
}
