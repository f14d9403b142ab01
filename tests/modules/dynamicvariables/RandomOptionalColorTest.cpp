/*
 * Tests value holders that can be fixed, random, optional or layered, from plain numbers to
 * colours and animator parameters. The tests that draw random numbers seed the shared engine
 * generator first, so their draws repeat from run to run. Writes go in through setters or public
 * fields, and the checks read the result back through value(), which may draw anew or fall back to
 * a default. The colour tests go on to mixing layers by fill, sharing a colour between layers and
 * moving a fill over time.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "modules/dynamicvariables/AnimatorParameter.h"
#include "modules/dynamicvariables/ColorSetting.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/dynamicvariables/ValueVariable.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace WispModules::DynamicVariables;

TEST(RandomFloat, ConstantOrAFreshDrawOnEveryRead) {
    engine::Random::InitState(11);
    RandomFloat fixed(4.0f);
    EXPECT_EQ(fixed.value(), 4.0f);
    EXPECT_EQ(fixed.lastValue, 0.0f) << "constant reads leave lastValue alone";
    fixed.SetValue(5.0f);
    EXPECT_EQ(fixed.value(), 5.0f);

    // With both ends equal a draw has one possible result, so the exact comparison holds.
    RandomFloat point(2.0f, 2.0f);
    EXPECT_EQ(point.value(), 2.0f);

    RandomFloat range(1.0f, 3.0f);
    // The reads are stored because calling value() again would draw again; lastValue must then
    // match the later of the two.
    const float first = range.value();
    const float second = range.value();
    EXPECT_NE(first, second);
    EXPECT_EQ(range.lastValue, second);
    range.SetValue(9.0f);
    // 9 lies outside the range 1 to 3, so a draw cannot hit it by chance.
    EXPECT_NE(range.value(), 9.0f) << "a ranged value ignores writes";

    // Unlike SetValue, SetConstant switches a ranged holder over to constant mode.
    range.SetConstant(6.0f);
    EXPECT_TRUE(range.useConstant);
    EXPECT_EQ(range.value(), 6.0f);
}

TEST(RandomInt, IncludesBothEndsInEqualShares) {
    engine::Random::InitState(5);
    RandomInt range(0, 2);
    std::array<int, 3> counts{};
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        const int v = range.value();
        // The value is used as an index below, so the fatal assertions must stop the test before
        // an out-of-range write.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        ++counts[static_cast<std::size_t>(v)];
    }
    // The expected share is 3000 / 3 = 1000 with a tolerance of 3000 / 15 = 200, so counts from
    // 800 to 1200 pass. An excluded upper end would leave the last count at 0.
    for (int count : counts) EXPECT_NEAR(count, draws / 3, draws / 15);
}

TEST(OptionalValues, ReadEmptyUntilPutInUse) {
    OptionalFloat number;
    // Writing to content directly does not set inUse, so the wrapper still reads 0; SetFloat below
    // stores the number and puts it in use.
    number.content.SetConstant(5.0f);
    EXPECT_EQ(number.value(), 0.0f);
    number.SetFloat(5.0f);
    EXPECT_EQ(static_cast<float>(number), 5.0f);

    OptionalColor color;
    color.content.SetConstant(engine::Color(1.0f));
    EXPECT_EQ(color.value(), engine::Color(0.0f)) << "transparent black while not in use";

    IntVariable shared;
    shared.SetValue(3);
    OptionalInt bound;
    bound.content.SetVariable(&shared);
    bound.inUse = true;
    OptionalInt copy;
    copy.Copy(bound);
    // The variable changes after the copy was made, so a copy that had merely taken the number
    // would still read 3.
    shared.SetValue(8);
    EXPECT_EQ(copy.value(), 8) << "Copy keeps the variable binding";

    engine::Random::InitState(2);
    OptionalRandomFloat random;
    random.content = RandomFloat(0.0f, 100.0f);
    EXPECT_EQ(random.value(), 0.0f);
    random.inUse = true;
    EXPECT_NE(random.value(), random.value());
    // SetFloat also replaces the range with a constant, which is why the next read is exactly 1.5.
    random.SetFloat(1.5f);
    EXPECT_EQ(random.value(), 1.5f);
}

TEST(ColorSetting, CombineWeighsLayersByFillOverTheBase) {
    auto layer = [](engine::Color color, ColorUse use, float fill) {
        ColorSetting s;
        s.color->SetConstant(color);
        s.colorUse = use;
        s.fill = fill;
        return s;
    };
    const engine::Color red(1, 0, 0, 1);
    const engine::Color clearBlue(0, 0, 1, 0);
    // The base is white when none is passed, as the empty row shows. Red at fill 0.5 gives green 1
    // * 0.5 + 0 * 0.5 = 0.5. The two-layer row fits white * 0.5 + red * 0.5 + blue * 0.25, which
    // is (1, 0.5, 0.75, 1); blending the second layer over the first result would lower red to
    // 0.75 instead.
    struct Case {
        std::vector<ColorSetting> layers;
        engine::Color expected;
    } cases[] = {
        {{layer(red, ColorUse::full, 1.0f)}, red},
        {{layer(red, ColorUse::full, 0.5f)}, {1.0f, 0.5f, 0.5f, 1.0f}},
        {{layer(clearBlue, ColorUse::alphaOnly, 1.0f)}, {1, 1, 1, 0}},
        {{layer(red, ColorUse::colorOnly, 1.0f)}, {1, 0, 0, 1}},
        {{layer(red, ColorUse::nothing, 1.0f)}, {1, 1, 1, 1}},
        {{layer(red, ColorUse::full, 0.5f), layer(clearBlue, ColorUse::full, 0.25f)},
         {1.0f, 0.5f, 0.75f, 1.0f}},
        {{}, {1, 1, 1, 1}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const engine::Color got = ColorSetting::Combine(cases[i].layers);
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(got[c], cases[i].expected[c]) << "case " << i << " channel " << c;
    }
    // At fill 1 nothing of the black base remains, and the null entry in the list is skipped.
    const ColorSetting over = layer(red, ColorUse::full, 1.0f);
    const std::vector<const ColorSetting*> pointers{&over, nullptr};
    EXPECT_EQ(ColorSetting::Combine(engine::Color(0, 0, 0, 1), pointers), red);
}

TEST(ColorSetting, ALayerBuiltFromAnotherSharesItsColourAndStartsEmpty) {
    ColorSetting source;
    source.color->SetConstant(engine::Color(1, 0, 0, 1));
    source.colorUse = ColorUse::alphaOnly;
    source.fill = 0.7f;
    // From takes over the colour reference and colorUse but resets fill to 0, so a new layer has
    // no effect until it is filled.
    const ColorSetting built = ColorSetting::From(source);
    EXPECT_EQ(built.fill, 0.0f);
    EXPECT_EQ(built.colorUse, ColorUse::alphaOnly);
    source.color->SetConstant(engine::Color(0, 0, 1, 1));
    EXPECT_EQ(built.color->value(), engine::Color(0, 0, 1, 1)) << "one colour reference for both";

    const ColorSetting copied = source;
    source.color->SetConstant(engine::Color(0, 1, 0, 1));
    EXPECT_EQ(copied.color->value(), engine::Color(0, 0, 1, 1)) << "a plain copy keeps its own";
    EXPECT_EQ(copied.fill, 0.7f);
}

TEST(ColorSettingMoving, MovesItsFillOnlyWithASpeed) {
    ColorSettingMoving still;
    still.target = 1.0f;
    still.Update(1.0f);
    EXPECT_EQ(still.fill, 0.0f);

    ColorSettingMoving moving;
    moving.target = 1.0f;
    // With this setting one second moves the fill by 0.5, so the target of 1 is reached after the
    // second update.
    moving.speed = LerpMoveValue(0.0f, 0.5f);
    moving.Update(1.0f);
    EXPECT_FLOAT_EQ(moving.fill, 0.5f);
    moving.Update(1.0f);
    EXPECT_TRUE(moving.atTarget());
}

TEST(AnimatorParameter, WritesItsParameterByKind) {
    engine::Runtime runtime;
    auto* animator = engine::GameObject::Create("Rider")->AddComponent<engine::Animator>();
    // One object is reused for all kinds; type decides which value field ApplyTo reads, so fields
    // left over from earlier steps do no harm.
    AnimatorParameter p;
    p.parameterName = "speed";
    p.type = engine::AnimatorParameterType::floatType;
    p.valueFloat = 2.5f;
    p.ApplyTo(*animator);
    p.parameterName = "lane";
    p.type = engine::AnimatorParameterType::intType;
    p.valueInt = 3;
    p.ApplyTo(*animator);
    p.parameterName = "grounded";
    p.type = engine::AnimatorParameterType::boolType;
    p.valueBool = true;
    p.ApplyTo(*animator);
    p.parameterName = "jump";
    p.type = engine::AnimatorParameterType::trigger;
    p.ApplyTo(*animator);
    p.parameterName = "other";
    p.type = static_cast<engine::AnimatorParameterType>(2);
    p.ApplyTo(*animator);

    EXPECT_EQ(animator->GetFloat("speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("lane"), 3);
    EXPECT_TRUE(animator->GetBool("grounded"));
    // ConsumeTrigger clears what it reads, so it has to run before the GetTrigger check.
    EXPECT_TRUE(animator->ConsumeTrigger("jump"));
    EXPECT_FALSE(animator->GetTrigger("jump")) << "a consumed trigger is cleared";
    engine::AnimatorParameterType type{};
    EXPECT_FALSE(animator->TryGetParameterType("other", type)) << "an unknown kind writes nothing";
}
