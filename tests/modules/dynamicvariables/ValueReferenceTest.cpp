/*
 * Tests references that hold either a constant or a binding to a shared variable, and the kinds of
 * variable they can bind to. A bound reference passes reads and writes to its variable, so a
 * change made through one reference shows in the others. Variables may store a value and announce
 * changes, draw at random, pick from a list or expose a transform. The last test reads references
 * from JSON, where a bound one names its variable by asset path, and writes them back.
 */
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/reflect/JsonReflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/dynamicvariables/AcceleratedValue.h"
#include "modules/dynamicvariables/CollectionVariable.h"
#include "modules/dynamicvariables/ObjectReferences.h"
#include "modules/dynamicvariables/RandomVariables.h"
#include "modules/dynamicvariables/TransformValues.h"
#include "modules/dynamicvariables/ValueReference.h"
#include "modules/dynamicvariables/ValueVariable.h"
#include "tests/modules/TempAssetsFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

using namespace WispModules::DynamicVariables;

namespace {

// Gives the JSON test a component with references of four kinds: a number, a vector, a scene
// object and a curve.
class SpeedUser : public engine::Component {
public:
    FloatReference speed;
    Vector3Reference offset;
    SceneObjectReference spawn;
    AnimationCurveReference falloff;
    // The names given here are the keys that the JSON in the last test must use.
    void Reflect(engine::Reflector& r) override {
        r.Field("speed", speed);
        r.Field("offset", offset);
        r.Field("spawn", spawn);
        r.Field("falloff", falloff);
    }
};

}  // namespace

MOODSLOPE_COMPONENT(SpeedUser)

TEST(ValueReference, ConstantUntilBoundThenReadsAndWritesTheSharedVariable) {
    FloatVariable shared;
    shared.SetValue(5.0f);
    FloatReference a(3.0f);
    FloatReference b;
    EXPECT_EQ(a.value(), 3.0f);

    a.SetVariable(&shared);
    // The copy is made while the reference is bound, so it takes the binding and sees the write
    // that follows.
    b.Copy(a);
    EXPECT_EQ(a.value(), 5.0f);
    a.SetValue(7.0f);
    EXPECT_EQ(shared.value(), 7.0f);
    EXPECT_EQ(static_cast<float>(b), 7.0f) << "a copied reference shares the variable";

    // SetConstant drops back to constant mode, so the next SetValue stays in this reference and
    // the variable keeps 7.
    a.SetConstant(1.0f);
    a.SetValue(2.0f);
    EXPECT_EQ(a.value(), 2.0f);
    EXPECT_EQ(shared.value(), 7.0f) << "a constant again no longer writes through";
}

TEST(ValueReference, VariableWithoutContentLogsAndFallsBackToDefault) {
    testsupport::LogCapture log;
    IntReference ref(4);
    // Sets the flag without binding a variable. The read then gives 0 rather than the constant 4,
    // and the read and the write log one error apiece, hence the count of 2.
    ref.useVariable = true;
    EXPECT_EQ(ref.value(), 0);
    ref.SetValue(9);
    EXPECT_EQ(ref.constant, 4) << "a write without content is dropped";
    EXPECT_EQ(log.Count(engine::LogLevel::error, "Null contentObject for ValueReference of type int"), 2);
}

TEST(ValueVariable, AnnouncesOnlyRealChanges) {
    FloatVariable variable;
    int changes = 0;
    variable.onChanged.Subscribe([&] { ++changes; });
    // A new variable already holds 0, so this write is no change.
    variable.SetValue(0.0f);
    EXPECT_EQ(changes, 0);
    variable.SetValue(1.5f);
    variable.SetValue(1.5f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(variable.value(), 1.5f);
}

TEST(ValueVariable, CompositeValuesAnnounceOnlyADifferentValue) {
    AnimationCurveVariable curve;
    int curveChanges = 0;
    curve.onChanged.Subscribe([&] { ++curveChanges; });
    curve.SetValue(engine::AnimationCurve::Linear(0, 0, 1, 1));
    // This curve is built separately from the first, so the comparison must go by content and not
    // by identity.
    curve.SetValue(engine::AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_EQ(curveChanges, 1) << "an equal curve is no change";
    curve.SetValue(engine::AnimationCurve::Linear(0, 0, 1, 2));
    EXPECT_EQ(curveChanges, 2);

    AcceleratedSettingsVariable settings;
    int settingsChanges = 0;
    settings.onChanged.Subscribe([&] { ++settingsChanges; });
    AcceleratedSettings same = settings.value();
    settings.SetValue(same);
    EXPECT_EQ(settingsChanges, 0) << "storing the value it holds";
    FloatVariable shared;
    // Binding drag to a variable is enough to make the settings differ, so equality has to take
    // the binding into account.
    same.drag.SetVariable(&shared);
    settings.SetValue(same);
    EXPECT_EQ(settingsChanges, 1) << "bound to a shared variable now";
}

TEST(ValueVariable, ColoursWithinTheToleranceCountAsEqual) {
    // An offset of 4e-6 on all four channels is within the tolerance, while 1e-5 on a single
    // channel is not. The last row shows that alpha counts as well.
    struct Case {
        engine::Color delta;
        bool changes;
    } cases[] = {
        {engine::Color(4e-6f), false},
        {engine::Color(1e-5f, 0.0f, 0.0f, 0.0f), true},
        {engine::Color(0.0f, 0.0f, 0.0f, -0.5f), true},
    };
    for (const Case& c : cases) {
        ColorVariable variable;
        const engine::Color start(0.0f, 0.4f, 0.6f, 1.0f);
        variable.SetValue(start);
        int changes = 0;
        // Subscribing after the start colour is stored keeps that first write out of the count.
        variable.onChanged.Subscribe([&] { ++changes; });
        variable.SetValue(start + c.delta);
        EXPECT_EQ(changes, c.changes ? 1 : 0) << c.delta.r << " " << c.delta.a;
        // The announcement and the equality operator must agree on what counts as a different
        // colour.
        EXPECT_EQ(variable.value() == start, !c.changes);
    }
}

// Integer ranges leave out the upper end, so 0 to 1 can yield 0 alone; this differs from
// RandomInt, which includes both ends.
TEST(RandomVariables, DrawOnEveryReadWithTheirOwnRangeRules) {
    engine::Random::InitState(7);
    RandomIntVariable ints;
    ints.min.SetConstant(0);
    ints.max.SetConstant(1);
    RandomFloatVariable floats;
    floats.min.SetConstant(2.0f);
    floats.max.SetConstant(3.0f);
    RandomColorVariable colors;
    colors.min.SetConstant(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    colors.max.SetConstant(engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    std::set<float> seen;
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(ints.value(), 0) << "the upper end is excluded";
        const float f = floats.value();
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
        seen.insert(f);
        const engine::Color c = colors.value();
        // Red runs from 0 to 1 and green from 0 to 0.5, so with a shared t green is half of red.
        // Separate draws per channel would break this.
        EXPECT_FLOAT_EQ(c.g, c.r * 0.5f) << "one t for all channels";
        EXPECT_EQ(c.a, 1.0f);
    }
    // Leaves room for some repeats among 50 draws, yet fails if the value were drawn once and
    // kept.
    EXPECT_GT(seen.size(), 40u);
}

TEST(CollectionVariable, ReadsAsARandomElementOrAsTheList) {
    engine::Random::InitState(3);
    FloatCollectionVariable collection;
    collection.collection = {1.0f, 2.0f, 3.0f};
    FloatReference element;
    element.SetVariable(&collection);
    std::set<float> seen;
    // With 60 draws from three elements, missing one is very unlikely, and the seed makes the
    // outcome repeatable.
    for (int i = 0; i < 60; ++i) seen.insert(element.value());
    EXPECT_EQ(seen, (std::set<float>{1.0f, 2.0f, 3.0f}));

    // Goes through the list interface to replace the whole list; the element reference bound
    // earlier then has just 4 to pick from.
    IValue<std::vector<float>>& list = collection;
    list.SetValue({4.0f});
    EXPECT_EQ(element.value(), 4.0f);

    testsupport::LogCapture log;
    collection.collection.clear();
    EXPECT_EQ(element.value(), 0.0f) << "an empty authored list reads as the default, it does not throw";
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "Cannot select a random item from an empty list"));
}

TEST(TransformValues, ExposeAPoseLocallyOrInTheWorld) {
    engine::Runtime runtime;
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = engine::GameObject::Create("Child", &parent->transform());
    child->transform().SetLocalPosition({1, 2, 0});
    auto* values = child->AddComponent<TransformValues>();
    Vector3Reference ref;
    ref.SetVariable(values);

    // The parent has scale 2 and position 10 on x, so the local (1, 2, 0) is (1 * 2 + 10, 2 * 2,
    // 0) = (12, 4, 0) in the world. Writing world x 20 works backwards: (20 - 10) / 2 = 5.
    values->local = true;
    EXPECT_EQ(ref.value(), engine::Vector3(1, 2, 0));
    values->local = false;
    EXPECT_EQ(ref.value(), engine::Vector3(12, 4, 0));
    ref.SetValue({20, 0, 0});
    EXPECT_EQ(child->transform().localPosition(), engine::Vector3(5, 0, 0));

    // local is still false, so this reads the world scale, parent 2 times child 1. Writing it is
    // ignored and the child keeps its scale of 1.
    values->valueType = TransformValueType::scale;
    EXPECT_EQ(ref.value(), engine::Vector3(2, 2, 2));
    ref.SetValue({9, 9, 9});
    EXPECT_EQ(child->transform().localScale(), engine::Vector3(1, 1, 1)) << "a world scale cannot be set";

    values->valueType = TransformValueType::rotation;
    values->local = true;
    ref.SetValue({0, 0, 90});
    // The angle passes through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(ref.value().z, 90.0f, 1e-3f);
    QuaternionReference rotation;
    // The same component also serves as a quaternion variable; a dot product of 1 between unit
    // quaternions means equal rotations.
    rotation.SetVariable(values);
    EXPECT_NEAR(glm::dot(rotation.value(), engine::QuaternionEuler(0, 0, 90)), 1.0f, 1e-5f);

    // The reference stays bound to the destroyed component. Reading it must give the default and
    // log one error instead of touching the dead object.
    engine::DestroyImmediate(child);
    testsupport::LogCapture log;
    EXPECT_EQ(ref.value(), engine::Vector3(0.0f)) << "a destroyed source counts as absent";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::error), 1);
}

TEST(ValueReference, AuthoredAsAConstantOrAnAssetPath) {
    moduletests::TempAssetsFolder assets;
    assets.Write("data/variables/speed.json", R"({"type": "FloatVariable", "value": 6.5})");
    assets.Write("data/variables/falloff.json", R"({"type": "AnimationCurveVariable",
        "value": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}})");
    assets.Write("templates/spark.json", R"({"name": "Spark"})");
    engine::Runtime runtime;
    auto* a = engine::GameObject::Create("A")->AddComponent<SpeedUser>();
    auto* b = engine::GameObject::Create("B")->AddComponent<SpeedUser>();
    // Asset paths are given without the .json ending, and fields that the JSON leaves out are not
    // an error.
    engine::ReadComponent(*a, engine::Json::parse(R"({"speed": {"useVariable": true,
        "contentObject": "data/variables/speed"}, "offset": {"constant": [1, 2, 3]},
        "spawn": {"constant": "templates/spark"},
        "falloff": {"useVariable": true, "contentObject": "data/variables/falloff"}})"),
                          nullptr);
    engine::ReadComponent(*b, engine::Json::parse(R"({"speed": {"useVariable": true,
        "contentObject": "data/variables/speed"}})"),
                          nullptr);
    EXPECT_EQ(a->speed.value(), 6.5f);
    EXPECT_EQ(a->offset.value(), engine::Vector3(1, 2, 3));
    // A fatal assertion, because the next line dereferences the result.
    ASSERT_NE(a->spawn.value(), nullptr);
    // The name comes from the asset path, in lower case, and not from the "Spark" inside the file.
    EXPECT_EQ(a->spawn.value()->name(), "spark");
    EXPECT_FLOAT_EQ(a->falloff.value().Evaluate(0.0f), 1.0f);
    a->speed.SetValue(8.0f);
    EXPECT_EQ(b->speed.value(), 8.0f) << "both read the one shared asset";

    const engine::Json written = engine::WriteComponent(*a, nullptr);
    // A bound reference is written back as its path, even though the value it reads has since
    // changed to 8.
    EXPECT_EQ(written["speed"]["contentObject"], "data/variables/speed");
}
