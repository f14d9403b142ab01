// Mixer parameters: ranges, easing in real time, extra targets and stored values, heard
// through the loopback device where it matters.

#include "engine/time/Time.h"
#include "modules/soundcontrol/Sound.h"
#include "modules/soundcontrol/SoundManager.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "tests/modules/soundcontrol/SoundRun.h"
#include "tests/support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

using namespace WispModules::SoundControl;
using Mode = SoundMixerParameter::MultiTargetMode;

namespace {

class MixerParameterTest : public soundtests::SoundRun {
protected:
    // Nothing is read from the mixer or the settings yet. The starting value is fetched at the
    // first use, so a test can still change fields such as persisted after this returns.
    std::unique_ptr<SoundMixerParameter> MakeParameter(const char* name, bool isVolume = true) {
        auto parameter = std::make_unique<SoundMixerParameter>();
        parameter->SetName(name);
        parameter->mixer = &mixer;
        parameter->parameterName = name;
        parameter->isVolume = isVolume;
        return parameter;
    }
    float Read(const char* name) const {
        // Lies below every level these tests expect, the lowest being -200, so a name the mixer
        // does not know shows up as a mismatch.
        float v = -1000.0f;
        mixer.GetFloat(name, v);
        return v;
    }
};

}  // namespace

TEST_F(MixerParameterTest, AVolumeIsWrittenInDecibelsWithinItsRange) {
    auto volume = MakeParameter("EffectsVolume");
    EXPECT_EQ(volume->value(), 1.0f) << "a volume starts at full";
    EXPECT_EQ(Read("EffectsVolume"), 0.0f);
    // The value is held to 0..200 and written as 20 * log10(value): 0.5 gives -6.0206 dB, and 250
    // is cut to 200, which gives 46.0206 dB. Zero has no logarithm, so silence is written as -200
    // dB; -3 is raised to 0 and ends up there too.
    struct Case {
        float set, value, decibels;
    } cases[] = {
        {0.5f, 0.5f, -6.0206f}, {0.0f, 0.0f, -200.0f}, {250.0f, 200.0f, 46.0206f}, {-3.0f, 0.0f, -200.0f}};
    for (const Case& c : cases) {
        volume->SetFloat(c.set, false);
        EXPECT_FLOAT_EQ(volume->value(), c.value) << c.set;
        EXPECT_NEAR(Read("EffectsVolume"), c.decibels, 1e-3f) << c.set;
    }

    auto pitch = MakeParameter("MasterPitch", false);
    pitch->minimum = 0.5f;
    pitch->maximum = 2.0f;
    // Set before the first value() call, which is when the parameter picks up its start from the
    // mixer.
    master.pitch = 1.25f;
    EXPECT_EQ(pitch->value(), 1.25f) << "any other parameter starts from the mixer";
    pitch->SetFloat(5.0f, false);
    // Not a volume, so the number goes to the mixer unconverted, cut to the maximum of 2.
    EXPECT_EQ(Read("MasterPitch"), 2.0f);
}

TEST_F(MixerParameterTest, AHalvedVolumeIsHeardAtHalfTheLevel) {
    auto volume = MakeParameter("EffectsVolume");
    config->parameters = {volume.get()};
    Sound sound;
    // Three seconds of tone outlast the three 0.3 s mixes below, so a drop in level cannot come
    // from the clip running out.
    sound._clip = engine::AudioClip::Create("tone", soundtests::Sine(441.0f, 3.0f), 1, soundtests::kRate);
    sound._output = &effects;
    sound.Play();
    const float full = Mix(0.3f).rms;
    volume->SetFloat(0.5f, false);
    // Compared with the level measured at full volume, so the check does not depend on how loud
    // the tone itself is.
    EXPECT_NEAR(Mix(0.3f).rms / full, 0.5f, 0.02f);
    volume->SetFloat(0.0f, false);
    EXPECT_LT(Mix(0.3f).rms, 1e-4f);
}

TEST_F(MixerParameterTest, AMovingParameterEasesInRealTimeEvenWhilePaused) {
    auto volume = MakeParameter("EffectsVolume");
    volume->instant = false;
    // Two units per second: the way from 0 to 1 takes 0.5 s, or 30 frames, and is half done after
    // 15.
    volume->speed = 2.0f;
    config->parameters = {volume.get()};
    SoundManager::instance()->Setup();
    // Passing true jumps to the value even though the parameter is not instant, which gives the
    // easing a known start at 0.
    volume->SetFloat(0.0f, true);
    volume->SetFloat(1.0f, false);
    EXPECT_EQ(volume->value(), 0.0f) << "not instant: the value moves over the next frames";
    engine::Time::SetTimeScale(0.0f);
    std::vector<float> seen;
    // Subscribed after the jump to 0, so just the eased steps are recorded.
    volume->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    Frames(15);
    EXPECT_NEAR(volume->value(), 0.5f, 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(volume->value(), 1.0f);
    // The value has arrived, so these five frames add nothing to the 30 changes already seen.
    Frames(5);
    EXPECT_EQ(seen.size(), 30u) << "raised on every change, and only then";
    EXPECT_NEAR(Read("EffectsVolume"), 0.0f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(MixerParameterTest, ExtraTargetsCombineByMode) {
    // The three values are 1, 0.5 and 0.8: their product is 0.4 and their average 2.3 / 3, about
    // 0.767.
    struct Case {
        Mode mode;
        float expected;
    } cases[] = {{Mode::multiplied, 0.4f},
                 {Mode::lowest, 0.5f},
                 {Mode::highest, 1.0f},
                 {Mode::average, (1.0f + 0.5f + 0.8f) / 3.0f}};
    for (const Case& c : cases) {
        auto parameter = MakeParameter("EffectsVolume");
        parameter->multiTargetMode = c.mode;
        parameter->SetFloat(1.0f, false);
        // The returned handle names this target for RemoveTarget; the other target stays for the
        // whole case.
        auto a = parameter->AddTarget(0.5f, false);
        parameter->AddTarget(0.8f, false);
        EXPECT_FLOAT_EQ(parameter->value(), c.expected) << static_cast<int>(c.mode);
        // Leaves 1 and 0.8, so the product and the lowest are both 0.8, the highest is 1 and the
        // average 0.9.
        parameter->RemoveTarget(a, false);
        EXPECT_FLOAT_EQ(parameter->DetermineTarget(), c.mode == Mode::multiplied ? 0.8f
                                                      : c.mode == Mode::lowest   ? 0.8f
                                                      : c.mode == Mode::highest  ? 1.0f
                                                                                 : 0.9f);
    }
}

TEST_F(MixerParameterTest, APersistedParameterIsStoredRestoredAndIgnoresExtraTargets) {
    {
        auto music = MakeParameter("EffectsVolume");
        music->persisted = true;
        music->SetFloat(0.25f, false);
        testsupport::LogCapture log;
        music->AddTarget(0.1f, false);
        EXPECT_TRUE(log.Has(engine::LogLevel::warning, "WARNING: MultiTargetValue added to EffectsVolume"));
        // Multiplied in, the extra target would have given 0.025.
        EXPECT_FLOAT_EQ(music->value(), 0.25f) << "the extra target has no effect";
    }
    Frames(30);                                        // the value rests: the file is written
    engine::Settings::SetDefaultPath(settingsFile());  // read back from the file, as at the next start
    auto next = MakeParameter("EffectsVolume");
    // Must be set before the first value() call, which then starts from the stored number instead
    // of full volume.
    next->persisted = true;
    EXPECT_FLOAT_EQ(next->value(), 0.25f);
    // 20 * log10(0.25) is -12.041, so the restored value has reached the mixer as well.
    EXPECT_NEAR(Read("EffectsVolume"), -12.041f, 1e-3f);
}

TEST_F(MixerParameterTest, AStoredValueThatIsNotANumberInRangeFallsBackToTheDefault) {
    // In turn: text, a number too large for a float, one below the range, one above its top of
    // 200, and a boolean. Each gives the default of 1, which is 0 dB.
    const char* stored[] = {R"("loud")", "1e39", "-2", "250", "true"};
    for (const char* value : stored) {
        SCOPED_TRACE(value);
        std::ofstream(settingsFile()) << R"({"test-EffectsVolume": )" << value << "}";
        // Set again after the file is written, so that this round's contents are read and not
        // those of the round before.
        engine::Settings::SetDefaultPath(settingsFile());
        testsupport::LogCapture log;
        auto parameter = MakeParameter("EffectsVolume");
        parameter->persisted = true;
        EXPECT_EQ(parameter->value(), 1.0f);
        EXPECT_EQ(Read("EffectsVolume"), 0.0f);
    }
    std::ofstream(settingsFile()) << R"({"test-EffectsVolume": 200})";
    engine::Settings::SetDefaultPath(settingsFile());
    auto top = MakeParameter("EffectsVolume");
    top->persisted = true;
    EXPECT_EQ(top->value(), 200.0f) << "the top of the range is in range";
}

TEST_F(MixerParameterTest, ADraggedStoredValueIsWrittenAFewTimesASecondOnceItRestsAndAtExit) {
    auto effects = MakeParameter("EffectsVolume");
    effects->persisted = true;
    // Reads the file itself, not the settings in memory. With exceptions turned off, a missing or
    // unparsable file gives a non-object, which is reported as no value.
    auto onDisk = [this]() -> std::optional<float> {
        std::ifstream in(settingsFile());
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object() || !json.contains("test-EffectsVolume")) return std::nullopt;
        return json["test-EffectsVolume"].get<float>();
    };
    // A second of dragging: a new value every frame.
    int writes = 0;
    std::optional<float> last = onDisk();
    for (int frame = 0; frame < 60; ++frame) {
        effects->SetValue(static_cast<float>(frame) / 60.0f);
        runtime->Frame(soundtests::kFrame);
        // The value changes every frame, so a change in the file from one frame to the next marks
        // one write.
        if (onDisk() != last) ++writes;
        last = onDisk();
    }
    EXPECT_GE(writes, 1) << "a long drag is kept on its way";
    EXPECT_LE(writes, 3) << "but not every frame";
    Frames(30);
    EXPECT_NEAR(onDisk().value_or(-1.0f), effects->value(), 1e-6f)
        << "once it rests, the file holds where it ended";

    // One frame after the change is too soon for the value to count as resting, so the file still
    // holds the old number.
    effects->SetValue(0.75f);
    runtime->Frame(soundtests::kFrame);
    EXPECT_NE(onDisk().value_or(-1.0f), 0.75f) << "not yet written";
    // Destroying the runtime has to flush the pending value. The check after it goes through
    // onDisk, which needs the file and not the runtime.
    runtime.reset();  // the game quits
    EXPECT_EQ(onDisk().value_or(-1.0f), 0.75f) << "quitting writes what was pending";
}
