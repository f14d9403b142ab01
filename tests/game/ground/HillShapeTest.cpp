// Hill outlines from two Bezier flanks, and the blending of hill settings.

#include "game/ground/BezierUtility.h"
#include "game/ground/GroundGenerationSetting.h"
#include "game/ground/HillShape.h"

#include <gtest/gtest.h>

using engine::Vector2;

namespace {

// Checks hill outlines and the blending of hill settings. BuildHill turns one parameter set and a
// point density into a curve, a hilltop index and two flank widths, which the first three tests
// compare with hand-worked values. A further test calls the Bezier generator directly, to pin down
// what a segment without points does. The last one blends settings in the order the blend needs:
// reset, add each contributor with its weight, then divide by the summed weights.
HillParameters Hill(float width, float height, float sharpness, float ratio, float deltaHeight) {
    return {width, height, sharpness, sharpness, sharpness, sharpness, ratio, deltaHeight};
}

}  // namespace

TEST(HillShapeTest, ASymmetricHillHasItsHilltopAndEndsExactlyOnTheirPoints) {
    HillShape shape;
    BuildHill(Hill(10, 3, 1, 0.5f, 0), 2, shape);
    // sqrt(34) * 2 = 11.66: eleven points per flank after the start point.
    ASSERT_EQ(shape.curve.size(), 23u);
    // Index 0 is the start point, so the rising flank's eleven points take 1 to 11 and its last
    // one is the hilltop.
    EXPECT_EQ(shape.hilltopIndex, 11);
    EXPECT_EQ(shape.curve[11], Vector2(5, 3));
    EXPECT_EQ(shape.curve.front(), Vector2(0, 0));
    EXPECT_EQ(shape.curve.back(), Vector2(10, 0));
    EXPECT_FLOAT_EQ(shape.widthLeft, 5.0f);
    EXPECT_FLOAT_EQ(shape.widthRight, 5.0f);
}

TEST(HillShapeTest, AFlankTooShortForOnePointAddsNone) {
    struct Case {
        HillParameters hill;
        std::size_t points;
        int hilltop;
        Vector2 last;
    };
    const Case cases[] = {
        // Rising flank chord 0.1 * 2 < 1: no points, hilltop index stays 0.
        {Hill(10, 0, 1, 0.01f, 0), 1 + 19, 0, Vector2(10, 0)},
        // Falling flank too short: the piece's end point is missing.
        {Hill(10, 0, 1, 0.99f, 0), 1 + 19, 19, Vector2(9.9f, 0)},
    };
    for (const Case& c : cases) {
        HillShape shape;
        BuildHill(c.hill, 2, shape);
        EXPECT_EQ(shape.curve.size(), c.points);
        EXPECT_EQ(shape.hilltopIndex, c.hilltop);
        EXPECT_NEAR(shape.curve.back().x, c.last.x, 1e-4f);
    }
}

TEST(HillShapeTest, FlanksWhoseSharpnessSumsToTwoOrLessNeverTurnBack) {
    const float sharpness[][2] = {{0, 0}, {1, 1}, {2, 0}, {0.5f, 1.5f}};
    for (auto& s : sharpness) {
        HillShape shape;
        // The pair is mirrored for the second flank, so both flanks have the same sharpness sum.
        BuildHill({30, 8, s[0], s[1], s[1], s[0], 0.4f, -5}, 4, shape);
        for (std::size_t i = 1; i < shape.curve.size(); ++i)
            ASSERT_GE(shape.curve[i].x, shape.curve[i - 1].x) << s[0] << "+" << s[1] << " at " << i;
    }
    // A sum well above 2 folds the flank back: lookups by x must cope with it.
    HillShape folded;
    BuildHill({30, 8, 3, 3, 3, 3, 0.5f, 0}, 4, folded);
    bool turnsBack = false;
    // A single step to the left is enough to prove the fold.
    for (std::size_t i = 1; i < folded.curve.size(); ++i)
        turnsBack |= folded.curve[i].x < folded.curve[i - 1].x;
    EXPECT_TRUE(turnsBack);
}

TEST(HillShapeTest, SegmentsWithoutResolutionLeaveTheirLastIndexAlone) {
    std::vector<BezierSegment> segments{{{1, 0}, {4, 2}, {-1, 0}, 3}, {{1, 0}, {8, 0}, {-1, 0}, 0}};
    // The 7 is a marker that no result here would produce: the first segment's three points after
    // the start end at index 3, and the second adds none.
    segments[1].lastIndex = 7;
    const auto curve = BezierUtility::GenerateBezierCurve({0, 0}, segments);
    EXPECT_EQ(curve.size(), 4u);
    EXPECT_EQ(segments[0].lastIndex, 3);
    EXPECT_EQ(segments[1].lastIndex, 7);
}

namespace {

GroundGenerationSetting Ranged(float lo, float hi, float inverted) {
    GroundGenerationSetting s;
    for (auto* f : {&s.width, &s.height, &s.sharpnessLeftLow, &s.sharpnessLeftHigh, &s.sharpnessRightHigh,
                    &s.sharpnessRightLow, &s.leftRightRatio, &s.deltaHeight}) {
        f->useConstant = false;
        f->minimum.SetConstant(lo);
        f->maximum.SetConstant(hi);
        f->constant.SetConstant(999);  // constants take no part in a blend
    }
    s.invertedChance.SetConstant(inverted);
    return s;
}

}  // namespace

TEST(HillShapeTest, BlendingSettingsGivesTheWeightedAverageOfTheirRanges) {
    struct Case {
        std::vector<std::pair<GroundGenerationSetting, float>> contributors;
        float minimum, maximum, inverted;
    };
    std::vector<Case> cases;
    cases.push_back({{{Ranged(10, 20, 0.0f), 0.25f}, {Ranged(30, 60, 0.8f), 0.75f}}, 25, 50, 0.6f});
    cases.push_back({{{Ranged(4, 8, 0.5f), 0.3f}}, 4, 8, 0.5f});
    for (auto& c : cases) {
        // Starts from values unlike any expected result, so leftovers that survive the reset would
        // shift the averages.
        GroundGenerationSetting live = Ranged(-1, -1, 1);
        live.ResetSetting();
        float total = 0;
        for (auto& [setting, blend] : c.contributors) {
            live.AddSetting(setting, blend);
            total += blend;
        }
        // With weights 0.25 and 0.75 the minimum is 2.5 + 22.5 = 25 and the total is 1. The lone
        // contributor weighs 0.3, so only this division brings its 1.2 back to 4.
        live.DivideSetting(total);
        for (auto* f : {&live.width, &live.sharpnessRightLow, &live.deltaHeight}) {
            EXPECT_FLOAT_EQ(f->minimum.value(), c.minimum);
            EXPECT_FLOAT_EQ(f->maximum.value(), c.maximum);
        }
        EXPECT_FLOAT_EQ(live.invertedChance.value(), c.inverted);
    }
}
