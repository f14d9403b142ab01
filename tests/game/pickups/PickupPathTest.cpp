// Laying a row along a polyline: the points pushed off the ground and the evenly spaced row.

#include "game/pickups/PickupPath.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vector2;

namespace {

std::vector<Vector2> Row(int count, float interval, const std::vector<Vector2>& path) {
    std::vector<Vector2> out;
    PickupPath::ExecuteOnPath(count, interval, path, [&](int k, Vector2 p) {
        EXPECT_EQ(k, static_cast<int>(out.size())) << "points come in order";
        out.push_back(p);
    });
    return out;
}

}  // namespace

TEST(PickupPathTest, ExtrudeGoesUpAtTheEndsAlongTheNormalInsideAndNowhereOutOfRange) {
    const std::vector<Vector2> flat{{0, 0}, {1, 0}, {2, 0}};
    const std::vector<Vector2> corner{{0, 0}, {1, 0}, {1, 1}};  // a right-angle bend upward
    struct Case {
        const std::vector<Vector2>* points;
        int i;
        Vector2 expected;
    } cases[] = {
        {&flat, 0, {0, 2}},                              // end points: straight up
        {&flat, 2, {2, 2}},         {&flat, 1, {1, 2}},  // straight stretch: the full height along the normal
        {&corner, 1, {0.0f, 1.0f}},  // inner corner: a = (0,1), b = (-1,0): (1,0) + 2 * (-0.5, 0.5)
        {&flat, -1, {0, 0}},        {&flat, 3, {0, 0}},
    };
    for (const Case& c : cases) {
        const Vector2 got = PickupPath::Extrude(c.i, *c.points, 2.0f);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << "index " << c.i;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << "index " << c.i;
    }
}

TEST(PickupPathTest, ARowTooLongForItsPathIsCutToWhatFitsFromStartToEnd) {
    // 10 pickups 2 apart on a 12-unit path (two segments, so the walk crosses a joint).
    const std::vector<Vector2> path{{0, 0}, {5, 0}, {12, 0}};
    const std::vector<Vector2> row = Row(10, 2.0f, path);
    ASSERT_EQ(row.size(), 7u);
    for (std::size_t k = 0; k < row.size(); ++k) EXPECT_NEAR(row[k].x, 2.0f * static_cast<float>(k), 1e-4f);
}

TEST(PickupPathTest, ARowIsCentredAndOneThatFillsThePathStartsAtItsStart) {
    const std::vector<Vector2> path{{0, 0}, {0, 3}, {4, 3}};  // 7 units, turning a corner
    const std::vector<Vector2> centred = Row(2, 3.0f, path);  // span 3: starts 2 in
    ASSERT_EQ(centred.size(), 2u);
    EXPECT_NEAR(centred[0].y, 2.0f, 1e-4f);
    EXPECT_NEAR(centred[1].x, 2.0f, 1e-4f);
    EXPECT_NEAR(centred[1].y, 3.0f, 1e-4f);

    const std::vector<Vector2> exact = Row(8, 1.0f, path);  // span 7 = the whole path
    ASSERT_EQ(exact.size(), 8u);
    EXPECT_NEAR(exact.front().x, 0.0f, 1e-4f);
    EXPECT_NEAR(exact.front().y, 0.0f, 1e-4f);
    EXPECT_NEAR(exact.back().x, 4.0f, 1e-4f);
    EXPECT_NEAR(exact.back().y, 3.0f, 1e-4f);

    EXPECT_TRUE(Row(0, 1.0f, path).empty());
    EXPECT_TRUE(Row(3, 1.0f, {}).empty());
}
