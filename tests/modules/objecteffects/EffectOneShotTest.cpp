// One-shot kinds through the real players: the sound pool and the screen-shake manager.

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "modules/objecteffects/EffectScreenShake.h"
#include "modules/objecteffects/EffectSound.h"
#include "modules/screeneffects/ScreenShakeManager.h"
#include "modules/soundcontrol/SoundManager.h"
#include "modules/soundcontrol/SoundPlayer.h"
#include "tests/modules/objecteffects/EffectRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace effecttests;
using WispModules::ScreenEffects::ScreenShake;
using WispModules::ScreenEffects::ScreenShakeManager;
using WispModules::ScreenEffects::ScreenShakePlayer;
using WispModules::SoundControl::Sound;
using WispModules::SoundControl::SoundManager;
using WispModules::SoundControl::SoundPlayer;

namespace {

// Adds one effect of the given kind with a single reaction. The reaction is copied into the
// settings, so later changes have to be made through the effect's settings and not on the caller's
// variable.
template <class Kind, class Reaction>
Kind& AddOneShot(engine::GameObject& object, const Reaction& reaction) {
    auto* effect = object.template AddComponent<Kind>();
    effect->settings.SetConstant().reactions.push_back(reaction);
    return *effect;
}

// The pool can hold empty entries and players without a sound; both are passed over, so the size
// of the result is the number of sounds playing.
std::vector<const SoundPlayer*> SoundsPlaying() {
    std::vector<const SoundPlayer*> out;
    for (const auto& player : SoundManager::instance()->players())
        if (player && player->sound()) out.push_back(player.Get());
    return out;
}

// Finished players may still be in the manager's list, so only the live ones are returned.
std::vector<const ScreenShakePlayer*> ShakesLive() {
    std::vector<const ScreenShakePlayer*> out;
    for (const auto& player : ScreenShakeManager::instance()->players())
        if (player->isLive()) out.push_back(player.get());
    return out;
}

}  // namespace

// No frame is run in this test, so a sound that has started still counts at the later checks: one
// after the first fire, still one after the silent instant call, two after the allowed one.
TEST(EffectOneShotKinds, ASoundPlaysAtTheObjectScaledByTheMultiplierAndInstantCallsAreSilent) {
    EffectRig rig;
    Sound click;
    click.SetName("click");
    // 4410 samples at 44100 a second make a clip of a tenth of a second.
    std::vector<std::int16_t> samples(4410, 1000);
    click._clip = engine::AudioClip::Create("click", samples, 1, 44100);
    auto* button = engine::GameObject::Create("Button");
    button->SetActive(false);
    button->transform().SetLocalPosition({3, 4, 0});
    EffectSoundReaction reaction;
    reaction.eventType = EffectEventType::GetEventTypeByName("ET-Press");
    reaction.playSound = &click;
    reaction.volumeModifier = 0.8f;
    reaction.pitchModifier = 1.2f;
    auto& sound = AddOneShot<EffectSound>(*button, reaction);
    // With this on, the fire's multiplier scales the volume: 0.8 × 0.5 = 0.4. The pitch stays at
    // 1.2.
    sound.settings.value()->applyRangeToVolume = true;
    // Refers to the copy held by the effect; setting playIfInstant on the local `reaction` would
    // change nothing.
    EffectSoundReaction& authored = sound.settings.value()->reactions[0];
    button->SetActive(true);

    int done = 0;
    fx::FireEffect(
        *button, [&] { ++done; }, "ET-Press", 0.5f);
    EXPECT_EQ(done, 1) << "a one-shot never makes anyone wait";
    auto playing = SoundsPlaying();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->sound(), &click);
    EXPECT_FLOAT_EQ(playing[0]->volumeModifier(), 0.4f) << "volume by the multiplier";
    EXPECT_FLOAT_EQ(playing[0]->pitchModifier(), 1.2f) << "pitch not";
    // The button has no parent, so its local position is also its world position.
    EXPECT_EQ(playing[0]->transform().position(), engine::Vector3(3, 4, 0));

    fx::FireEffect(*button, "ET-Press", 1.0f, true);
    EXPECT_EQ(SoundsPlaying().size(), 1u) << "an instant call stays silent";
    authored.playIfInstant = true;
    fx::FireEffect(*button, "ET-Press", 1.0f, true);
    EXPECT_EQ(SoundsPlaying().size(), 2u) << "unless the reaction plays on instant calls";
}

// The first half checks what a shake takes from its reaction and its object, the second which
// shake times are refused.
TEST(EffectOneShotKinds, AShakeTakesTheModifiersAndDirectionAndAnEndlessOneIsRefused) {
    EffectRig rig;
    ScreenShake bump;
    bump._time.SetConstant(0.5f);
    auto* rock = engine::GameObject::Create("Rock");
    rock->SetActive(false);
    rock->transform().SetLocalRotation(engine::QuaternionAngleZ(30.0f));
    EffectScreenShakeReaction reaction;
    reaction.eventType = EffectEventType::GetEventTypeByName("ET-Press");
    reaction.shake = &bump;
    reaction.frequencyModifier = 3.0f;
    reaction.strengthModifier = 2.0f;
    auto& shake = AddOneShot<EffectScreenShake>(*rock, reaction);
    EffectScreenShakeSettings& s = *shake.settings.value();
    // Strength follows the multiplier, 2 × 0.5 = 1, while the frequency stays at 3. The angle
    // comes from the object's turn of 30 degrees and is negated by invertDirection, which gives
    // -30.
    s.applyRangeToStrength = true;
    s.useBehaviourDirection = true;
    shake.invertDirection = true;
    rock->SetActive(true);

    // The rock has no reaction to ET-IsVisible, and its reaction to ET-Press doesn't play on an
    // instant call, so neither fire may leave a live shake.
    fx::FireEffect(*rock, "ET-IsVisible", 1.0f, true);
    fx::FireEffect(*rock, "ET-Press", 1.0f, true);
    EXPECT_TRUE(ShakesLive().empty()) << "instant calls do not shake";
    fx::FireEffect(*rock, "ET-Press", 0.5f);
    auto live = ShakesLive();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_FLOAT_EQ(live[0]->frequencyMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(live[0]->strengthMultiplier, 1.0f) << "2 × the multiplier";
    EXPECT_NEAR(live[0]->angle, -30.0f, 1e-3f) << "the object's turn, inverted";

    struct Case {
        const char* what;
        bool constant;
        float constantValue, minimum;
        // Whether the fire must be answered with a warning in place of a shake.
        bool refused;
    };
    // A range is judged by its minimum: 0 to 0.5 is refused although most of its times are above
    // 0, while 0.1 to 0.5 is accepted.
    const Case cases[] = {
        {"constant 0", true, 0.0f, 0.0f, true},
        {"range from 0", false, 0.0f, 0.0f, true},
        {"range from above 0", false, 0.0f, 0.1f, false},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a warning from an earlier case can't satisfy this one.
        testsupport::LogCapture log;
        // Earlier shakes are still live because no frame runs between the fires, so the test
        // checks the increase and not the total.
        const std::size_t before = ShakesLive().size();
        // The reaction points at `bump`, so these changes reach the next fire without touching the
        // effect.
        bump._time.useConstant = c.constant;
        bump._time.constant.SetConstant(c.constantValue);
        bump._time.minimum.SetConstant(c.minimum);
        bump._time.maximum.SetConstant(0.5f);
        fx::FireEffect(*rock, "ET-Press");
        EXPECT_EQ(log.Has(engine::LogLevel::warning, "Warning! EffectScreenShake on Rock does nothing"),
                  c.refused)
            << c.what;
        // Checked together with the log: a refused shake warns and adds no player, an accepted one
        // adds one player and doesn't warn.
        EXPECT_EQ(ShakesLive().size(), before + (c.refused ? 0 : 1)) << c.what;
    }
}
