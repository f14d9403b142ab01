/*
 * Checks the order and number of call-ins a component hears from creation to destruction.
 * CallinProbe writes each one to a shared journal, and the tests compare it with an exact list
 * after creating, switching, suspending or batching objects. Awake and OnEnable come at once, or
 * when the enclosing batch closes, while Start waits for a frame in which the component is
 * enabled. Frame length and fixed step are equal, so every frame of an active probe adds one
 * FixedUpdate, Update and LateUpdate.
 */
#include "engine/time/Time.h"
#include "tests/engine/core/CallinProbe.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::AddProbe;
using testing::CallinProbe;
using testing::Journal;
using testing::Only;

struct LifecycleTest : ::testing::Test {
    Journal journal;  // outlives the runtime, which still journals while shutting down
    Runtime runtime;
    // Frame below relies on this value: 0.02 s of time against a 0.02 s step gives exactly one
    // fixed step.
    void SetUp() override { Time::SetFixedDeltaTime(0.02f); }
    // One frame of exactly one fixed step.
    void Frame() { runtime.Frame(0.02f); }
};

TEST_F(LifecycleTest, CallinsRunInFrameOrder) {
    GameObject* object = GameObject::Create("a");
    AddProbe(*object, journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));  // at creation, before any frame
    Frame();
    Frame();
    // Asked between frames, so the third frame still runs its three updates in full before
    // OnDisable and OnDestroy.
    Destroy(object);
    EXPECT_EQ(journal.back(), "a.LateUpdate") << "destruction waits for the end of the frame";
    Frame();
    EXPECT_EQ(Only(journal, "a"), (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                           "LateUpdate", "FixedUpdate", "Update", "LateUpdate", "FixedUpdate",
                                           "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, SuspendedFrameCallinsStopUntilResumedAndSurviveAnOffAndOn) {
    GameObject* object = GameObject::Create("a");
    // Suspends itself inside its own fixed update: the update of the same frame is skipped too.
    CallinProbe* probe = AddProbe(*object, journal, "a", [](CallinProbe& self, const std::string& callin) {
        // The change takes hold at once: Update and LateUpdate of this frame are already skipped,
        // and the second frame adds nothing.
        if (callin == "FixedUpdate") self.SetFrameCallinsSuspended(true);
    });
    Frame();
    Frame();
    EXPECT_EQ(Only(journal, "a"), (Journal{"Awake", "OnEnable", "Start", "FixedUpdate"}));
    EXPECT_TRUE(probe->enabled());
    EXPECT_EQ(runtime.runningCount(), 1u) << "still running, only not called each frame";

    // Switched off and on while suspended: it hears both, and stays suspended.
    journal.clear();
    object->SetActive(false);
    object->SetActive(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable"}));

    journal.clear();
    // Cleared before resuming, or the next FixedUpdate would suspend the probe again and the
    // expected Update would not come.
    probe->action = {};
    probe->SetFrameCallinsSuspended(false);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsMadeInactiveWaitForActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is not switched off itself; being under an inactive parent is enough to hold back
    // its Awake.
    GameObject* child = GameObject::Create("child", &parent->transform());
    AddProbe(*parent, journal, "p");
    AddProbe(*child, journal, "c");
    Frame();
    EXPECT_TRUE(journal.empty());
    // Activation wakes the whole branch inside this call, without waiting for a frame; only Start
    // is left for the next one.
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));  // parents first
    Frame();
    EXPECT_EQ(Only(journal, "c"),
              (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, SetActiveCyclesAwakeAndStartOnlyOnce) {
    GameObject* object = GameObject::Create("a");
    AddProbe(*object, journal, "a");
    Frame();
    journal.clear();
    object->SetActive(false);
    object->SetActive(false);  // no change, no call-in
    // A frame spent inactive must leave no trace, and the return brings OnEnable but neither Awake
    // nor Start again.
    Frame();
    object->SetActive(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, StartWaitsWhileDisabled) {
    GameObject* object = GameObject::Create("a");
    testing::CallinProbe* probe = nullptr;
    {
        // AddProbe opens a batch of its own, and this outer one keeps Awake waiting beyond it.
        // Without it the probe would have been awake and enabled before SetEnabled could be
        // called.
        Runtime::Batch batch(runtime);
        probe = AddProbe(*object, journal, "a");
        probe->SetEnabled(false);  // before its Awake: it wakes disabled
    }
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    probe->SetEnabled(true);
    Frame();
    EXPECT_EQ(journal,
              (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledAfterEnableBeforeFirstFrameStartsLater) {
    GameObject* object = GameObject::Create("a");
    auto* probe = AddProbe(*object, journal, "a");
    // With no outer batch the probe is already enabled, so unlike in the test above it hears
    // OnDisable. Its Start stays due and comes after the second OnEnable.
    probe->SetEnabled(false);
    Frame();
    probe->SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* object = GameObject::Create("a");
    bool added = false;
    AddProbe(*object, journal, "a", [&](testing::CallinProbe& self, const std::string& callin) {
        // The flag keeps it to one late probe, since "a" gets another Update in the second frame.
        if (callin != "Update" || added) return;
        added = true;
        // The inner batch closes inside this Update, so Awake and OnEnable run right here. The new
        // probe gets no LateUpdate in this frame either.
        AddProbe(self.gameObject(), journal, "late");
    });
    Frame();
    EXPECT_EQ(Only(journal, "late"), (Journal{"Awake", "OnEnable"})) << "no Update in the frame it was added";
    Frame();
    EXPECT_EQ(Only(journal, "late"),
              (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, BatchDelaysAwakeUntilEveryObjectExists) {
    GameObject* seenSibling = nullptr;
    {
        // Without this batch the one in AddProbe would close first, and "first" would wake before
        // "second" exists, leaving seenSibling null.
        Runtime::Batch batch(runtime);
        AddProbe(*GameObject::Create("first"), journal, "first",
                 [&](testing::CallinProbe&, const std::string& callin) {
                     if (callin == "Awake") seenSibling = GameObject::Find("second");
                 });
        GameObject::Create("second");
        // Both objects exist by now, yet no call-in has run; they come when the scope ends.
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (Journal{"first.Awake", "first.OnEnable"}));
    EXPECT_NE(seenSibling, nullptr);
}

}  // namespace
}  // namespace engine
