// The sound pool through the loopback device: what plays is mixed and measured.

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "modules/soundcontrol/Sound.h"
#include "modules/soundcontrol/SoundManager.h"
#include "modules/soundcontrol/SoundPlayer.h"
#include "tests/modules/soundcontrol/SoundRun.h"
#include "tests/support/LogCapture.h"

using namespace WispModules::SoundControl;
using soundtests::kRate;

namespace {

// Builds sounds over generated mono tones and keeps what they need alive. Each Sound sits behind a
// unique_ptr, so a reference from MakeSound stays valid when a later call grows the vector, which
// the roll-off test relies on. The sounds outlive the players that use them, because TearDown
// destroys the runtime before these members go.
class SoundPoolTest : public soundtests::SoundRun {
protected:
    // At the default 441 Hz and kRate 44100 one period is exactly 100 samples. The output is the
    // fixture's effects group, so the tone passes through the mixer's group chain before it is
    // measured.
    Sound& MakeSound(float seconds, float frequency = 441.0f) {
        clips_.push_back(engine::AudioClip::Create("tone", soundtests::Sine(frequency, seconds), 1, kRate));
        sounds_.push_back(std::make_unique<Sound>());
        Sound& sound = *sounds_.back();
        sound.SetName("tone");
        sound._clip = clips_.back();
        sound._output = &effects;
        return sound;
    }
    std::vector<engine::AudioClip*> clips_;
    std::vector<std::unique_ptr<Sound>> sounds_;
};

}  // namespace

TEST_F(SoundPoolTest, PlayersAreReusedWhenIdleAndTheSoundIsHeardUntilItEnds) {
    Sound& sound = MakeSound(0.3f);
    SoundPlayer* first = sound.Play();
    SoundPlayer* second = sound.Play(engine::Vector3(3.0f, 4.0f, 0.0f));
    ASSERT_NE(first, second) << "a busy player is never handed out";
    SoundManager& manager = *SoundManager::instance();
    EXPECT_EQ(manager.players().size(), 2u);
    EXPECT_EQ(second->transform().position(), engine::Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(second->transform().parent(), &manager.playerGroupObj()->transform());
    EXPECT_EQ(manager.playerGroupObj()->name(), "SoundPlayerGroup");
    // A sine of amplitude 0.5 has an rms near 0.35 before any gain, so the limit of 0.1 only tells
    // sound from silence.
    EXPECT_GT(Mix(0.1f).rms, 0.1f) << "two tones at half scale";
    // Both are still running: Mix took one frame, 0.05 s of settling and 0.1 s of measuring, well
    // short of the 0.3 s clip.
    EXPECT_EQ(manager.activePlayerCount(), 2u);

    Frames(30);  // well past the clip's end
    EXPECT_EQ(manager.activePlayerCount(), 0u);
    // An ended player is switched off and lets go of its sound but stays in the pool, which is
    // what makes the reuse below possible.
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->sound(), nullptr);
    EXPECT_LT(Mix(0.1f).rms, 1e-4f) << "an idle pool is silent";

    EXPECT_EQ(sound.Play(), first) << "the first idle player is reused";
    EXPECT_EQ(manager.players().size(), 2u) << "the pool does not grow while one is idle";
    // The counters count plays, not players: three Play calls on two pooled players give 3, both
    // in total and under the sound's name.
    EXPECT_EQ(manager.played(), 3);
    EXPECT_EQ(manager.playedByName().at("tone"), 3);
}

TEST_F(SoundPoolTest, PlayEndIsToldOnceAndAReusedPlayerStartsWithoutListeners) {
    // The clip lasts three frames of 1/60 s, so each run of ten frames below goes past its end.
    Sound& sound = MakeSound(0.05f);
    int told = 0;
    SoundPlayer* player = sound.Play();
    player->onPlayEnd.Subscribe([&](SoundPlayer& ended) {
        EXPECT_EQ(&ended, player);
        ++told;
    });
    Frames(10);
    EXPECT_EQ(told, 1);
    // The same player has to come back here. With another one, the unchanged count below would say
    // nothing about the old listener.
    ASSERT_EQ(sound.Play(), player);
    Frames(10);
    EXPECT_EQ(told, 1) << "the old listener was dropped with the first ending";
}

TEST_F(SoundPoolTest, VolumeAndPitchFollowTheAssetVariationAndModifiers) {
    // Two seconds leave room for the doubled pitch below, which plays the clip out in one second
    // while Mix needs a little over half of that.
    Sound& sound = MakeSound(2.0f);
    SoundPlayer* full = sound.Play();
    const soundtests::Level reference = Mix(0.5f);
    full->Stop();

    sound._volume = 0.5f;
    sound._pitch = 2.0f;
    // The arguments are a volume modifier and a pitch modifier on top of the asset: volume 0.5 ×
    // 0.5 = 0.25, pitch 2 × 1 = 2.
    SoundPlayer* quiet = sound.Play(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(quiet->source()->volume, 0.25f);
    const soundtests::Level changed = Mix(0.5f);
    EXPECT_NEAR(changed.rms / reference.rms, 0.25f, 0.02f);
    // Upward crossings count periods, so their ratio measures pitch: half a second holds about 220
    // at 441 Hz and about 441 at double pitch.
    EXPECT_NEAR(static_cast<float>(changed.crossings) / static_cast<float>(reference.crossings), 2.0f, 0.05f);
    quiet->Stop();

    // Back to 1, so that the bounds below come from the variation ranges and the modifiers alone.
    sound._volume = 1.0f;
    sound._pitch = 1.0f;
    sound._volumeVariation = {true, 0.5f, 0.6f};
    sound._pitchVariation = {true, 1.2f, 1.3f};
    // The values are drawn at random, so the range is checked over twenty plays. With a modifier
    // of 2 the pitch range 1.2 to 1.3 becomes 2.4 to 2.6.
    for (int i = 0; i < 20; ++i) {
        SoundPlayer* varied = sound.Play(1.0f, 2.0f);
        EXPECT_GE(varied->source()->volume, 0.5f);
        EXPECT_LE(varied->source()->volume, 0.6f);
        EXPECT_GE(varied->source()->pitch, 2.4f);
        EXPECT_LE(varied->source()->pitch, 2.6f);
        varied->Stop();
    }
}

TEST_F(SoundPoolTest, ARandomSoundPicksAmongItsClips) {
    Sound& sound = MakeSound(1.0f, 441.0f);
    engine::AudioClip* low = sound._clip;
    engine::AudioClip* high = engine::AudioClip::Create("high", soundtests::Sine(882.0f, 1.0f), 1, kRate);
    sound._randomAudioClip = true;
    // The low clip is also the sound's single clip, so only plays of the high one prove that the
    // list is used.
    sound._clips = {low, high};
    int lows = 0, highs = 0;
    for (int i = 0; i < 40; ++i) {
        SoundPlayer* player = sound.Play();
        if (player->clip() == low) ++lows;
        if (player->clip() == high) ++highs;
        player->Stop();
    }
    // The sum rules out a play with no clip or a foreign one. The loose limits of 5 allow for
    // chance: with even picks, a count of 5 or less in 40 comes up less than twice in a million
    // runs.
    EXPECT_EQ(lows + highs, 40);
    EXPECT_GT(lows, 5);
    EXPECT_GT(highs, 5);
}

TEST_F(SoundPoolTest, ASoundWhoseClipIsMissingOrUnreadableLogsOnceAndPlaysNothing) {
    // Two ways to have no clip: here the description and the audio file both exist but the audio
    // can't be decoded, while the second sound names a clip for which nothing was written.
    Write("sounds/broken.json", R"({"type": "AudioClip"})");
    Write("sounds/broken.ogg", "not a sound file");
    Write("data/sounds/unreadable.json", R"({"type": "Sound", "clip": "sounds/broken"})");
    Write("data/sounds/missing.json", R"({"type": "Sound", "clip": "sounds/nothere"})");
    for (const char* path : {"data/sounds/unreadable", "data/sounds/missing"}) {
        SCOPED_TRACE(path);
        // A fresh capture for each path, opened before the load, keeps one sound's warning out of
        // the other's count.
        testsupport::LogCapture log;
        Sound* sound = engine::Assets::Load<Sound>(path);
        ASSERT_NE(sound, nullptr);
        SoundPlayer* player = sound->Play();
        // The second play of the same sound is what tests "once": both calls find no clip, yet one
        // warning is expected. Play still returns a player, which is then freed within the frames
        // below.
        sound->Play();
        EXPECT_LT(Mix(0.1f).rms, 1e-4f);
        Frames(2);
        EXPECT_FALSE(player->gameObject().activeSelf()) << "the player frees itself";
        EXPECT_EQ(log.Count(engine::LogLevel::warning, "has no playable clip"), 1);
    }
}

TEST_F(SoundPoolTest, EditingAnAssetReachesThePlayersOfIt) {
    Sound& sound = MakeSound(2.0f);
    SoundPlayer* player = sound.Play();
    sound._volume = 0.3f;
    // The new volume is expected as soon as this call returns, with no frame run in between, so a
    // playing source is updated by the notification itself.
    sound.NotifyChanged();
    EXPECT_FLOAT_EQ(player->source()->volume, 0.3f);
}

TEST_F(SoundPoolTest, APositionalSoundWithACustomRollOffIsHeardByItsCurve) {
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    // A plain sound of the same tone gives the full level. The checks below divide by it, so gains
    // common to both cancel out.
    Sound& flat = MakeSound(3.0f);
    SoundPlayer* reference = flat.Play();
    reference->SetLoop(true);
    const float full = Mix(0.3f).rms;
    reference->Stop();
    ASSERT_GT(full, 0.1f);

    Sound& sound = MakeSound(3.0f);
    sound._spatialBlend = 1.0f;
    sound._maxDistance = 20.0f;
    // The curve's keys are in distance units, not fractions of the maximum distance: the key at 10
    // is the one heard at distance 10.
    sound._rollOffMode = engine::AudioRolloffMode::custom;
    // Flat tangents: at each key the curve is exactly the key's value.
    sound._volumeRollOff.keys = {{0.0f, 1.0f}, {10.0f, 0.25f}, {20.0f, 0.0f}};
    struct Case {
        float distance;
        float heard;  // of the full level
    };
    // At 10 the logarithmic roll-off would give 0.1: the curve's 0.25 is what is heard. Past
    // the maximum distance the curve's last value holds.
    for (const Case c : {Case{0.0f, 1.0f}, Case{10.0f, 0.25f}, Case{30.0f, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        // Straight ahead of the listener, so both channels hear it alike (only the left is measured).
        SoundPlayer* player = sound.Play(engine::Vector3(0.0f, 0.0f, c.distance));
        // Looping keeps the tone going through the whole measurement, so a low reading can only
        // come from the roll-off.
        player->SetLoop(true);
        EXPECT_EQ(player->source()->rolloffMode, engine::AudioRolloffMode::custom);
        EXPECT_NEAR(Mix(0.3f).rms / full, c.heard, 0.03f);
        player->Stop();
    }
}
