/*
 * Checks small helpers for angles, numbers, vectors, volume, text, time and JSON, mostly by
 * feeding them fixed values with known results. Many cases pin down what happens at the edges:
 * zero directions, angles beyond a full turn, layers out of range, silence and malformed text.
 * Only the interface time test needs a runtime, as its values come from running frames.
 */
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "modules/utilitycollection/AngleExtensionMethods.h"
#include "modules/utilitycollection/JsonExtensionMethods.h"
#include "modules/utilitycollection/NumericalExtensionMethods.h"
#include "modules/utilitycollection/ObjectLayer.h"
#include "modules/utilitycollection/SoundExtensionMethods.h"
#include "modules/utilitycollection/StringExtensionMethods.h"
#include "modules/utilitycollection/VectorBool.h"
#include "modules/utilitycollection/VectorExtensionMethods.h"
#include "modules/utilitycollection/WispUtility.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

using namespace WispModules::UtilityCollection;

TEST(AngleExtensionMethods, AnglesAreCountedFromUpCounterClockwise) {
    using namespace AngleExtensionMethods;
    struct Case {
        engine::Vector2 delta;
        float angle;
    } cases[] = {{{0, 1}, 0}, {{-1, 0}, 90}, {{0, -1}, 180}, {{1, 0}, 270}, {{0, 0}, 0}, {{1, 1}, 315}};
    for (const Case& c : cases)
        EXPECT_NEAR(GetAngle(c.delta), c.angle, 1e-3f) << c.delta.x << "," << c.delta.y;
    EXPECT_EQ(CorrectAngle(-30.0f), 330.0f);
    // A full turn stays 360 and is not folded to 0, while 725 loses two turns and becomes 5.
    EXPECT_EQ(CorrectAngle(360.0f), 360.0f);
    EXPECT_EQ(CorrectAngle(725.0f), 5.0f);
    // The first angle is shifted by full turns until it lies near the second: 350 becomes -10
    // beside 0, and -170 becomes 190 beside 180. Plain subtraction then gives the short way round.
    EXPECT_EQ(ComparisonAngle(350.0f, 0.0f), -10.0f);
    EXPECT_EQ(ComparisonAngle(-170.0f, 180.0f), 190.0f);
    // The turn is about the z axis, so z passes through unchanged.
    const engine::Vector3 turned = RotateVector(engine::Vector3(1, 0, 5), 90.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    EXPECT_EQ(turned.z, 5.0f);
}

TEST(NumericalExtensionMethods, TimeStringsAndRemaps) {
    using namespace NumericalExtensionMethods;
    struct Case {
        float time;
        bool twoDigits;
        const char* text;
    } cases[] = {
        {75.9f, false, "1:15"}, {75.9f, true, "01:15"}, {5.0f, true, "00:05"}, {600.0f, false, "10:00"}};
    for (const Case& c : cases) EXPECT_EQ(TimeString(c.time, c.twoDigits), c.text);
    // (15 - 10) / (20 - 10) = 0.5, and half of the way from 0 to 100 is 50. An input of 30 gives a
    // factor of 2 and so 200.
    EXPECT_FLOAT_EQ(LinearRemap(15.0f, 10.0f, 20.0f, 0.0f, 100.0f), 50.0f);
    EXPECT_FLOAT_EQ(LinearRemap(30.0f, 10.0f, 20.0f, 0.0f, 100.0f), 200.0f) << "not clamped";
    // The second argument is the chance of a negative sign. 0 never flips, and 1.1 lies above any
    // draw between 0 and 1, so both results are certain.
    EXPECT_EQ(WithRandomSign(3, 0.0f), 3);
    EXPECT_EQ(WithRandomSign(3.0f, 1.1f), -3.0f);
}

TEST(UtilityHelpers, SmallRecordsAndHelpers) {
    ObjectLayer layer;
    layer.SetLayer(5);
    EXPECT_EQ(layer.mask(), 1 << 5);
    // Neither 0 nor 32 is accepted, and a refused value leaves the earlier layer 5 in place.
    layer.SetLayer(0);
    layer.SetLayer(32);
    EXPECT_EQ(static_cast<int>(layer), 5);

    const Vector3Bool flags{true, false, true};
    // An unset flag swaps its component for the value that changes nothing: 1 when multiplying, 0
    // when adding.
    EXPECT_EQ(flags.Apply({2, 3, 4}, VectorBoolType::multiply), engine::Vector3(2, 1, 4));
    EXPECT_EQ(flags.Apply({2, 3, 4}, VectorBoolType::add), engine::Vector3(2, 0, 4));

    EXPECT_FLOAT_EQ(SoundExtensionMethods::VolumeToDecibels(1.0f), 0.0f);
    // 20 × log10(0.5) is about -6.02. A volume of 0 has no finite logarithm, so it gets the fixed
    // floor of -200.
    EXPECT_NEAR(SoundExtensionMethods::VolumeToDecibels(0.5f), -6.0206f, 1e-4f);
    EXPECT_EQ(SoundExtensionMethods::VolumeToDecibels(0.0f), -200.0f);
    // SetVolumeParameter accepts any type with a matching SetFloat, so a map can stand in for a
    // real mixer and show what was written.
    struct Mixer {
        std::map<std::string, float> values;
        void SetFloat(std::string_view name, float v) { values[std::string(name)] = v; }
    } mixer;
    SoundExtensionMethods::SetVolumeParameter(mixer, "music", 0.0f);
    EXPECT_EQ(mixer.values["music"], -200.0f);

    EXPECT_EQ(StringExtensionMethods::Truncate("moodslope", 4), "mood");
    EXPECT_EQ(StringExtensionMethods::Truncate("mood", 9), "mood");
    EXPECT_EQ(WispUtility::Sign(0.0f), 0.0f);
    EXPECT_EQ(WispUtility::AxisVector(Axis3D::y, 2.0f), engine::Vector3(0, 2, 0));
    // The arguments are the line's direction, a point on the line and the point to project. The
    // horizontal line through (0, 1) is nearest to (3, 5) at (3, 1), and the direction's length of
    // 2 makes no difference.
    EXPECT_EQ(VectorExtensionMethods::NearestPointOnLine(engine::Vector2(2, 0), engine::Vector2(0, 1),
                                                         engine::Vector2(3, 5)),
              engine::Vector2(3, 1));
    EXPECT_EQ(VectorExtensionMethods::NearestPointOnAxis(engine::Vector3(0), engine::Vector3(1, 2, 3)),
              engine::Vector3(0))
        << "a zero direction gives zero";
}

TEST(WispUtility, InterfaceTimeIgnoresTheTimeScaleAndIsCapped) {
    engine::Runtime runtime;
    // With the world stopped, a nonzero interface time can only come from the unscaled frame time.
    engine::Time::SetTimeScale(0.0f);
    engine::Time::SetMaximumParticleDeltaTime(0.03f);
    runtime.Frame(0.02f);
    EXPECT_FLOAT_EQ(WispUtility::interfaceDeltaTime(), 0.02f);
    EXPECT_EQ(WispUtility::GetDeltaTime(TimeType::deltaTime), 0.0f);
    runtime.Frame(0.1f);
    // The frame of 0.1 s is longer than the maximum set above, so 0.03 is reported.
    EXPECT_FLOAT_EQ(WispUtility::GetDeltaTime(TimeType::interfaceDeltaTime), 0.03f);
}

namespace {
struct Record {
    int score = 0;
    std::string name;
    engine::Vector2 at{0.0f};
    // One function serves reading and writing. The order of the calls is the order of the keys in
    // the written text.
    void Reflect(engine::Reflector& r) {
        r.Field("score", score);
        r.Field("name", name);
        r.Field("at", at);
    }
};
}  // namespace

TEST(JsonExtensionMethods, RecordsRoundTripInDeclarationOrder) {
    Record record{3, "rider", {1.5f, 2.0f}};
    const std::string text = JsonExtensionMethods::ToJsonText(record);
    EXPECT_EQ(text, R"({"score":3,"name":"rider","at":[1.5,2.0]})");
    const Record back = JsonExtensionMethods::ToJsonObject<Record>(text);
    EXPECT_EQ(back.score, 3);
    EXPECT_EQ(back.name, "rider");
    EXPECT_EQ(back.at, engine::Vector2(1.5f, 2.0f));

    testsupport::LogCapture log;
    // Text that can't be parsed yields a default record and one logged error, with no exception
    // for the caller to handle.
    EXPECT_EQ(JsonExtensionMethods::ToJsonObject<Record>("{not json").score, 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::error), 1);
}

TEST(JsonExtensionMethods, HostileTextIsRefusedWithAShortLine) {
    // Nested far past any record: refused before anything walks it (this overflowed the stack
    // once it reached the log), and the log gets a short start of the text, not all of it.
    const std::string deep = R"({"score": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    testsupport::LogCapture log;
    EXPECT_EQ(JsonExtensionMethods::ToJsonObject<Record>(deep).score, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::error, "nests lists and objects deeper than"), 1);
    for (const auto& [level, text] : log.lines()) EXPECT_LT(text.size(), 300u);
}
