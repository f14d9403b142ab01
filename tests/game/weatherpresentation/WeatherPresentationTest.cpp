// The weather as it is shown: light, snow overlay, ground glow, the colour of the air and the
// blur, each following the scene's weather intensity through its authored curves.

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/biomes/Biome.h"
#include "game/biomes/Region.h"
#include "game/biomes/RuntimeBiome.h"
#include "game/view/MoveWithViewController.h"
#include "game/weather/WeatherController.h"
#include "game/weather/presentation/BlurController.h"
#include "game/weather/presentation/EffectBlurPP.h"
#include "game/weather/presentation/WeatherColor.h"
#include "game/weather/presentation/WeatherGroundMaterialController.h"
#include "game/weather/presentation/WeatherLightController.h"
#include "game/weather/presentation/WeatherOverlayController.h"
#include "game/weather/presentation/WeatherSpriteController.h"
#include "modules/objecteffects/BehaviourEffectExtensionMethods.h"
#include "modules/objecteffects/EffectEventType.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::Color;

namespace {

// Builds small scenes by hand, sets a weather target or fires an effect, runs frames of a sixtieth
// of a second, and compares lights, materials, sprites and the blur with figures worked out from
// the authored curves. The fixture's weather reaches its target within one frame, so checks can
// follow directly on SetWeather. The two tests outside the fixture work on a colour asset: one
// calls it with no runtime at all, the other starts a fresh runtime for each reading. A time scale
// set to 0 stays in force for the rest of its test, which separates scaled from real time.
constexpr float kFrame = 1.0f / 60.0f;

// Colour and alpha have separate key lists, so each end's alpha is passed on through alphaKeys.
// Halfway from white to (0.5, 0.6, 1) the gradient gives (0.75, 0.8, 1).
engine::Gradient TwoColours(const Color& from, const Color& to) {
    engine::Gradient g;
    g.colorKeys = {{from, 0.0f}, {to, 1.0f}};
    g.alphaKeys = {{from.a, 0.0f}, {to.a, 1.0f}};
    return g;
}

// Compares channel by channel with a small tolerance, since blended colours carry rounding error;
// the label tells which case of a loop failed.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// A scene with a weather whose intensity jumps to its target (a huge move speed).
class WeatherPresentationTest : public ::testing::Test {
protected:
    // At 1000 per second a frame of 1/60 s may move the intensity by about 16.7, more than the
    // whole range from 0 to 1. The runtime member is already constructed when this body creates
    // the object.
    WeatherPresentationTest() {
        weather = engine::GameObject::Create("weather")->AddComponent<WeatherController>();
        weather->intensitySpeed.mode = WispModules::DynamicVariables::LerpMoveMode::move;
        weather->intensitySpeed.moveSpeed.SetConstant(1000.0f);
    }
    // Setting the target alone changes nothing yet; the frame lets the intensity arrive and the
    // components that present it react. Both have happened by the time this returns.
    void SetWeather(float t) {
        weather->target = t;
        runtime.Frame(kFrame);
    }
    engine::Runtime runtime;
    WeatherController* weather = nullptr;
};

}  // namespace

TEST_F(WeatherPresentationTest, LightGlowAndOverlayFollowTheIntensity) {
    engine::GameObject* lightObject = engine::GameObject::Create("light");
    auto* light = lightObject->AddComponent<engine::Light2D>();
    // This is the authored strength that the curve scales: at intensity 0.5 the curve gives 0.75,
    // so 0.8 x 0.75 = 0.6 is expected. It is set before the controller is added, so the controller
    // cannot meet another value first.
    light->intensity = 0.8f;
    auto* lighting = lightObject->AddComponent<WeatherLightController>();
    lighting->weatherLightIntensity = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f);
    lighting->weatherLightColor = TwoColours(Color(1, 1, 1, 1), Color(0.5f, 0.6f, 1.0f, 1));

    engine::Material* ground = engine::Material::Create("ground", "ground");
    auto* glow = engine::GameObject::Create("glow")->AddComponent<WeatherGroundMaterialController>();
    // The null entry stands for an empty slot in the authored list: the frames must run past it
    // and still write to the ground material.
    glow->sharedMaterials = {ground, nullptr};
    // Authored past 1 at full weather: clamped.
    glow->emissionPerWeather = AnimationCurve::Linear(0.5f, 0.0f, 1.0f, 1.5f);

    engine::Material* snow = engine::Material::Create("snow", "overlay");
    engine::GameObject* overlayObject = engine::GameObject::Create("overlay");
    overlayObject->AddComponent<MoveWithViewController>();
    overlayObject->AddComponent<engine::MeshFilter>();
    auto* overlayRenderer = overlayObject->AddComponent<engine::MeshRenderer>();
    auto* overlay = overlayObject->AddComponent<WeatherOverlayController>();
    overlay->sharedMaterial = snow;
    // The tiling sent to the material is this base times the two curves. At intensity 0.5 they
    // give 1.5 and 2, hence 4 x 1.5 = 6 across and 2 x 2 = 4 down.
    overlay->baseTiling = {4.0f, 2.0f};
    overlay->tilingXPerWeatherIntensity = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    overlay->tilingYPerWeatherIntensity = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    // Below its first key at 0.2 the curve holds 0, so light weather shows no overlay. At 0.5 the
    // alpha is 0.8 x (0.5 - 0.2) / 0.8 = 0.3.
    overlay->alphaPerWeatherIntensity = AnimationCurve::Linear(0.2f, 0.0f, 1.0f, 0.8f);

    struct Case {
        float intensity;
        float light;
        Color lightColor;
        float emission;
        float alpha;
        engine::Vector2 tiling;
        bool overlayDrawn;
    };
    // The last row repeats the first, so a return from full weather must undo every change,
    // including switching the overlay's renderer off again. The emission stays 0 at 0.5, where its
    // curve only begins, and its 1.5 at full weather is cut to 1.
    const Case cases[] = {
        {0.0f, 0.8f, Color(1, 1, 1, 1), 0.0f, 0.0f, {4.0f, 2.0f}, false},
        {0.5f, 0.6f, Color(0.75f, 0.8f, 1.0f, 1), 0.0f, 0.3f, {6.0f, 4.0f}, true},
        {1.0f, 0.4f, Color(0.5f, 0.6f, 1.0f, 1), 1.0f, 0.8f, {8.0f, 6.0f}, true},
        {0.0f, 0.8f, Color(1, 1, 1, 1), 0.0f, 0.0f, {4.0f, 2.0f}, false},
    };
    for (const Case& c : cases) {
        const std::string at = "intensity " + std::to_string(c.intensity);
        SetWeather(c.intensity);
        // Raised by hand with a zero step, the event has the overlay update at the new intensity
        // without any shift from the view.
        overlay->moveWithView()->onMove.Raise(engine::Vector3(0.0f));
        EXPECT_NEAR(light->intensity, c.light, 1e-5f) << at << ": the authored strength times the curve";
        ExpectColor(light->color, c.lightColor, at);
        // The fallback of -1 lies outside every expected value, so a property that was never
        // written cannot pass for a 0.
        EXPECT_NEAR(ground->GetFloat("_emission", -1.0f), c.emission, 1e-5f) << at;
        EXPECT_NEAR(snow->GetFloat("_alpha", -1.0f), c.alpha, 1e-5f) << at;
        const engine::Vector4 scale = snow->GetVector("_scale");
        EXPECT_NEAR(scale.x, c.tiling.x, 1e-5f) << at;
        EXPECT_NEAR(scale.y, c.tiling.y, 1e-5f) << at;
        EXPECT_EQ(overlayRenderer->enabled(), c.overlayDrawn) << at << ": a transparent overlay is not drawn";
    }

    // A steady intensity costs nothing: the light is left as it is until the weather moves.
    light->intensity = 123.0f;
    // The intensity is already 0 from the last case, so this frame brings no change and the
    // planted 123 has to survive it.
    SetWeather(0.0f);
    EXPECT_EQ(light->intensity, 123.0f);
    // At 0.25 the curve gives 0.875. The result must be 0.7, built on the authored 0.8 and not on
    // the 123 now in the light.
    SetWeather(0.25f);
    EXPECT_NEAR(light->intensity, 0.8f * 0.875f, 1e-5f);

    // Gone, the overlay leaves its shared material as authored.
    engine::Destroy(overlayObject);
    // The checks wait for a frame after Destroy so that the overlay's removal has taken effect. At
    // 0.25 the curves would give an alpha of 0.05 and a tiling of 5 by 3; what must remain is
    // alpha 0, the plain base tiling and no offset.
    runtime.Frame(kFrame);
    EXPECT_EQ(snow->GetFloat("_alpha", -1.0f), 0.0f);
    EXPECT_EQ(snow->GetVector("_scale"), engine::Vector4(4.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_EQ(snow->GetVector("_offset"), engine::Vector4(0.0f));
}

TEST_F(WeatherPresentationTest, TheOverlayDriftsAgainstTheViewAndWrapsIntoOneUnit) {
    // The unit runs from 0.5 up to but not including 1.5, not from 0 to 1: 0.2 goes up to 1.2, 1.5
    // drops to 0.5, and -3.4 gains four whole units to become 0.6. Whole steps do not show on a
    // repeating texture.
    struct Wrap {
        float in, out;
    };
    for (const Wrap w :
         {Wrap{2.7f, 0.7f}, Wrap{0.2f, 1.2f}, Wrap{0.5f, 0.5f}, Wrap{1.5f, 0.5f}, Wrap{-3.4f, 0.6f}})
        EXPECT_NEAR(WrapOverlayOffset(w.in), w.out, 1e-5f) << w.in;

    engine::Material* snow = engine::Material::Create("snow", "overlay");
    engine::GameObject* overlayObject = engine::GameObject::Create("overlay");
    overlayObject->AddComponent<MoveWithViewController>();
    auto* overlay = overlayObject->AddComponent<WeatherOverlayController>();
    overlay->sharedMaterial = snow;
    // The mesh is twice as wide as it is high and the tiling across is 2, so the two factors
    // cancel and a view move shifts the texture by the same figure on both axes.
    overlay->meshScale = {12.5f, 6.25f};
    overlay->baseTiling = {2.0f, 1.0f};
    overlay->movement = {0.0f, 0.6f};
    // The curve scales the drift speed. Full weather gives a factor of 1, so the 0.6 per second
    // counts unchanged below.
    overlay->movementPerWeatherIntensity = AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    overlay->tilingXPerWeatherIntensity = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    overlay->tilingYPerWeatherIntensity = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    SetWeather(1.0f);
    // A move of 0.9 across: 0.9 x (12.5 / 6.25) / 2 = 0.9 of the texture; 0.6 per second down.
    overlay->UpdateMaterial(engine::Vector3(0.9f, 0.0f, 0.0f));
    EXPECT_NEAR(overlay->offset.x, 0.9f, 1e-5f);
    EXPECT_NEAR(overlay->offset.y, WrapOverlayOffset(0.6f * kFrame), 1e-5f);
    // No frame runs between the two updates, so each adds the same 0.01 of drift. Down, the first
    // leaves 0.01 wrapped to 1.01, and the second adds 0.3 + 0.01 for 1.32, the same as wrapping
    // the sum of 0.32 once.
    overlay->UpdateMaterial(engine::Vector3(0.9f, 0.3f, 0.0f));
    EXPECT_NEAR(overlay->offset.x, 0.8f, 1e-5f) << "1.8 wraps to 0.8";
    EXPECT_NEAR(overlay->offset.y, WrapOverlayOffset(0.3f + 2.0f * 0.6f * kFrame), 1e-5f);
    const engine::Vector4 sent = snow->GetVector("_offset");
    EXPECT_NEAR(sent.x, overlay->offset.x, 1e-6f);
    EXPECT_NEAR(sent.y, overlay->offset.y, 1e-6f);

    // Paused, the drift stands still; only the view's own moves shift the texture.
    engine::Time::SetTimeScale(0.0f);
    // The new time scale shows in the frame time only once a frame has run, so this comes before
    // the update under test.
    runtime.Frame(kFrame);
    const float y = overlay->offset.y;
    overlay->UpdateMaterial(engine::Vector3(0.0f));
    EXPECT_NEAR(overlay->offset.y, y, 1e-6f);
}

TEST(WeatherColorTest, MixesTheRegionsAtTheRiderWithTheWeathersColour) {
    Biome meadow, pine, desert;
    meadow.length.SetConstant(100.0f);
    pine.length.SetConstant(100.0f);
    desert.length.SetConstant(100.0f);
    Region valley, heights;
    // The pine forest belongs to both regions and the desert to none, which sets up the two
    // lookups below: an ambiguous biome and one without a colour.
    valley.biomes = {&meadow, &pine};
    heights.biomes = {&pine};
    WeatherColor air;
    air.weatherColor = TwoColours(Color(0.2f, 0.2f, 0.2f, 0.5f), Color(0.6f, 0.6f, 0.8f, 1.0f));
    // The curve gives e, the share of the biome colours, and the weather's colour gets 1 - e. Calm
    // therefore shows the biomes alone and full weather none of them.
    air.biomeOpacity = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    air.biomeColors = {{&valley, Color(0.0f, 1.0f, 0.0f, 1.0f)}, {&heights, Color(0.0f, 0.0f, 1.0f, 1.0f)}};

    ExpectColor(air.GetBiomeColor(&pine), Color(0, 1, 0, 1), "a biome of two regions: the earlier entry");
    ExpectColor(air.GetBiomeColor(&desert), Color(0, 0, 0, 1), "a biome of no region is opaque black");

    RuntimeBiome here(0.0f, 0.0f, meadow, 1.0f), next(100.0f, 20.0f, pine, 1.0f),
        lost(0.0f, 0.0f, desert, 1.0f);
    // The weights of these two add up to 1, so together they give full alpha; a biome on its own
    // gives only its share, such as 0.75 green with alpha 0.75.
    here.atmosphereBlend = 0.75f;
    next.atmosphereBlend = 0.25f;
    // A region set on the laid-out biome wins over the lookup by list order. Without it this pine
    // stretch would take the valley's green, and the mix would be (0, 1, 0, 1) instead of (0,
    // 0.75, 0.25, 1).
    next.region = &heights;
    lost.atmosphereBlend = 0.5f;
    struct Case {
        std::vector<const RuntimeBiome*> biomes;
        float intensity;
        Color expected;
        const char* what;
    };
    const Case cases[] = {
        {{},
         0.5f,
         Color(0.4f, 0.4f, 0.5f, 0.75f) * 0.5f,
         "no biomes: the weather's colour times 1 - e, alpha too"},
        {{&here}, 0.0f, Color(0.0f, 0.75f, 0.0f, 0.75f), "calm: the biome colours by their weight"},
        {{&here, &next},
         0.0f,
         Color(0.0f, 0.75f, 0.25f, 1.0f),
         "a pine forest laid out in the heights looks like the heights"},
        {{&lost}, 0.0f, Color(0.0f, 0.0f, 0.0f, 0.5f), "black times its weight"},
        {{&here, &next}, 1.0f, Color(0.6f, 0.6f, 0.8f, 1.0f), "full weather: the weather's colour alone"},
    };
    for (const Case& c : cases) ExpectColor(air.GetColor(c.biomes, c.intensity), c.expected, c.what);
}

TEST_F(WeatherPresentationTest, ASpriteTakesTheAirsColourAndIsNotDrawnWhileInvisible) {
    WeatherColor haze;
    haze.weatherColor = TwoColours(Color(0.5f, 0.5f, 0.6f, 0.0f), Color(0.5f, 0.5f, 0.6f, 0.4f));
    // With a biome share of 0 the colour is the weather's alone, and only its alpha varies, from 0
    // to 0.4. The sprite's visibility thus depends on the intensity and nothing else.
    haze.biomeOpacity = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    engine::GameObject* object = engine::GameObject::Create("haze");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    object->AddComponent<WeatherSpriteController>()->weatherColor = &haze;
    SetWeather(0.0f);
    EXPECT_FALSE(sprite->enabled());
    SetWeather(1.0f);
    EXPECT_TRUE(sprite->enabled());
    ExpectColor(sprite->color, Color(0.5f, 0.5f, 0.6f, 0.4f), "full weather");
}

TEST(WeatherColorTest, ARuntimeStartedLaterWorksOutItsOwnColourAtTheSameFrameNumber) {
    // One asset kept across two runtimes (a restart of the game): full weather in the first, calm
    // in the second, each read in the first frame of its runtime.
    WeatherColor haze;
    haze.weatherColor = TwoColours(Color(0.5f, 0.5f, 0.6f, 0.0f), Color(0.5f, 0.5f, 0.6f, 0.4f));
    haze.biomeOpacity = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    // Each call has its own runtime, which ends on return, so both readings fall in a first frame
    // while the captured asset lives on. The alpha is returned by value because the sprite belongs
    // to that runtime's scene.
    auto firstFrameAlpha = [&](float target) {
        engine::Runtime runtime;
        auto* weather = engine::GameObject::Create("weather")->AddComponent<WeatherController>();
        weather->intensitySpeed.mode = WispModules::DynamicVariables::LerpMoveMode::move;
        weather->intensitySpeed.moveSpeed.SetConstant(1000.0f);
        weather->target = target;
        engine::GameObject* object = engine::GameObject::Create("haze");
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        object->AddComponent<WeatherSpriteController>()->weatherColor = &haze;
        runtime.Frame(kFrame);
        return sprite->color.a;
    };
    EXPECT_NEAR(firstFrameAlpha(1.0f), 0.4f, 1e-4f);
    // A colour remembered by frame number alone would come back here as the first runtime's 0.4.
    EXPECT_NEAR(firstFrameAlpha(0.0f), 0.0f, 1e-4f);
}

TEST_F(WeatherPresentationTest, BlurEffectsSetTheTargetAndTheBlurEasesOnRealTime) {
    engine::GameObject* volumeObject = engine::GameObject::Create("volume");
    auto* volume = volumeObject->AddComponent<engine::PostProcessVolume>();
    auto* blur = volumeObject->AddComponent<BlurController>();
    blur->blurSpeed.mode = WispModules::DynamicVariables::LerpMoveMode::move;
    blur->blurSpeed.moveSpeed.SetConstant(2.0f);

    engine::GameObject* screen = engine::GameObject::Create("screen");
    // The reference points into the component's own settings, so the list assigned further down is
    // the one the effect reads.
    auto& reactions = screen->AddComponent<EffectBlurPP>()->settings.SetConstant().reactions;
    const auto reaction = [](const char* event, float target) {
        WispModules::ObjectEffects::EffectFloatReaction r;
        r.eventType = engine::Assets::Load<WispModules::ObjectEffects::EffectEventType>(event);
        r.target.SetConstant(target);
        return r;
    };
    reactions = {reaction("resources/EffectEventTypes/ET-Appearing", 1.0f),
                 reaction("resources/EffectEventTypes/ET-Disappearing", 0.0f)};
    runtime.Frame(kFrame);
    EXPECT_FALSE(volume->depthOfField.active) << "sharp until an effect asks";
    EXPECT_EQ(engine::PostProcessVolume::ActiveBlur(), 0.0f) << "no full-screen pass on a sharp frame";

    using WispModules::ObjectEffects::BehaviourEffectExtensionMethods::FireEffect;
    bool done = false;
    // The arguments after the callback are the event's name, the strength and whether to skip the
    // easing. No frame runs before the checks, so both the callback and the new target must come
    // from the call itself.
    FireEffect(
        *screen, [&done] { done = true; }, "ET-Appearing", 0.5f, false);
    EXPECT_TRUE(done) << "the effect completes at once";
    EXPECT_EQ(blur->target, 1.0f) << "(1 - 1) x 0.5 + 1";
    // The world is paused behind a screen: the blur still moves, on real time.
    engine::Time::SetTimeScale(0.0f);
    // Fifteen frames are 0.25 s, and at 2 per second the blur gets from 0 to 0.5. The focal length
    // follows in proportion: half of 300 is 150.
    for (int i = 0; i < 15; ++i) runtime.Frame(kFrame);
    EXPECT_NEAR(blur->blur, 0.5f, 1e-4f);
    EXPECT_TRUE(volume->depthOfField.active);
    EXPECT_NEAR(volume->depthOfField.focalLength, 150.0f, 0.05f);

    // By the same formula, (0 - 1) x 1 + 1 = 0. The strength matters here: 0.5 would leave the
    // target at 0.5.
    FireEffect(*screen, "ET-Disappearing", 1.0f, false);
    EXPECT_EQ(blur->target, 0.0f);
    // The way back from 0.5 takes 15 frames, so 40 leave ample room, and the blur must stop at
    // exactly 0. The time scale is still 0.
    for (int i = 0; i < 40; ++i) runtime.Frame(kFrame);
    EXPECT_EQ(blur->blur, 0.0f);
    EXPECT_FALSE(volume->depthOfField.active) << "the depth of field switches off at 0";

    // With the last argument true, blur and focal length must both hold their final values before
    // another frame runs.
    FireEffect(*screen, "ET-Appearing", 1.0f, true);
    EXPECT_EQ(blur->blur, 1.0f) << "an instant call is there at once";
    EXPECT_EQ(volume->depthOfField.focalLength, 300.0f);
}
