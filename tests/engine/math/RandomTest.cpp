/*
 * Checks the shared random generator: its ranges, its repeatability and the spread of points in a
 * circle. Each test seeds the generator first, so the many draws are the same on every run and the
 * statistical checks cannot fail by chance.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, FloatRangesReachBothEnds) {
    Random::InitState(7);
    float low = 10, high = -10;
    for (int i = 0; i < 200000; ++i) {
        const float v = Random::Range(2.0f, 5.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // The outer 0.001 is 1/3000 of the range, so about 67 of the 200000 draws should land there at
    // each end.
    EXPECT_LT(low, 2.0f + 1e-3f);
    EXPECT_GT(high, 5.0f - 1e-3f);

    // Reversed bounds draw from the same interval.
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(5.0f, 2.0f);
        ASSERT_TRUE(v >= 2.0f && v <= 5.0f) << v;
    }
}

TEST(Random, IntRangesExcludeTheUpperEnd) {
    Random::InitState(11);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(-1, 2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));

    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed int range returns the first bound, unlike the float version, which
    // accepts bounds in either order.
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);  // a span wider than int itself
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, SameSeedSameSequence) {
    auto draw = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 16; ++i) out.push_back(Random::value());
        // Adds an integer draw, so both kinds of draw have to repeat.
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));

    Random::InitState(3);
    // Saved before the draw, so restoring it must give the same bits again.
    const Random::State saved = Random::state();
    const std::uint64_t first = Random::NextBits();
    Random::SetState(saved);
    EXPECT_EQ(Random::NextBits(), first);
}

TEST(Random, InsideUnitCircleCoversTheDisc) {
    Random::InitState(5);
    int quadrants[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(glm::dot(p, p), 1.0f);
        // Bit 0 is set for x on the right, bit 1 for y on the upper side. An even spread puts
        // about 1000 points in each quadrant, well above the limit of 800.
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
    }
    for (int q : quadrants) EXPECT_GT(q, 800);
}

}  // namespace
}  // namespace engine
