// An audio source faded and bent by its effect, played through the real audio system.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "modules/objecteffects/EffectAudioSource.h"
#include "tests/modules/objecteffects/EffectRig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace effecttests;

namespace {

// A looping hum at full volume and pitch 1; "ET-Press" heads for `volume` (and `pitch` when
// given), both moving two units a second.
EffectAudioSource& MakeHum(float volume, float pitch = -1.0f) {
    auto* object = engine::GameObject::Create("Hum");
    // Inactive until the clip, settings and reaction are all in place, so activation finds a
    // complete set-up.
    object->SetActive(false);
    auto* source = object->AddComponent<engine::AudioSource>();
    // The loop keeps the one-second clip from running out, so a stop seen by a test comes from the
    // effect.
    source->clip = engine::AudioClip::Create("hum", std::vector<std::int16_t>(44100, 1000), 1, 44100);
    source->loop = true;
    auto* effect = object->AddComponent<EffectAudioSource>();
    EffectAudioSourceSettings& s = effect->settings.SetConstant();
    s.volumeSpeed.constant.linearSpeed.SetConstant(2.0f);
    s.pitchSpeed.constant.linearSpeed.SetConstant(2.0f);
    EffectAudioSourceReaction& reaction = s.reactions.emplace_back();
    reaction.eventType = EffectEventType::GetEventTypeByName("ET-Press");
    reaction.volume.SetFloat(volume);
    // A negative pitch leaves the reaction without a pitch target, and the source is then expected
    // to stay at pitch 1.
    if (pitch >= 0.0f) reaction.pitch.SetFloat(pitch);
    object->SetActive(true);
    source->Play();
    return *effect;
}

}  // namespace

// Volume falls from 1 by 0.5 a frame (2 a second over quarter-second frames), so silence, the
// pause and the callback all fall on the second frame.
TEST(EffectAudioSourceKind, AFadeToSilencePausesTheSourceAndAFadeBackResumesIt) {
    EffectRig rig;
    EffectAudioSource& hum = MakeHum(1.0f);
    engine::AudioSource& source = *hum.audioSource;
    ASSERT_TRUE(source.isPlaying());
    int done = 0;
    fx::FireEffect(
        hum.gameObject(), [&] { ++done; }, "ET-Press", 0.0f);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(done, 0);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(source.volume, 0.0f);
    EXPECT_FALSE(source.isPlaying()) << "paused on the frame it went silent";
    EXPECT_EQ(done, 1);

    // Fired without a callback. One frame brings the volume only half way back, which shows that
    // playback resumes as the rise begins and not when it ends.
    fx::FireEffect(hum.gameObject(), "ET-Press", 1.0f);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_TRUE(source.isPlaying()) << "resumed as the volume rose";
}

// The target is the reaction's value scaled by the multiplier: 0.8 at 0.5 gives 0.4. Falling there
// from 1 at 0.5 a frame takes two frames, the second one cut short at the target.
TEST(EffectAudioSourceKind, ValuesFollowTheMultiplierAndOnlyTheUsedOnesMove) {
    struct Case {
        const char* what;
        float volume, pitch, multiplier;
        bool instant;
        float expectVolume, expectPitch;
        // Zero means the callback has already run when FireEffect returns, either because the fire
        // is instant or because the values are already at their targets.
        int framesToDone;
    };
    const Case cases[] = {
        {"volume only, half", 0.8f, -1.0f, 0.5f, false, 0.4f, 1.0f, 2},
        {"pitch up instantly", 1.0f, 2.0f, 1.0f, true, 1.0f, 2.0f, 0},
        {"pitch limited to 3", 1.0f, 5.0f, 1.0f, true, 1.0f, 3.0f, 0},
        {"already there", 1.0f, 1.0f, 1.0f, false, 1.0f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        // A new rig for each case, made before the hum, so no object or half-finished move carries
        // over.
        EffectRig rig;
        EffectAudioSource& hum = MakeHum(c.volume, c.pitch);
        int done = 0;
        fx::FireEffect(
            hum.gameObject(), [&] { ++done; }, "ET-Press", c.multiplier, c.instant);
        for (int frame = 0; frame < c.framesToDone; ++frame) {
            // Checked before each frame, so finishing earlier than the stated count fails as well
            // as finishing later.
            EXPECT_EQ(done, 0) << c.what << ": still moving at frame " << frame;
            rig.Frames(1);
        }
        EXPECT_EQ(done, 1) << c.what;
        EXPECT_FLOAT_EQ(hum.audioSource->volume, c.expectVolume) << c.what;
        EXPECT_FLOAT_EQ(hum.audioSource->pitch, c.expectPitch) << c.what;
    }
}
