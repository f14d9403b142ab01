/*
 * Tests the state machine that shows and hides an object through its core and the members attached
 * to it. A request puts the core into appearing or disappearing and tells the members; the core
 * moves on to visible or hidden once the members have completed. Probes record the calls they
 * receive and complete either on demand or at once, while an event log records what the core
 * raises. The tests cover the plain transitions, interruptions, requests made from within events,
 * and the life cycle of cores and members.
 */
#include "engine/core/Runtime.h"
#include "modules/entities/EntityCore.h"
#include "tests/modules/entities/EntityProbe.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace entitytests;

namespace {

enum class Op { startAppearing, appearInstantly, startDisappearing, disappearInstantly, hideInstantly };

// Takes the common Entity type, so the same request can be sent to a core or to a member, which
// passes it on to its core.
void Apply(Entity& e, Op op) {
    switch (op) {
        case Op::startAppearing:
            e.StartAppearing();
            break;
        case Op::appearInstantly:
            e.AppearInstantly();
            break;
        case Op::startDisappearing:
            e.StartDisappearing();
            break;
        case Op::disappearInstantly:
            e.DisappearInstantly();
            break;
        case Op::hideInstantly:
            e.HideInstantly();
            break;
    }
}

// An object with a core and one probe that completes only when told; brought to `from`.
struct Rig {
    engine::GameObject* object;
    EntityCore* core;
    Probe* probe;
};

// Builds the object and drives it to the wanted state by ordinary requests. The in-between states
// hold because the probe does not complete by itself.
Rig MakeRig(EntityState from) {
    auto* object = engine::GameObject::Create("Thing");
    // A plain core ends up hidden at set-up, so the created state can be held only with KeepCore.
    EntityCore* core =
        from == EntityState::created ? object->AddComponent<KeepCore>() : object->AddComponent<EntityCore>();
    Probe* probe = object->AddComponent<Probe>();
    probe->CheckSetup();  // it joins the hidden core while the object is inactive
    switch (from) {
        case EntityState::appearing:
            core->StartAppearing();
            break;
        case EntityState::visible:
            core->AppearInstantly();
            break;
        case EntityState::disappearing:
            // The core has to be visible first, since a hidden one ignores StartDisappearing.
            core->AppearInstantly();
            core->StartDisappearing();
            break;
        default:
            break;
    }
    // Drops the calls made on the way to the start state, so the test sees just those caused by
    // its own request.
    probe->calls.clear();
    return {object, core, probe};
}

}  // namespace

TEST(EntityCore, StateTable) {
    // One row per request and start state. An instant request plays the phases still ahead: from
    // hidden it raises onAppearing and onAppeared, from appearing onAppeared alone. HideInstantly
    // skips the disappearing phase and raises only onHidden. Rows with empty lists are requests
    // that must have no effect.
    struct Case {
        EntityState from;
        Op op;
        EntityState to;
        std::vector<std::string> events;
        std::vector<std::string> memberCalls;
    } cases[] = {
        {EntityState::hidden, Op::startAppearing, EntityState::appearing, {"onAppearing"}, {"appearing"}},
        {EntityState::created, Op::startAppearing, EntityState::appearing, {"onAppearing"}, {"appearing"}},
        {EntityState::disappearing,
         Op::startAppearing,
         EntityState::appearing,
         {"onAppearing"},
         {"appearing"}},
        {EntityState::appearing, Op::startAppearing, EntityState::appearing, {}, {}},
        {EntityState::visible, Op::startAppearing, EntityState::visible, {}, {}},
        {EntityState::hidden,
         Op::appearInstantly,
         EntityState::visible,
         {"onAppearing", "onAppeared"},
         {"appearing(instant)", "appeared"}},
        {EntityState::appearing, Op::appearInstantly, EntityState::visible, {"onAppeared"}, {"appeared"}},
        {EntityState::visible, Op::appearInstantly, EntityState::visible, {}, {}},
        {EntityState::visible,
         Op::startDisappearing,
         EntityState::disappearing,
         {"onDisappearing"},
         {"disappearing"}},
        {EntityState::created,
         Op::startDisappearing,
         EntityState::disappearing,
         {"onDisappearing"},
         {"disappearing"}},
        {EntityState::appearing,
         Op::startDisappearing,
         EntityState::disappearing,
         {"onDisappearing"},
         {"disappearing"}},
        {EntityState::hidden, Op::startDisappearing, EntityState::hidden, {}, {}},
        {EntityState::disappearing, Op::startDisappearing, EntityState::disappearing, {}, {}},
        {EntityState::visible,
         Op::disappearInstantly,
         EntityState::hidden,
         {"onDisappearing", "onDisappeared", "onHidden"},
         {"disappearing", "disappeared", "hide"}},
        {EntityState::disappearing,
         Op::disappearInstantly,
         EntityState::hidden,
         {"onDisappeared", "onHidden"},
         {"disappeared", "hide"}},
        {EntityState::hidden, Op::disappearInstantly, EntityState::hidden, {}, {}},
        {EntityState::visible, Op::hideInstantly, EntityState::hidden, {"onHidden"}, {"hide"}},
        {EntityState::appearing, Op::hideInstantly, EntityState::hidden, {"onHidden"}, {"hide"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        engine::Runtime runtime;
        Rig rig = MakeRig(c.from);
        ASSERT_EQ(rig.core->state, c.from) << "case " << i;
        // Attached after the rig is in its start state, so the events of the preparation are not
        // recorded.
        EventLog log(*rig.core);
        Apply(*rig.probe, c.op);  // asking a member asks its core
        EXPECT_EQ(rig.core->state, c.to) << "case " << i;
        EXPECT_EQ(log.events, c.events) << "case " << i;
        EXPECT_EQ(rig.probe->calls, c.memberCalls) << "case " << i;
        // The object is inactive in the hidden state alone; while disappearing it must stay active
        // so that members can finish their work.
        EXPECT_EQ(rig.object->activeSelf(), c.to != EntityState::hidden) << "case " << i;
    }
}

TEST(EntityCore, CompletesOnceEveryMemberHasAndAgainAfterAnInterruption) {
    engine::Runtime runtime;
    engine::GameObject* object = nullptr;
    EntityCore* core = nullptr;
    Probe* fade = nullptr;
    Probe* scale = nullptr;
    {
        // Set-up waits until this scope ends, so both probes are present when the core gathers its
        // members.
        engine::Runtime::Batch loading(runtime);  // as authored objects are built
        object = engine::GameObject::Create("Panel");
        core = object->AddComponent<EntityCore>();
        fade = object->AddComponent<Probe>();
        scale = object->AddComponent<Probe>();
    }
    EXPECT_EQ(core->entities().size(), 2u);

    core->StartAppearing();
    EXPECT_TRUE(object->activeSelf()) << "activated before the members are told";
    fade->CompleteAppearing();
    EXPECT_EQ(core->state, EntityState::appearing);
    scale->CompleteAppearing();
    EXPECT_EQ(core->state, EntityState::visible);

    core->StartDisappearing();
    fade->CompleteDisappearing();
    // Interrupts the disappearance after fade has completed it and before scale has. The
    // completions collected so far must be discarded, or fade alone could finish the wrong
    // transition.
    core->StartAppearing();
    fade->CompleteAppearing();
    EXPECT_EQ(core->state, EntityState::appearing) << "the new transition needs every member again";
    // Arrives late, for the disappearance that was given up; it must count neither as an
    // appearance nor as a hide.
    scale->CompleteDisappearing();
    EXPECT_EQ(core->state, EntityState::appearing) << "a completion of the abandoned transition is ignored";
    scale->CompleteAppearing();
    EXPECT_EQ(core->state, EntityState::visible);

    core->StartDisappearing();
    fade->CompleteDisappearing();
    // One member is still busy, so the object may not be deactivated yet.
    EXPECT_TRUE(object->activeSelf());
    scale->CompleteDisappearing();
    EXPECT_EQ(core->state, EntityState::hidden);
    EXPECT_FALSE(object->activeSelf());
}

TEST(EntityCore, SynchronousMembersAndEmptyCoresCompleteAtOnce) {
    engine::Runtime runtime;
    auto* object = engine::GameObject::Create("Quick");
    auto* core = object->AddComponent<EntityCore>();
    // This probe completes inside the call that tells it to appear, so the core is finished before
    // StartAppearing gets to raise onAppearing.
    object->AddComponent<Probe>()->completeAtOnce = true;
    EventLog log(*core);
    core->StartAppearing();
    EXPECT_EQ(core->state, EntityState::visible);
    EXPECT_EQ(log.events, (std::vector<std::string>{"onAppeared", "onAppearing"}))
        << "the core becomes visible before onAppearing is raised";

    // Without members there is nothing to wait for, and both transitions finish within the call.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<EntityCore>();
    EventLog bareLog(*bare);
    bare->StartAppearing();
    EXPECT_EQ(bare->state, EntityState::visible);
    bare->StartDisappearing();
    EXPECT_EQ(bare->state, EntityState::hidden);
    EXPECT_FALSE(bare->gameObject().activeSelf());
}

TEST(EntityCore, AListenerMayStartANewTransitionFromAnEvent) {
    engine::Runtime runtime;
    auto* bare = engine::GameObject::Create("Bouncy")->AddComponent<EntityCore>();
    bare->AppearInstantly();
    int hidden = 0;
    bare->onHidden.Subscribe([&] { ++hidden; });
    bool once = true;
    bare->onDisappeared.Subscribe([&] {
        // The exchange lets the listener answer the first event only. The new appearance runs
        // nested inside StartDisappearing, which must notice the changed state on return and skip
        // its own hiding step.
        if (std::exchange(once, false)) bare->StartAppearing();
    });
    bare->StartDisappearing();
    EXPECT_EQ(bare->state, EntityState::visible) << "the re-appearance wins";
    EXPECT_EQ(hidden, 0) << "nor is it hidden and deactivated afterwards";
    EXPECT_TRUE(bare->gameObject().activeSelf());

    // The reverse: a core without members whose appearance is turned back by a listener.
    auto* shy = engine::GameObject::Create("Shy")->AddComponent<EntityCore>();
    bool first = true;
    shy->onAppearing.Subscribe([&] {
        // Here the nested request is the disappearance, and the outer StartAppearing must not
        // overwrite its result when it resumes.
        if (std::exchange(first, false)) shy->StartDisappearing();
    });
    shy->StartAppearing();
    EXPECT_EQ(shy->state, EntityState::hidden) << "the last request stands";
}

TEST(Entity, VisibilityRequestsFollowTheDirection) {
    engine::Runtime runtime;
    auto* object = engine::GameObject::Create("Fresh");
    auto* core = object->AddComponent<KeepCore>();
    auto* probe = object->AddComponent<Probe>();
    EXPECT_EQ(core->state, EntityState::created);
    // In the created state the object can be seen, but no appearance has been requested.
    // SetVisibility goes by the direction and not by what is seen, so the request to hide below
    // does nothing.
    EXPECT_TRUE(core->visible());
    EXPECT_FALSE(core->toVisible());
    probe->SetVisibility(false, false);
    EXPECT_EQ(core->state, EntityState::created) << "not heading to visible: nothing to undo";
    probe->SetVisibility(true, false);
    EXPECT_EQ(core->state, EntityState::appearing);
    probe->calls.clear();
    // Asking for an instant appearance does not speed up one that is already under way; the
    // request is dropped because the direction is the same.
    probe->SetVisibility(true, true);
    EXPECT_TRUE(probe->calls.empty()) << "already heading to visible";
    probe->SetVisibility(false, true);
    EXPECT_EQ(core->state, EntityState::hidden);
}

TEST(Entity, AMemberWithoutACoreGetsOneAndDestroyedMembersLeave) {
    engine::Runtime runtime;
    auto* object = engine::GameObject::Create("Lonely");
    auto* probe = object->AddComponent<Probe>();
    // No core was added by hand, so the probe must have brought one, and the next check finds it
    // on the same object.
    EntityCore* core = probe->entityCore();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(object->GetComponent<EntityCore>(), core);
    EXPECT_EQ(core->state, EntityState::hidden);
    EXPECT_EQ(probe->state, EntityState::hidden) << "hidden with its core at set-up";

    auto* other = object->AddComponent<Probe>();
    core->StartAppearing();
    // The other probe has not completed, so the core is still waiting when that probe is
    // destroyed. The frame lets the destruction take effect, and the core must then look again at
    // whether it is done.
    probe->CompleteAppearing();
    engine::Destroy(other);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(core->state, EntityState::visible) << "the destroyed member no longer holds the transition";
}

TEST(EntityCore, KindsDifferInWhatHidingDoes) {
    engine::Runtime runtime;
    // This kind reaches hidden without deactivating its object.
    auto* always = engine::GameObject::Create("Always")->AddComponent<EntityAlwaysActive>();
    always->AppearInstantly();
    always->DisappearInstantly();
    EXPECT_TRUE(always->gameObject().activeSelf());

    auto* object = engine::GameObject::Create("Once");
    auto* once = object->AddComponent<EntityObject>();
    EXPECT_EQ(once->state, EntityState::hidden);
    EXPECT_TRUE(object->activeSelf()) << "the hiding of its own set-up leaves it alive and active";
    // The reference reads as false once its object is destroyed, which a raw pointer could not
    // tell.
    engine::Ref<engine::GameObject> ref(object);
    once->AppearInstantly();
    once->DisappearInstantly();
    // The destruction is carried out by the frame, so the check has to come after it.
    runtime.Frame(1.0f / 60);
    EXPECT_FALSE(ref) << "hidden later, it is destroyed";
}

TEST(EntityCore, ASecondCoreIsReportedWhetherItCameWithTheObjectOrJoinedLater) {
    // The text contains the object's name, so it has to match the name passed to Create below.
    const std::string message =
        "Multiple Entity Core scripts are attached to Twice! This is not recommended and can lead to strange "
        "behaviour.";
    for (const bool joinsLater : {false, true}) {
        engine::Runtime runtime;
        testsupport::LogCapture log;
        engine::GameObject* object = nullptr;
        {
            engine::Runtime::Batch loading(runtime);
            object = engine::GameObject::Create("Twice");
            object->AddComponent<EntityCore>();
            if (!joinsLater) object->AddComponent<EntityCore>();
        }
        // Shown, so a second core that came with the object sets up too; it is not told twice.
        object->GetComponent<EntityCore>()->AppearInstantly();
        // The object is already set up and active here, so the second core has to detect the first
        // one on its own arrival.
        if (joinsLater) object->AddComponent<EntityCore>();
        EXPECT_EQ(log.Count(engine::LogLevel::error, message), 1) << (joinsLater ? "joined later" : "loaded");
    }
}

TEST(EntityCore, StartStateRunsAfterSetUp) {
    engine::Runtime runtime;
    auto* object = engine::GameObject::Create("Shown");
    // Keeps set-up from running while startState and the probe are still being added; activating
    // the object later starts it.
    object->SetActive(false);
    auto* core = object->AddComponent<EntityCore>();
    core->startState = EntityCore::StartState::visible;
    auto* probe = object->AddComponent<Probe>();
    object->SetActive(true);
    EXPECT_EQ(core->state, EntityState::visible);
    // The probe is first hidden by set-up and then shown by the start state, which proves the
    // order.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"hide", "appearing(instant)", "appeared"}));
}
