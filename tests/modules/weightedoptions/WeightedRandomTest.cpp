/*
 * Checks the weighted draw and its companion count over vectors, arrays, raw pointers and owning
 * pointers. A draw gives back an element, or null when no eligible option has a positive weight,
 * while the count takes in eligible options whatever their weight. Tests whose outcome depends on
 * a draw seed the engine's random state first, so their results repeat from run to run.
 */
#include "engine/math/Random.h"
#include "modules/weightedoptions/WeightedOptionExtensionMethods.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace WispModules::WeightedOptions;
using WeightedOptionExtensionMethods::GetWeightedRandom;
using WeightedOptionExtensionMethods::GetWeightedRandomCount;

namespace {

// An option that can be switched off whatever its weight, and that sees who asks.
class Gated : public IWeightedOption {
public:
    Gated(float w, bool open) : weight(w), open(open) {}
    float weight;
    bool open;
    mutable const void* lastCaller = nullptr;
    bool IsAnOption(const void* caller) const override {
        lastCaller = caller;
        return open;
    }
    float GetWeight() const override { return weight; }
};

}  // namespace

TEST(WeightedRandom, ChancesFollowTheWeightsOfEligibleOptions) {
    engine::Random::InitState(21);
    // Eligible weights add up to 1 + 0 + 3 = 4, so the first option should get 1000 of the 4000
    // draws, give or take 160. If the closed option's 50 counted too, it would get about 1 in 54,
    // or 74 draws.
    std::vector<Gated> options{{1.0f, true}, {0.0f, true}, {3.0f, true}, {50.0f, false}};
    std::vector<int> counts(options.size());
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        Gated* pick = GetWeightedRandom(options);
        ASSERT_NE(pick, nullptr);
        ++counts[static_cast<std::size_t>(pick - options.data())];
    }
    EXPECT_NEAR(counts[0], draws / 4, draws / 25);
    EXPECT_EQ(counts[1], 0) << "an eligible option of weight 0 is never chosen";
    EXPECT_EQ(counts[3], 0) << "an ineligible option takes no share";
    EXPECT_EQ(GetWeightedRandomCount(options), 3) << "eligible options count even at weight 0";
}

TEST(WeightedRandom, NoneWhenNothingCanBeChosen) {
    std::vector<Gated> empty;
    EXPECT_EQ(GetWeightedRandom(empty), nullptr);
    EXPECT_EQ(GetWeightedRandomCount(empty), 0);
    // The positive weight is closed and the open option weighs 0, so the total is 0 and nothing
    // can be drawn, yet the count is 1.
    std::vector<Gated> closed{{2.0f, false}, {0.0f, true}};
    EXPECT_EQ(GetWeightedRandom(closed), nullptr);
    EXPECT_EQ(GetWeightedRandomCount(closed), 1);
}

TEST(WeightedRandom, ADrawOfTheTotalPicksTheLastPositiveEligibleOption) {
    // The smallest float weight: a draw in 0..total rounds to the total itself about every
    // other time, which no running sum is below, so those draws end in the fallback. The
    // trailing eligible option of weight 0 is never its answer.
    Gated first(std::numeric_limits<float>::denorm_min(), true);
    Gated zero(0.0f, true);
    Gated* list[] = {&first, &zero};
    engine::Random::InitState(1);
    int caller = 0;
    int drawsOfTheTotal = 0;
    for (int i = 0; i < 40; ++i) {
        const engine::Random::State state = engine::Random::state();
        if (engine::Random::Range(0.0f, first.weight) == first.weight) ++drawsOfTheTotal;
        // Rewinds the generator so the call below starts from the same state as the draw just
        // examined; otherwise the tally would say nothing about the draws under test.
        engine::Random::SetState(state);
        EXPECT_EQ(GetWeightedRandom(list, &caller), &first);
    }
    EXPECT_GT(drawsOfTheTotal, 5) << "the fallback was reached";
    EXPECT_EQ(first.lastCaller, &caller) << "the caller is passed through";
}

TEST(WeightedRandom, WorksOnListsOfPointersAndOwners) {
    engine::Random::InitState(4);
    std::vector<std::unique_ptr<WeightedOption>> owned;
    owned.push_back(std::make_unique<WeightedOption>(0.0f));
    owned.push_back(std::make_unique<WeightedOption>(1.0f));
    // For a list of owners the result is the address of the owner in the list, hence the extra
    // get. For raw pointers it is the element itself, and the null entry is passed over.
    EXPECT_EQ(GetWeightedRandom(owned)->get(), owned[1].get());
    std::vector<WeightedOption*> raw{owned[0].get(), nullptr, owned[1].get()};
    EXPECT_EQ(GetWeightedRandom(raw), owned[1].get());
}
