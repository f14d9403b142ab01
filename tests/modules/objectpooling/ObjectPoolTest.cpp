/*
 * Drives object pools end to end, from authored JSON to live objects. A typical test writes a pool
 * with its limits and two templates, takes a template's PoolObject as the source, pulls objects
 * with pool::Create and hands them back with Remove. It then checks the pool's book-keeping,
 * count() for the objects it holds and activeAmount() for those handed out, next to the state of
 * the objects themselves. The files must be written before the first load, and destruction,
 * trimming and lifetimes need frames of the runtime to take effect.
 */
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "modules/objectpooling/ObjectPool.h"
#include "modules/objectpooling/ObjectPoolBehaviour.h"
#include "modules/objectpooling/PoolAttachments.h"
#include "modules/objectpooling/PoolObject.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"
#include "tests/modules/TempAssetsFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace WispModules::ObjectPooling;
using WispModules::Entities::EntityState;
namespace pool = WispModules::ObjectPooling::PoolObjectExtensionMethods;

namespace {

// A quarter second is exact in binary, so 4 frames add up to exactly 1 s and 8 to exactly 2 s, and
// the tests can name the very frame in which a timer ends.
constexpr float kFrame = 0.25f;

// Authored pools and templates in a throwaway assets folder. Coin and BigCoin are two source
// variants of the one "coins" pool; the pool itself instantiates the plain coin.
class Pools : public ::testing::Test {
protected:
    // Writes the pool and both of its templates, so it has to run before Source() or Behaviour()
    // loads any of them. Only the limits vary between tests; the templates stay the same.
    void WritePool(const std::string& limitType, int maxPoolSize, bool reuse, float overFlowTime = 1.0f) {
        assets_.Write("data/pools/coins.json",
                      R"({"type": "ObjectPool", "poolTemplate": "templates/coin", "limitType": ")" +
                          limitType + R"(", "maxPoolSize": )" + std::to_string(maxPoolSize) +
                          R"(, "reuseActiveObjects": )" + (reuse ? "true" : "false") +
                          R"(, "overFlowTime": )" + std::to_string(overFlowTime) + "}");
        // A lifetime of 100 s is far longer than any test here runs, so a plain coin leaves only
        // when a test takes it away.
        assets_.Write("templates/coin.json", R"({"name": "Coin", "components": [{"type": "PoolObject",
            "pool": "data/pools/coins"}, {"type": "PoolAttachmentLifetime", "lifeTime": {"time": {"constant": 100}}}],
            "children": [{"name": "Shine", "position": [0, 1, 0]}]})");
        // Differs from the coin in name, layer, scale, lifetime and the child's position and
        // layer, so a reused coin shows for each of them whether it was taken over from the new
        // source.
        assets_.Write("templates/bigcoin.json", R"({"name": "BigCoin", "layer": 5, "scale": [2, 2, 2],
            "components": [{"type": "PoolObject", "pool": "data/pools/coins"},
                           {"type": "PoolAttachmentLifetime", "lifeTime": {"time": {"constant": 2}}}],
            "children": [{"name": "Shine", "position": [0, 3, 0], "layer": 6}]})");
    }
    // Gives the PoolObject that belongs to the loaded template. It tells the pool what a pulled
    // object should look like and is not itself one of the objects handed out.
    PoolObject& Source(const std::string& path) {
        auto* prefab = engine::Assets::Load<engine::Prefab>(path);
        EXPECT_NE(prefab, nullptr);
        auto* source = dynamic_cast<PoolObject*>(pool::SourceOf(*prefab));
        EXPECT_NE(source, nullptr);
        return *source;
    }
    // Goes through the asset each time. The counts checked in the tests rely on repeated calls,
    // and the pulls made from sources, all reaching the same live pool.
    ObjectPoolBehaviour& Behaviour() {
        return *engine::Assets::Load<ObjectPool>("data/pools/coins")->instance();
    }

    // Members are destroyed in reverse order, so the runtime goes first and the folder is still
    // there while it shuts down.
    moduletests::TempAssetsFolder assets_;
    engine::Runtime runtime_;
};

}  // namespace

TEST_F(Pools, AHardLimitRefusesOnceFull) {
    WritePool("hardLimit", 3, false);
    PoolObject& coin = Source("templates/coin");
    for (int i = 0; i < 3; ++i) ASSERT_NE(pool::Create(coin, true), nullptr);
    // None is waiting, the pool already holds its 3 and reuse is off, so the answer is null. The
    // counts below show that a refused pull leaves no trace.
    EXPECT_EQ(pool::Create(coin, true), nullptr);
    EXPECT_EQ(Behaviour().count(), 3);
    EXPECT_EQ(Behaviour().activeAmount(), 3);
}

TEST_F(Pools, AHardLimitWithReuseHandsOutTheLeastRecentlyPulledAgain) {
    WritePool("hardLimit", 3, true);
    PoolObject& coin = Source("templates/coin");
    std::vector<PoolObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool::Create(coin, true));
    ASSERT_TRUE(out[0] && out[1] && out[2]);
    PoolObject* fourth = pool::Create(coin, true);
    // All three are out, so the pull takes back the one that has been out longest. That pull makes
    // out[0] the most recent, which is why the next one gets out[1].
    EXPECT_EQ(fourth, out[0]);
    EXPECT_EQ(fourth->state, EntityState::visible) << "handed out again without a return";
    EXPECT_EQ(Behaviour()[0], static_cast<IPoolObject*>(out[0])) << "moved to the front";
    EXPECT_EQ(pool::Create(coin, true), out[1]);
    EXPECT_EQ(Behaviour().count(), 3);
    EXPECT_EQ(Behaviour().activeAmount(), 3) << "an object handed out again counts once";
    // The two extra pulls gave objects already in this list, so each is removed once. Had they
    // been counted as additional hand-outs, 2 would be left over here.
    for (PoolObject* obj : out) obj->Remove();
    EXPECT_EQ(Behaviour().activeAmount(), 0);
}

TEST_F(Pools, ReturnedObjectsAreReusedAndTakeTheNewSourcesLooks) {
    WritePool("noLimit", 100, false);
    PoolObject& coin = Source("templates/coin");
    PoolObject& big = Source("templates/bigcoin");
    PoolObject* first = pool::Create(coin, engine::Vector3(4, 0, 0), true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Coin");
    first->Remove();
    // Checked without a frame in between: these objects have nothing to play on disappearing, so
    // Remove finishes within the call.
    EXPECT_FALSE(first->gameObject().activeSelf()) << "back in its pool once it has disappeared";
    EXPECT_EQ(first->transform().parent(), &Behaviour().transform());
    EXPECT_EQ(Behaviour().activeAmount(), 0);

    // Both templates name the same pool, so the waiting coin answers a pull for the big coin and
    // is dressed up as one instead of a second object being made.
    PoolObject* again = pool::Create(big, engine::Vector3(1, 1, 0), engine::QuaternionIdentity(),
                                     engine::Vector3(0.5f), true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->gameObject().name(), "BigCoin");
    EXPECT_EQ(again->transform().localScale(), engine::Vector3(1.0f)) << "0.5 × the source's 2";
    EXPECT_EQ(again->gameObject().layer(), 5);
    // The looks reach down into the children: Shine moves from the coin's height 1 to the big
    // coin's 3 and takes that child's own layer, not the root's 5.
    engine::Transform* shine = again->transform().GetChild(0);
    EXPECT_EQ(shine->localPosition(), engine::Vector3(0, 3, 0));
    EXPECT_EQ(shine->gameObject().layer(), 6);
    EXPECT_EQ(Behaviour().count(), 1);
}

TEST_F(Pools, APoseIsLocalUnderAParentAndWorldWithout) {
    WritePool("noLimit", 100, false);
    PoolObject& coin = Source("templates/coin");
    auto* parent = engine::GameObject::Create("Row");
    parent->transform().SetPosition({10, 0, 0});
    PoolObject* child = pool::Create(coin, engine::Vector3(1, 0, 0), &parent->transform(), false);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    // The parent stands at x = 10 and the pose is local to it, so 1 becomes 11 in the world.
    EXPECT_EQ(child->transform().position(), engine::Vector3(11, 0, 0));
    EXPECT_EQ(child->state, EntityState::visible) << "no members: appearing completes at once";

    PoolObject* loose = pool::Create(coin, engine::Vector3(1, 0, 0), engine::QuaternionEuler(0, 0, 90), true);
    // Without a parent the object hangs under the pool's own transform, and the pose given is its
    // place in the world.
    EXPECT_EQ(loose->transform().parent(), &Behaviour().transform());
    EXPECT_EQ(loose->transform().position(), engine::Vector3(1, 0, 0));
    EXPECT_NEAR(loose->transform().eulerAngles().z, 90.0f, 1e-3f);
}

// Hand-outs take the waiting object nearest the front of the pool, however the returns came:
// the earliest returned first, and one switched off behind the pool's back is found too
// rather than a new one made.
TEST_F(Pools, AHandOutTakesTheWaitingObjectNearestTheFront) {
    WritePool("noLimit", 100, false);
    PoolObject& coin = Source("templates/coin");
    std::vector<PoolObject*> out;
    for (int i = 0; i < 6; ++i) out.push_back(pool::Create(coin, true));
    out[4]->Remove();
    out[1]->Remove();
    out[3]->Remove();
    // They came back in the order 4, 1, 3 but go out as 1, 3, 4: the place in the pool decides,
    // not the time of return.
    EXPECT_EQ(pool::Create(coin, true), out[1]);
    EXPECT_EQ(pool::Create(coin, true), out[3]);
    EXPECT_EQ(pool::Create(coin, true), out[4]);
    out[0]->gameObject().SetActive(false);  // not through the pool
    EXPECT_EQ(pool::Create(coin, true), out[0]);
    // The four pulls above put every one of the six back in use, so this pull has to make the
    // seventh.
    PoolObject* made = pool::Create(coin, true);
    EXPECT_TRUE(std::find(out.begin(), out.end(), made) == out.end()) << "all were out: a new one";
    EXPECT_EQ(Behaviour().count(), 7);
}

TEST_F(Pools, ObjectsDestroyedElsewhereAreDroppedAndReplaced) {
    WritePool("hardLimit", 2, false);
    PoolObject& coin = Source("templates/coin");
    PoolObject* a = pool::Create(coin, true);
    PoolObject* b = pool::Create(coin, true);
    // One object is waiting and one is out when both are destroyed, so the two ways of leaving the
    // pool's counts are tried together.
    a->Remove();
    engine::Destroy(&a->gameObject());
    engine::Destroy(&b->gameObject());
    // The frame lets the destruction take effect. Of the active count, 1 at this point, only b may
    // be taken off; taking off a as well would leave -1.
    runtime_.Frame(kFrame);
    EXPECT_EQ(Behaviour().count(), 0);
    EXPECT_EQ(Behaviour().activeAmount(), 0) << "only the active one counted off";
    // The dropped objects must also free their places under the hard limit of 2, or these pulls
    // would be refused.
    EXPECT_NE(pool::Create(coin, true), nullptr);
    EXPECT_NE(pool::Create(coin, true), nullptr);
    EXPECT_EQ(Behaviour().count(), 2);
}

TEST_F(Pools, ASoftLimitTrimsBackStepByStep) {
    WritePool("softLimit", 2, false, 1.0f);
    PoolObject& coin = Source("templates/coin");
    // Trimming destroys some of these objects, so they are held by Ref, which can still be asked
    // afterwards whether its object lives.
    std::vector<engine::Ref<PoolObject>> burst;
    // Six pulls against a maxPoolSize of 2 all succeed: a soft limit lets the pool grow past it
    // and brings it back later.
    for (int i = 0; i < 6; ++i) burst.emplace_back(pool::Create(coin, true));
    for (int i = 1; i < 6; ++i) burst[static_cast<std::size_t>(i)]->Remove();
    ObjectPoolBehaviour& behaviour = Behaviour();
    EXPECT_EQ(behaviour.count(), 6);

    // Four frames make up one overFlowTime of 1 s, that is one trimming step.
    for (int i = 0; i < 4; ++i) runtime_.Frame(kFrame);
    EXPECT_EQ(behaviour.count(), 6) << "the first step only takes the active count as its floor";
    // The second step takes away four of the five waiting objects. What stays is the active one
    // and one waiting, together the maxPoolSize of 2.
    for (int i = 0; i < 4; ++i) runtime_.Frame(kFrame);
    EXPECT_EQ(behaviour.count(), 2) << "then down to maxPoolSize";
    EXPECT_TRUE(burst[0]) << "the active one is kept";
    EXPECT_LE(behaviour.overFlowTimer(), 0.0f) << "and trimming stops";
}

TEST_F(Pools, ReturnsOfInactiveOrForeignObjectsChangeNothing) {
    WritePool("noLimit", 100, false);
    PoolObject& coin = Source("templates/coin");
    PoolObject* a = pool::Create(coin, true);
    a->Remove();
    ObjectPoolBehaviour& behaviour = Behaviour();
    // The object is already back, so a second return must not count it off again and leave the
    // active amount at -1.
    behaviour.ReturnToPool(a);
    EXPECT_EQ(behaviour.activeAmount(), 0);
    auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<PoolObject>();
    // This object was never pulled from the pool. Taking it in would have switched it off, as a
    // return does, so it must still be active.
    behaviour.ReturnToPool(stranger);
    EXPECT_TRUE(stranger->gameObject().activeSelf());
    behaviour.ReturnToPool(nullptr);
    EXPECT_EQ(behaviour.activeAmount(), 0);
}

TEST_F(Pools, ALifetimeAttachmentRemovesItsObjectAfterGameTime) {
    WritePool("noLimit", 100, false);
    PoolObject& big = Source("templates/bigcoin");
    PoolObject* obj = pool::Create(big, true);
    auto* lifetime = obj->gameObject().GetComponent<PoolAttachmentLifetime>();
    ASSERT_NE(lifetime, nullptr);
    EXPECT_EQ(lifetime->lifeTime.time.value(), 2.0f) << "taken over from the source";
    // The lifetime is 2 s, or 8 frames: after 7 frames, at 1.75 s, the object is still there, and
    // the next frame ends it.
    for (int i = 0; i < 7; ++i) runtime_.Frame(kFrame);
    EXPECT_TRUE(obj->gameObject().activeSelf());
    runtime_.Frame(kFrame);
    EXPECT_FALSE(obj->gameObject().activeSelf());
    EXPECT_FALSE(lifetime->lifeTime.isRunning());

    // The pool's only object is waiting, so this pull gives the same one again and the lifetime
    // pointer from above still belongs to it.
    PoolObject* early = pool::Create(big, true);
    early->Remove();
    EXPECT_FALSE(lifetime->lifeTime.isRunning()) << "stopped when it returns";
}

TEST_F(Pools, PoolsLiveUnderASurvivingContainer) {
    WritePool("noLimit", 100, false);
    ObjectPoolBehaviour& behaviour = Behaviour();
    EXPECT_EQ(behaviour.gameObject().name(), "coins");
    ASSERT_NE(behaviour.transform().parent(), nullptr);
    EXPECT_EQ(behaviour.transform().parent()->gameObject().name(), "ObjectPools");
    // The persistent scene is not unloaded by a scene change, so the pool and the objects parented
    // to it stay when the game moves on.
    EXPECT_EQ(behaviour.gameObject().scene(), &runtime_.scenes().persistentScene());
}

TEST_F(Pools, FailuresAreSoftWithTheirWarnings) {
    assets_.Write("data/pools/empty.json", R"({"type": "ObjectPool"})");
    assets_.Write("data/pools/wrong.json", R"({"type": "ObjectPool", "poolTemplate": "templates/plain"})");
    assets_.Write("templates/plain.json", R"({"name": "Plain"})");
    testsupport::LogCapture log;

    // One object without a template of its own is pointed at one unusable pool after another. Each
    // pull must give null and a warning that says what is missing.
    auto* orphan = engine::GameObject::Create("Orphan")->AddComponent<PoolObject>();
    EXPECT_EQ(pool::Create(*orphan, true), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::warning,
                        "Warning! PoolBehaviour Orphan does not have a pool asset referenced."));

    orphan->pool = engine::Assets::Load<ObjectPool>("data/pools/empty");
    EXPECT_EQ(pool::Create(*orphan, true), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::warning, "has no template object set and cannot create objects"));

    orphan->pool = engine::Assets::Load<ObjectPool>("data/pools/wrong");
    EXPECT_EQ(pool::Create(*orphan, true), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::warning, "is not a pool object"));

    EXPECT_EQ(orphan->pool->instance()->PullObject(nullptr), nullptr);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::warning,
                "Warning! Cannot create pool object without original. Use PoolBehaviour.Create(); instead!"));
}

TEST_F(Pools, UnusableLimitsAreClampedWhereThePoolIsRead) {
    struct Case {
        // Raw JSON put behind an overFlowTime of 1. A row about overFlowTime therefore writes that
        // key twice, and the later one counts; a row without it shows the 1 kept.
        const char* fields;
        // Held to 100000 at most, and any negative size becomes -1 without a warning. 5000000000
        // does not fit an int, so the bound has to be applied before the number is narrowed. The
        // rows about overFlowTime show the default of 100.
        int maxPoolSize;
        // Negative, infinite and unreadable times fall back to 5, while one that is merely too
        // long is cut to 3600.
        float overFlowTime;
        // Null means that loading must not warn at all, not just that the text goes unchecked.
        const char* warning;
    } cases[] = {
        {R"("maxPoolSize": 5000000000)", 100000, 1.0f, "maxPoolSize 5000000000 is more than a pool can hold"},
        {R"("maxPoolSize": 100001)", 100000, 1.0f, "maxPoolSize 100001"},
        {R"("maxPoolSize": 100000)", 100000, 1.0f, nullptr},
        {R"("maxPoolSize": -4)", -1, 1.0f, nullptr},
        // Past a float's range the reader refuses the number before the pool sees it.
        {R"("overFlowTime": 1e308)", 100, 5.0f, "overFlowTime: expected a number of at most"},
        {R"("overFlowTime": "inf")", 100, 5.0f, "overFlowTime inf"},
        {R"("overFlowTime": -3)", 100, 5.0f, "overFlowTime -3"},
        {R"("overFlowTime": 1e6)", 100, 3600.0f, "overFlowTime 1000000"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Each row gets a file of its own, so none meets the asset loaded for an earlier one, and
        // the name can be looked for in the warning.
        const std::string name = "limits" + std::to_string(i);
        assets_.Write("data/pools/" + name + ".json",
                      std::string(R"({"type": "ObjectPool", "overFlowTime": 1, )") + c.fields + "}");
        // The limits are checked while the asset loads, so the capture has to start before that.
        testsupport::LogCapture log;
        auto* asset = engine::Assets::Load<ObjectPool>("data/pools/" + name);
        ASSERT_NE(asset, nullptr) << c.fields;
        EXPECT_EQ(asset->maxPoolSize(), c.maxPoolSize) << c.fields;
        EXPECT_EQ(asset->overFlowTime(), c.overFlowTime) << c.fields;
        if (c.warning) {
            EXPECT_TRUE(log.Has(engine::LogLevel::warning, c.warning)) << c.fields;
            EXPECT_TRUE(log.Has(engine::LogLevel::warning, name)) << c.fields;
        } else {
            EXPECT_EQ(log.CountLevel(engine::LogLevel::warning), 0) << c.fields;
        }
    }
}
