/*
 * Checks state that a carrier makes for itself on first access, running a setup hook once at that
 * moment. Reading the cache and replacing it both lead to that single creation, so the hook count
 * stays at 1 whichever comes first.
 */
#include "modules/cacheutility/CacheObject.h"

#include <gtest/gtest.h>

using namespace WispModules::CacheUtility;

namespace {

struct ProgressCache : ICache {
    int completed = 0;
    bool seenBySetup = false;
};

class ChallengeLike : public CacheObject<ProgressCache> {
public:
    int setups = 0;

protected:
    void CacheSetup() override {
        ++setups;
        cache().seenBySetup = true;  // the state already exists when the hook runs
    }
};

}  // namespace

TEST(CacheObject, StateIsMadeOnFirstUseAndSetUpOnce) {
    ChallengeLike a;
    ChallengeLike b;
    EXPECT_EQ(a.cache().completed, 0);
    EXPECT_TRUE(a.cache().seenBySetup);
    a.cache().completed = 4;
    EXPECT_EQ(a.cache().completed, 4);
    EXPECT_EQ(a.setups, 1);
    EXPECT_EQ(b.cache().completed, 0) << "each carrier has its own state";

    ProgressCache replacement;
    replacement.completed = 9;
    a.SetCache(replacement);
    EXPECT_EQ(a.cache().completed, 9);
    EXPECT_EQ(a.setups, 1) << "replacing does not set up again";

    ChallengeLike c;
    c.SetCache(replacement);
    EXPECT_EQ(c.setups, 1) << "the first SetCache on a new carrier makes its state first";
    // The state exists by now, so confirming must not make it anew: completed would fall back from
    // 9 to 0.
    c.ConfirmSetup();
    EXPECT_EQ(c.cache().completed, 9);
}
