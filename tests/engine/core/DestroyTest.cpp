/*
 * Checks when destruction takes effect and which call-ins it brings. Destroy only marks its
 * target; the end of the next runtime.Frame carries it out, so the tests ask, run a frame, then
 * look at Ref handles and at the journal that the probes write. Only picks one probe's entries out
 * of that shared journal. Requests may also come from inside a call-in, where they must neither
 * cut the frame short nor wait for another one.
 */
#include "tests/engine/core/CallinProbe.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::AddProbe;
using testing::CallinProbe;
using testing::Journal;
using testing::Only;

struct DestroyTest : ::testing::Test {
    Journal journal;  // outlives the runtime, which still journals while shutting down
    Runtime runtime;
    // Shorter than the fixed step in force, so a probe that lives for a single frame journals no
    // FixedUpdate.
    void Frame() { runtime.Frame(1.0f / 60); }
};

TEST_F(DestroyTest, HandlesEmptyAtTheEndOfTheFrameNotBefore) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<CallinProbe> probeRef(AddProbe(*child, journal, "c"));
    Frame();

    Destroy(parent);
    EXPECT_TRUE(parentRef && childRef && probeRef) << "still there until the frame ends";
    EXPECT_TRUE(parent->destroyRequested());
    Destroy(parent);  // asking twice changes nothing
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(Only(journal, "c").back(), "OnDestroy");
    // Neither the second request nor going by way of the parent may repeat the call-in.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(runtime.scenes().activeScene()->rootCount(), 0);
}

// LateUpdate still follows the Update that asked, and the teardown pair comes after it. The second
// frame shows that nothing is called afterwards.
TEST_F(DestroyTest, DestroyingItselfInUpdateFinishesTheFrame) {
    GameObject* object = GameObject::Create("a");
    AddProbe(*object, journal, "a", [](CallinProbe& self, const std::string& callin) {
        if (callin == "Update") Destroy(&self.gameObject());
    });
    Frame();
    Frame();
    EXPECT_EQ(Only(journal, "a"),
              (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(DestroyTest, DestroyAskedDuringOnDestroyRunsTheSameFrame) {
    GameObject* second = GameObject::Create("second");
    Ref<GameObject> secondRef(second);
    AddProbe(*second, journal, "second");
    GameObject* first = GameObject::Create("first");
    // The lambda keeps a Ref rather than a raw pointer. Its request arrives while the frame's
    // destructions are already running, and one Frame call must finish both.
    AddProbe(*first, journal, "first", [secondRef](CallinProbe&, const std::string& callin) {
        if (callin == "OnDestroy") Destroy(secondRef.Get());
    });
    Destroy(first);
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(journal.back(), "second.OnDestroy");
}

// The probe is destroyed before its first frame, yet still gets its Start and updates in that
// frame before it goes.
TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* object = GameObject::Create("a");
    auto* probe = AddProbe(*object, journal, "a");
    Ref<CallinProbe> probeRef(probe);
    Destroy(probe);
    Frame();
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(object->GetComponent<CallinProbe>(), nullptr);
    EXPECT_EQ(Only(journal, "a"),
              (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(DestroyTest, NeverAwokenObjectsGoQuietly) {
    GameObject* object = GameObject::Create("sleeper");
    // Must come before AddProbe, whose batch would otherwise wake the probe as it closes. Without
    // an Awake there is no OnDisable or OnDestroy either.
    object->SetActive(false);
    Ref<CallinProbe> probe(AddProbe(*object, journal, "s"));
    Destroy(object);
    Frame();
    EXPECT_FALSE(probe);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DestroyTest, ATransformCannotBeDestroyedAlone) {
    testsupport::LogCapture log;
    GameObject* object = GameObject::Create("a");
    Ref<GameObject> ref(object);
    Destroy(&object->transform());
    Frame();
    EXPECT_TRUE(ref);
    EXPECT_EQ(log.Count(LogLevel::error, "cannot be destroyed"), 1);
}

}  // namespace
}  // namespace engine
