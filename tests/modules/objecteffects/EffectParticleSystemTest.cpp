// Particle profiles and play/stop through the real particle system, simulated headless.

#include "engine/particles/ParticleSystem.h"
#include "modules/objecteffects/EffectParticleSystem.h"
#include "modules/objecteffects/EffectParticleSystemPlay.h"
#include "tests/modules/objecteffects/EffectRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace effecttests;
using M = WispModules::ObjectEffects::EffectParticleSystemMultiplier;
using WispModules::DynamicVariables::LerpMoveMode;

namespace {

// A short form of an effect profile with a single scaled setting. `tintFill` works as a switch:
// above 0 the tint is used in full, whatever the number.
struct Profile {
    M setting;
    float multiplier;
    engine::Color tint{1, 1, 1, 1};
    float tintFill = 0.0f;  // 0: no colour
};

// Snow (rate 10 a second) with one profile per entry, fills moving two units a second; "ET-Press"
// drives profile `index`.
EffectParticleSystem& MakeSnow(const std::vector<Profile>& profiles, int index, bool overlap) {
    // The object stays inactive until the end, so the effect sets up with its profiles and its
    // reaction in place. With playOnAwake off, switching it on starts no particles, and a test
    // that wants them calls Play itself.
    auto* object = engine::GameObject::Create("Snow");
    object->SetActive(false);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->main.playOnAwake = false;
    auto* effect = object->AddComponent<EffectParticleSystem>();
    EffectParticleSystemSettings& s = effect->settings.SetConstant();
    s.overlap = overlap;
    for (const Profile& p : profiles) {
        EffectParticleSystemProfile& profile = s.profiles.emplace_back();
        profile.speed.mode = LerpMoveMode::move;
        // Two units a second is 0.5 a frame, so a fill needs two frames from 0 to 1.
        profile.speed.moveSpeed.SetConstant(2.0f);
        profile.settings.push_back({p.setting, p.multiplier});
        profile.color.color->SetConstant(p.tint);
        // A profile without a tint has to say so, as its colour is set either way and would
        // otherwise take part.
        profile.color.colorUse = p.tintFill > 0.0f ? WispModules::DynamicVariables::ColorUse::full
                                                   : WispModules::DynamicVariables::ColorUse::nothing;
    }
    EffectParticleSystemReaction& reaction = s.reactions.emplace_back();
    reaction.eventType = EffectEventType::GetEventTypeByName("ET-Press");
    // The index isn't checked against the profiles here; the tests change it later through the
    // effect's settings.
    reaction.profileIndex = index;
    object->SetActive(true);
    return *effect;
}

}  // namespace

TEST(EffectParticleSystemKind, ProfilesScaleTheSystemByTheirFillAndMultiply) {
    struct Case {
        const char* what;
        std::vector<Profile> profiles;
        std::vector<float> multipliers;  // one fire at profile i with multipliers[i], instantly
        // With overlap, a profile driven earlier keeps its fill. Without it, driving one sends the
        // others to fill 0, so in the third case the rate is back at 1 while the speed is 3.
        bool overlap;
        float rate, speed;
    };
    const Case cases[] = {
        {"rate × 0 at fill 0.5 halves the rate", {{M::rateOverTime, 0.0f}}, {0.5f}, false, 0.5f, 1.0f},
        {"two active profiles multiply",
         {{M::rateOverTime, 0.0f}, {M::rateOverTime, 3.0f}},
         {0.5f, 1.0f},
         true,
         1.5f,
         1.0f},
        {"without overlap the other profile heads back to 0",
         {{M::rateOverTime, 0.0f}, {M::startSpeed, 3.0f}},
         {0.5f, 1.0f},
         false,
         1.0f,
         3.0f},
        {"fill 0 leaves the system as authored", {{M::startSpeed, 3.0f}}, {0.0f}, false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        EffectParticleSystem& snow = MakeSnow(c.profiles, 0, c.overlap);
        auto& reaction = snow.settings.value()->reactions[0];
        // Fires at the profiles in order, so the last one is the one driven when the values are
        // read. The fires are instant, so the fills are in place without a frame.
        for (std::size_t i = 0; i < c.multipliers.size(); ++i) {
            reaction.profileIndex = static_cast<int>(i);
            fx::FireEffect(snow.gameObject(), "ET-Press", c.multipliers[i], true);
        }
        EXPECT_FLOAT_EQ(snow.particles->emission.rateOverTimeMultiplier, c.rate) << c.what;
        EXPECT_FLOAT_EQ(snow.particles->main.startSpeedMultiplier, c.speed) << c.what;
    }
}

// Follows one profile that takes the rate to 0 and tints red over two frames, then sends the
// reaction to a profile that doesn't exist.
TEST(EffectParticleSystemKind, FillsMoveOverFramesTintTheStartColourAndStopTheEmission) {
    EffectRig rig;
    EffectParticleSystem& snow = MakeSnow({{M::rateOverTime, 0.0f, {1, 0, 0, 1}, 1.0f}}, 0, false);
    snow.particles->Play();
    int done = 0;
    fx::FireEffect(
        snow.gameObject(), [&] { ++done; }, "ET-Press");
    rig.Frames(1);
    // Half way after one frame, so the caller must still be waiting.
    EXPECT_FLOAT_EQ(snow.operators[0].fill, 0.5f);
    EXPECT_EQ(done, 0);
    rig.Frames(1);
    EXPECT_EQ(done, 1) << "complete when the fill arrived";
    EXPECT_FLOAT_EQ(snow.particles->emission.rateOverTimeMultiplier, 0.0f);
    const engine::Color start = snow.particles->main.startColor;
    EXPECT_FLOAT_EQ(start.g, 0.0f) << "tinted red";
    EXPECT_FLOAT_EQ(start.r, 1.0f);

    // Particles that came out before the rate reached 0 live out their time, so the count only
    // drops to 0 after these frames.
    rig.Frames(8);  // twice the particles' lifetime
    EXPECT_EQ(snow.particles->particleCount(), 0) << "no more snow falls at a rate of 0";

    testsupport::LogCapture log;
    // There is one profile, so only index 0 is valid. The fire must log an error and not leave its
    // caller waiting.
    snow.settings.value()->reactions[0].profileIndex = 3;
    fx::FireEffect(
        snow.gameObject(), [&] { ++done; }, "ET-Press");
    // The counter is carried on from above: one for the finished fill and one for the fire that
    // couldn't play.
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::error, "Effect ParticleSystem reaction Snow profile index out of bounds!"));
}

// This effect keeps its events in two lists of its own, one that starts the particle system and
// one that stops it, and a fire never has to wait for it.
TEST(EffectParticleSystemPlayKind, PlaysAndStopsOnItsEventsInstantCallsOnlyWhenAllowed) {
    EffectRig rig;
    auto* object = engine::GameObject::Create("Sparks");
    object->SetActive(false);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    // Without this the system could start when the object is switched on, and the checks below
    // couldn't tell that from a start by the event.
    particles->main.playOnAwake = false;
    auto* play = object->AddComponent<EffectParticleSystemPlay>();
    play->triggeringEvents = {EffectEventType::GetEventTypeByName("ET-Appearing")};
    play->stopEvents = {EffectEventType::GetEventTypeByName("ET-Disappearing")};
    object->SetActive(true);
    ASSERT_FALSE(particles->isPlaying());

    int done = 0;
    fx::FireEffect(
        *object, [&] { ++done; }, "ET-Appearing", 1.0f, true);
    EXPECT_FALSE(particles->isPlaying()) << "an instant call does not start it";
    EXPECT_EQ(done, 1) << "nobody waits on it";
    fx::FireEffect(*object, "ET-Appearing");
    EXPECT_TRUE(particles->isEmitting());
    // Lets some particles out, so that the stop below has something to leave behind.
    rig.Frames(2);
    ASSERT_GT(particles->particleCount(), 0);
    fx::FireEffect(*object, "ET-Disappearing");
    // Stopping ends the emission only; the particles already out are kept, so emission and count
    // are checked apart.
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_GT(particles->particleCount(), 0) << "what is out lives on";
    // Set after the effect has been set up and fired, and the next fire follows it, so the flag is
    // read at each fire.
    play->playIfInstant = true;
    fx::FireEffect(*object, "ET-Appearing", 1.0f, true);
    EXPECT_TRUE(particles->isEmitting()) << "instant calls play when allowed";
}
