/*
 * Checks random picking, removal and shuffling on lists, with the edge cases first: empty lists,
 * sizes out of range and a single element. Results are tested by properties that hold for any
 * draw, such as size, membership and uniqueness, so no test depends on a particular random
 * sequence.
 */
#include "engine/math/Random.h"
#include "modules/utilitycollection/ListExtensionMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

using namespace WispModules::UtilityCollection::ListExtensionMethods;

TEST(ListExtensionMethods, EmptyListsFailWithTheirMessages) {
    std::vector<int> empty;
    // The message is part of the contract, so the exception is caught and its text compared; an
    // exception of another type would escape and fail the test.
    try {
        GetRandom(empty);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    try {
        RemoveRandom(empty);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
    // Unlike the single-item calls above, the collection calls answer an empty list with an empty
    // result.
    EXPECT_TRUE(GetRandomCollection(empty, 3, false).empty());
    EXPECT_TRUE(RemoveRandomCollection(empty, 3).empty());
}

TEST(ListExtensionMethods, RemoveRandomTakesOneElementOut) {
    engine::Random::InitState(8);
    std::vector<int> list{1, 2, 3, 4};
    const int taken = RemoveRandom(list);
    EXPECT_EQ(list.size(), 3u);
    // A count of 0 is only right because the list holds no duplicates.
    EXPECT_EQ(std::count(list.begin(), list.end(), taken), 0);
}

TEST(ListExtensionMethods, CollectionsClampTheirSize) {
    engine::Random::InitState(6);
    const std::vector<int> list{1, 2, 3};
    struct Case {
        int size;
        bool duplicates;
        // Without duplicates, 5 is cut to the list's 3 and -1 means the whole list. Allowing
        // duplicates does not lift the limit, so 5 gives 3 there as well, while 0 gives nothing.
        std::size_t expected;
    } cases[] = {{5, false, 3}, {-1, false, 3}, {2, false, 2}, {5, true, 3}, {0, true, 0}};
    for (const Case& c : cases) {
        auto result = GetRandomCollection(list, c.size, c.duplicates);
        EXPECT_EQ(result.size(), c.expected) << c.size << " " << c.duplicates;
        for (int v : result) EXPECT_TRUE(v >= 1 && v <= 3);
        if (!c.duplicates) {
            // A set drops repeats, so equal sizes mean no element was picked twice. The source
            // values are distinct, which this needs.
            EXPECT_EQ(std::set<int>(result.begin(), result.end()).size(), result.size());
        }
    }
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3})) << "the caller's list is unchanged";

    std::vector<int> source{1, 2, 3, 4, 5};
    auto removed = RemoveRandomCollection(source, 2);
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(source.size(), 3u);
}

TEST(ListExtensionMethods, ShuffleKeepsTheElementsAndLeavesTheGlobalSequenceAlone) {
    engine::Random::InitState(12);
    // Shuffle must not draw from the shared generator, or calling it would change every seeded
    // sequence that follows. An unchanged state proves it.
    const auto before = engine::Random::state();
    std::vector<int> list(20);
    for (int i = 0; i < 20; ++i) list[static_cast<std::size_t>(i)] = i;
    Shuffle(list);
    EXPECT_EQ(engine::Random::state(), before);
    // Sorting a copy undoes any order, so this finds lost or doubled elements without asking for a
    // certain shuffle.
    auto sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    std::vector<int> one{7};
    Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}
