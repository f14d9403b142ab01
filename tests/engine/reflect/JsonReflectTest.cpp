/*
 * Checks that a component's fields can be written to JSON and read back, and that bad input costs
 * no more than the values it touches. One component with a field of every kind lists them in
 * Reflect, and the same list serves WriteComponent and ReadComponent. References to objects go
 * through a resolver, which maps an object to an id on writing and back on reading. Problems while
 * reading are logged with the path of the field, and the tests look for those lines.
 */
#include "engine/core/Runtime.h"
#include "engine/reflect/JsonReflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

enum class Mood { calm, stormy, sunny };

// A plain struct, not a component. Having a Reflect of its own lets it serve as a nested field and
// as a list element.
struct Tuning {
    float strength = 1.0f;
    std::vector<int> steps;
    void Reflect(engine::Reflector& r) {
        r.Field("strength", strength);
        r.Field("steps", steps);
    }
};

// Several defaults differ from zero, such as 3, 2.5 and "default", so a field that kept its
// default can be told from one that was reset.
class EveryFieldKind : public engine::Component {
public:
    bool flag = false;
    int count = 3;
    float speed = 2.5f;
    double precise = 0.0;
    std::string label = "default";
    Mood mood = Mood::calm;
    engine::Vector2 offset{0.0f};
    engine::Vector3 position{0.0f};
    engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Quaternion turn = engine::QuaternionIdentity();
    Tuning tuning;
    std::vector<Tuning> layers;
    engine::AnimationCurve curve;
    engine::Gradient colours;
    engine::Ref<engine::Transform> target;

    void Reflect(engine::Reflector& r) override {
        r.Field("flag", flag);
        r.Field("count", count);
        r.Field("speed", speed);
        r.Field("precise", precise);
        r.Field("label", label);
        r.Field("mood", mood);
        r.Field("offset", offset);
        r.Field("position", position);
        r.Field("tint", tint);
        r.Field("turn", turn);
        r.Field("tuning", tuning);
        r.Field("layers", layers);
        r.Field("curve", curve);
        r.Field("colours", colours);
        r.Field("target", target);
    }
};

}  // namespace

// The names are given in the order of the enumerators; Mood::sunny is written as "sunny".
MOODSLOPE_ENUM_NAMES(Mood, "calm", "stormy", "sunny");
MOODSLOPE_COMPONENT(EveryFieldKind)

namespace {

// Finds nothing, whatever the id, so a reference read through it stays empty.
struct NoObjects final : engine::ObjectResolver {
    engine::GameObject* Find(std::string_view) override { return nullptr; }
    std::string IdOf(const engine::GameObject&) override { return {}; }
};

struct OneObject final : engine::ObjectResolver {
    engine::GameObject* object;
    explicit OneObject(engine::GameObject* o) : object(o) {}
    engine::GameObject* Find(std::string_view id) override { return id == "camera" ? object : nullptr; }
    // The bare id, without a mark: the "#" in the written "#camera" is added by the writer and
    // removed again before Find is called.
    std::string IdOf(const engine::GameObject& o) override { return &o == object ? "camera" : ""; }
};

TEST(JsonReflect, EveryFieldKindSurvivesARoundTrip) {
    engine::Runtime runtime;
    auto* camera = engine::GameObject::Create("Camera");
    auto* source = engine::GameObject::Create("A")->AddComponent<EveryFieldKind>();
    source->flag = true;
    source->count = -7;
    source->speed = 0.125f;
    source->precise = 1e-9;
    source->label = "snowy \"ridge\"";
    source->mood = Mood::sunny;
    source->offset = {1, 2};
    source->position = {3, 4, 5};
    source->tint = {0.5f, 0.25f, 0.0f, 0.75f};
    source->turn = engine::QuaternionAngleZ(30.0f);
    source->tuning = {4.0f, {1, 2, 3}};
    // One layer with an empty list and one with a single step, so both have to survive inside a
    // list of structs.
    source->layers = {{1.0f, {}}, {2.0f, {9}}};
    // The infinite out tangent makes the curve hold its value and jump at the next key. JSON has
    // no number for infinity, so this needs handling of its own.
    source->curve.keys = {{0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity()},
                          {1.0f, 3.0f, 0.5f, 0.0f}};
    source->curve.postWrapMode = engine::WrapMode::pingPong;
    source->colours.colorKeys = {{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}};
    source->colours.mode = engine::GradientMode::fixed;
    source->target = &camera->transform();

    OneObject resolver(camera);
    const engine::Json written = engine::WriteComponent(*source, &resolver);
    EXPECT_EQ(written["type"], "EveryFieldKind");
    EXPECT_EQ(written["mood"], "sunny");
    EXPECT_EQ(written["target"], "#camera");

    auto* copy = engine::GameObject::Create("B")->AddComponent<EveryFieldKind>();
    testsupport::LogCapture log;
    engine::ReadComponent(*copy, written, &resolver);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::warning), 0);
    // Writing the copy again compares all the fields at once. A field lost on writing would be
    // missing from both sides, which is why some values are also checked directly below.
    EXPECT_EQ(engine::WriteComponent(*copy, &resolver), written);
    EXPECT_EQ(copy->target.Get(), &camera->transform());
    EXPECT_NEAR(copy->turn.z, source->turn.z, 1e-6f);
    EXPECT_EQ(copy->layers[1].steps, std::vector<int>{9});
    EXPECT_TRUE(std::isinf(copy->curve.keys[0].outTangent));  // a step survives
}

TEST(JsonReflect, NumbersTheFieldCannotHoldKeepTheDefaultAndValuesAreNotWrittenOut) {
    engine::Runtime runtime;
    auto* component = engine::GameObject::Create("Rider")->AddComponent<EveryFieldKind>();
    // 200 lists inside one another around a single number, used as the tint: its first element is
    // then a list of 1 item where a number belongs.
    const std::string nested = std::string(200, '[') + "1" + std::string(200, ']');
    // 5000000000 is above the int limit of 2147483647, and 1e300 and 1e39 are above a float's
    // largest value of about 3.4e38. Each is refused, not clamped or wrapped, while the same 1e300
    // fits the double.
    const auto fields = engine::Json::parse(R"({"count": 5000000000, "speed": 1e300, "precise": 1e300,
        "position": [1e39, 2, 3], "offset": [18446744073709551615, 1], "mood": ")" +
                                            std::string(5000, 'x') + R"(", "tint": )" + nested + "}");
    NoObjects resolver;
    testsupport::LogCapture log;
    engine::ReadComponent(*component, fields, &resolver);
    EXPECT_EQ(component->count, 3);
    EXPECT_EQ(component->speed, 2.5f);
    EXPECT_EQ(component->precise, 1e300);  // a double holds it
    // Elements are judged one by one: 1e39 is refused and x stays 0, while 2 and 3 are taken.
    EXPECT_EQ(component->position, engine::Vector3(0, 2, 3));
    EXPECT_EQ(component->mood, Mood::calm);
    EXPECT_TRUE(log.Has(engine::LogLevel::warning,
                        "'Rider'.count: expected a whole number from -2147483648 to 2147483647, found the "
                        "number 5000000000"));
    EXPECT_TRUE(log.Has(engine::LogLevel::warning, "'Rider'.speed: expected a number of at most"));
    EXPECT_TRUE(log.Has(engine::LogLevel::warning, "'Rider'.position[0]: expected a number of at most"));
    EXPECT_TRUE(
        log.Has(engine::LogLevel::warning, "'Rider'.tint[0]: expected a number, found a list of 1 items"));
    // The mood alone is 5000 characters long, so a message that quoted the whole value would break
    // this limit.
    for (auto& [level, line] : log.lines()) EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
}

TEST(JsonReflect, BadValuesKeepTheirDefaultsAndSayWhere) {
    engine::Runtime runtime;
    auto* component = engine::GameObject::Create("Rider")->AddComponent<EveryFieldKind>();
    // Nearly every entry is wrong in its own way: wrong type, null, unknown name, unknown id or
    // unknown field. Reading has to go on after each one, as the later checks need the later
    // fields.
    const auto fields = engine::Json::parse(R"({
        "type": "EveryFieldKind",
        "count": "many", "speed": null, "mood": "hurricane", "label": 5,
        "layers": {"not": "a list"}, "position": [7], "target": "#nobody", "typo": 1,
        "tuning": {"strength": 9, "stepz": []}
    })");
    NoObjects resolver;
    testsupport::LogCapture log;
    engine::ReadComponent(*component, fields, &resolver);
    EXPECT_EQ(component->count, 3);
    EXPECT_EQ(component->speed, 2.5f);
    EXPECT_EQ(component->mood, Mood::calm);
    EXPECT_EQ(component->label, "default");
    EXPECT_TRUE(component->layers.empty());
    EXPECT_EQ(component->position, engine::Vector3(7, 0, 0));  // missing elements keep theirs
    EXPECT_FALSE(component->target);
    // The unknown "stepz" beside it does not stop the valid strength from being read.
    EXPECT_EQ(component->tuning.strength, 9.0f);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::warning, "EveryFieldKind on 'Rider'.count: expected a whole number"));
    EXPECT_TRUE(log.Has(engine::LogLevel::warning, "unknown field 'typo'"));
    EXPECT_TRUE(log.Has(engine::LogLevel::warning, ".tuning: unknown field 'stepz'"));
    EXPECT_TRUE(log.Has(engine::LogLevel::warning, "no object with id 'nobody'"));
    EXPECT_TRUE(log.Has(engine::LogLevel::warning, ".layers: expected a list"));
}

TEST(JsonReflect, NonFiniteNumbersAreWrittenAsNullAndReadBackAsDefaults) {
    engine::Runtime runtime;
    auto* component = engine::GameObject::Create("A")->AddComponent<EveryFieldKind>();
    component->speed = std::numeric_limits<float>::quiet_NaN();
    NoObjects resolver;
    const auto written = engine::WriteComponent(*component, &resolver);
    // JSON has no NaN, so null takes its place. On reading, null leaves the field as it was, which
    // in a new component is the default 2.5.
    EXPECT_TRUE(written["speed"].is_null());
    auto* copy = engine::GameObject::Create("B")->AddComponent<EveryFieldKind>();
    engine::ReadComponent(*copy, written, &resolver);
    EXPECT_EQ(copy->speed, 2.5f);
}

}  // namespace
