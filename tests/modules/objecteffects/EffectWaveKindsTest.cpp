// Wave kinds: hits that ease back to idle values, and the sample each kind writes into the pose.

#include "engine/core/Transform.h"
#include "modules/objecteffects/EffectWavePosition.h"
#include "modules/objecteffects/EffectWaveRotation.h"
#include "modules/objecteffects/EffectWaveScale.h"
#include "tests/modules/objecteffects/EffectRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace effecttests;
using WispModules::DynamicVariables::LerpMoveMode;
using WispModules::DynamicVariables::OptionalRandomFloat;

namespace {

// What a case asks of the wave's one reaction. An empty strength leaves that part of the reaction
// out, so a case can have a hit without an idle value, an idle value without a hit, or neither.
struct WaveReaction {
    std::optional<float> hitStrength, idleStrength;
    bool instant = false;
    bool multiplierToStrength = false;
    bool restartPhase = false;
};

// Marks the field as in use only when there is a value; given an empty one it leaves the field in
// its default state.
void Use(OptionalRandomFloat& field, const std::optional<float>& v) {
    if (!v) return;
    field.inUse = true;
    field.content.SetConstant(*v);
}

// Frequency 2 rad/s, strength 1 easing at 1 unit a second, swinging along y.
template <class Kind>
Kind& MakeWave(const WaveReaction& r) {
    auto* object = engine::GameObject::Create("Flag");
    // The object is off while the component is added and set up, so the wave first becomes active
    // with its settings and its reaction in place.
    object->SetActive(false);
    auto* wave = object->AddComponent<Kind>();
    EffectWaveSettings& s = wave->settings.SetConstant();
    s.defaultFrequency.SetConstant(2.0f);
    s.defaultStrength.SetConstant(1.0f);
    s.strengthSpeed.mode = LerpMoveMode::move;
    s.strengthSpeed.moveSpeed.SetConstant(1.0f);
    s.axisMultiplier = {0, 1, 0};
    EffectWaveReaction& reaction = s.reactions.emplace_back();
    reaction.eventType = EffectEventType::GetEventTypeByName("ET-Press");
    Use(reaction.hitStrength, r.hitStrength);
    Use(reaction.idleStrength, r.idleStrength);
    reaction.instant = r.instant;
    reaction.applyMultiplierToStrength = r.multiplierToStrength;
    reaction.restartPhase = r.restartPhase;
    object->SetActive(true);
    return *wave;
}

}  // namespace

TEST(EffectWaveKinds, AHitEasesBackToItsIdleStrengthAndIsWaitedForOnlyThen) {
    struct Case {
        const char* what;
        WaveReaction reaction;
        // Where it applies to the strengths it blends from the default strength 1: at 0.5 a hit of
        // 3 gives 1 + 0.5 × 2 = 2, and an idle value of 2 gives 1.5.
        float multiplier;
        float strengthAfterFire, idle;
        // Quarter-second frames until the callback comes. Easing from 3 to 2 at 1 unit a second
        // takes 4, from 2 to 1.5 takes 2; 0 means the callback has run by the time the firing call
        // returns.
        int framesToDone;
    };
    const Case cases[] = {
        {"hit then ease", {3.0f, 2.0f}, 1.0f, 3.0f, 2.0f, 4},
        {"idle only: done at once, eases in later", {std::nullopt, 2.0f}, 1.0f, 1.0f, 2.0f, 0},
        {"instant: the idle value at once", {3.0f, 2.0f, true}, 1.0f, 2.0f, 2.0f, 0},
        {"multiplier scales the strengths", {3.0f, 2.0f, false, true}, 0.5f, 2.0f, 1.5f, 2},
        {"hit alone: done at once, falls back to the idle in place",
         {3.0f, std::nullopt},
         1.0f,
         3.0f,
         1.0f,
         0},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        auto& wave = MakeWave<EffectWavePosition>(c.reaction);
        int done = 0;
        fx::FireEffect(
            wave.gameObject(), [&] { ++done; }, "ET-Press", c.multiplier);
        EXPECT_FLOAT_EQ(wave.strength, c.strengthAfterFire) << c.what;
        for (int frame = 0; frame < c.framesToDone; ++frame) {
            EXPECT_EQ(done, 0) << c.what << ": still easing at frame " << frame;
            rig.Frames(1);
        }
        EXPECT_EQ(done, 1) << c.what;
        // The longest way back is that of the hit alone, from 3 to 1: 2 units at 1 unit a second,
        // which these 8 frames just cover.
        rig.Frames(8);
        EXPECT_FLOAT_EQ(wave.strength, c.idle) << c.what << ": settles at the idle strength";
        EXPECT_NEAR(wave.gameObject().transform().localPosition().y, c.idle * std::sin(wave.t), 1e-4f)
            << c.what << ": the pose swings by the sample";
    }
}

TEST(EffectWaveKinds, EachKindWritesTheSampleIntoItsOwnPartOfThePose) {
    EffectRig rig;
    auto& rotation = MakeWave<EffectWaveRotation>({});
    auto& scale = MakeWave<EffectWaveScale>({});
    rig.Frames(1);  // t = 2 rad/s × 0.25 s
    const float w = std::sin(0.5f);
    EXPECT_FLOAT_EQ(rotation.t, 0.5f);
    EXPECT_NEAR(rotation.gameObject().transform().localEulerAngles().y, w, 1e-3f) << "degrees";
    // Scale adds the sample to 1: sin(0.5) is about 0.479, so y comes to about 1.479, while the
    // rotation above takes the same sample as its angle.
    EXPECT_NEAR(scale.gameObject().transform().localScale().y, 1.0f + w, 1e-5f);
    EXPECT_FLOAT_EQ(scale.gameObject().transform().localScale().x, 1.0f) << "an axis without a share keeps 1";
}

TEST(EffectWaveKinds, AHitThatRestartsThePhaseSwellsFromRestInsteadOfJumping) {
    for (const bool restart : {false, true}) {
        EffectRig rig;
        auto& scale = MakeWave<EffectWaveScale>({3.0f, 0.0f, false, false, restart});
        rig.Frames(3);  // the phase has moved on to 1.5 rad
        fx::FireEffect(scale.gameObject(), "ET-Press");
        rig.Frames(1);  // one step of 0.5 rad, the strength eased from 3 to 2.75
        // Without a restart the step goes from 1.5 to 2 rad and the sample is about 2.50; with one
        // it goes from 0 to 0.5 rad and gives about 1.32.
        const float expected = restart ? 2.75f * std::sin(0.5f) : 2.75f * std::sin(2.0f);
        EXPECT_NEAR(scale.gameObject().transform().localScale().y, 1.0f + expected, 1e-4f)
            << (restart ? "restarted" : "carried on");
    }
}
