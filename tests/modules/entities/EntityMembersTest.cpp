/*
 * Tests members that steer other entities: a sequence that walks through a list, a switch that
 * shows one page at a time, and a time limit that hides its own core. A host is built with child
 * pages whose probes complete at once, so a page changes state as soon as it is triggered.
 * Requests go to the host's core, the member passes them on to the pages, and the host completes
 * when the member reports that it is done. Where delays are set, frames of one step move the walk
 * along.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "modules/entities/EntitySequence.h"
#include "modules/entities/EntitySwitch.h"
#include "modules/entities/EntityTimeLimit.h"
#include "tests/modules/entities/EntityProbe.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace entitytests;

namespace {

// A quarter is exact in binary, so frames of this length add up to the delays without rounding.
constexpr float kStep = 0.25f;

// A host object with a core and one member of kind M, and `count` child pages, each with its
// own core and a probe that completes at once. Everything is built as one batch, as loading does.
template <class M>
struct Host {
    engine::GameObject* object = nullptr;
    EntityCore* core = nullptr;
    M* member = nullptr;
    // Pages and probes run parallel: the same index belongs to the same child, in list order.
    std::vector<EntityCore*> pages;
    std::vector<Probe*> probes;

    /// `configure` sets the member's authored fields before anything is set up.
    Host(engine::Runtime& runtime, int count, const std::function<void(M&)>& configure = {}) {
        // Lasts until the constructor ends, so set-up finds the list filled and the fields
        // configured.
        engine::Runtime::Batch loading(runtime);
        object = engine::GameObject::Create("Host");
        core = object->AddComponent<EntityCore>();
        member = object->AddComponent<M>();
        for (int i = 0; i < count; ++i) {
            auto* page = engine::GameObject::Create("Page" + std::to_string(i), &object->transform());
            pages.push_back(page->AddComponent<EntityCore>());
            probes.push_back(page->AddComponent<Probe>());
            probes.back()->completeAtOnce = true;
        }
        // Needs the pages to exist already, and comes before configure so that a test can still
        // edit the filled list.
        member->FillListWithChildren();
        if (configure) configure(*member);
    }
    // A snapshot in page order, which lets a test compare the whole list in one check.
    std::vector<EntityState> states() const {
        std::vector<EntityState> out;
        for (auto* p : pages) out.push_back(p->state);
        return out;
    }
};

using S = EntityState;

}  // namespace

TEST(EntitySequence, WithoutDelaysRunsThroughAllStepsInOneCall) {
    engine::Runtime runtime;
    Host<EntitySequence> host(runtime, 3);
    EXPECT_EQ(host.member->entities().size(), 3u);
    host.core->StartAppearing();
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::visible, S::visible}));
    EXPECT_EQ(host.core->state, S::visible) << "the sequence completed its step";
    host.core->StartDisappearing();
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::hidden, S::hidden}));
    EXPECT_EQ(host.core->state, S::hidden);
}

TEST(EntitySequence, StepsOneEntryPerDelayAndDisappearsInTheOppositeOrder) {
    engine::Runtime runtime;
    Host<EntitySequence> host(runtime, 3);
    host.member->appearStepDelay.time.SetConstant(kStep);
    host.member->disappearStepDelay.time.SetConstant(kStep);
    host.member->reverseOnDisappear = true;
    // The core is hidden at this point, so the direction for disappearing is the one that applies.
    EXPECT_TRUE(host.member->sequenceReverse());

    // The first entry is triggered at once and a delay lies only between entries, so three entries
    // take two frames.
    host.core->StartAppearing();
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::hidden, S::hidden}));
    runtime.Frame(kStep);
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::visible, S::hidden}));
    EXPECT_EQ(host.core->state, S::appearing);
    runtime.Frame(kStep);
    EXPECT_EQ(host.core->state, S::visible);

    host.core->StartDisappearing();
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::visible, S::hidden}))
        << "the last one goes first";
    runtime.Frame(kStep);
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::hidden, S::hidden}));
    runtime.Frame(kStep);
    EXPECT_EQ(host.core->state, S::hidden);
}

TEST(EntitySequence, WalksInReverseOnAppearanceAndBackTheOtherWay) {
    engine::Runtime runtime;
    Host<EntitySequence> host(runtime, 3);
    host.member->appearStepDelay.time.SetConstant(kStep);
    host.member->disappearStepDelay.time.SetConstant(kStep);
    // Only the appearance is reversed here: it goes from the last page to the first, and the
    // disappearance then runs from the first to the last.
    host.member->reverseOnAppear = true;

    host.core->StartAppearing();
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::hidden, S::visible}))
        << "the last one comes first";
    runtime.Frame(kStep);
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::visible, S::visible}));
    runtime.Frame(kStep);
    EXPECT_EQ(host.core->state, S::visible);

    host.core->StartDisappearing();
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::visible, S::visible}))
        << "the first one goes first";
    runtime.Frame(kStep);
    runtime.Frame(kStep);
    EXPECT_EQ(host.core->state, S::hidden);
}

// With opposite directions, a walk that is interrupted is walked back from the entry it
// reached, not started over; the entry it triggered last is the first to be turned back.
TEST(EntitySequence, AnInterruptedWalkIsWalkedBackFromWhereItStopped) {
    engine::Runtime runtime;
    Host<EntitySequence> host(runtime, 4);
    host.member->appearStepDelay.time.SetConstant(kStep);
    host.member->disappearStepDelay.time.SetConstant(kStep);
    host.member->reverseOnDisappear = true;

    host.core->StartAppearing();
    runtime.Frame(kStep);
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::visible, S::hidden, S::hidden}));
    // Pages 0 and 1 are showing. The walk turns at page 1, hides it at once and needs one more
    // step for page 0; pages 2 and 3 were not reached and cost no time.
    host.core->StartDisappearing();
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::hidden, S::hidden, S::hidden}))
        << "the entry reached last goes first";
    EXPECT_EQ(host.core->state, S::disappearing);
    runtime.Frame(kStep);
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::hidden, S::hidden, S::hidden}));
    EXPECT_EQ(host.core->state, S::hidden) << "every entry it had shown is hidden again";

    // And the other way: a disappearance cut short by a new appearance walks forward again.
    host.core->AppearInstantly();
    // Hides page 3 at once and page 2 after the frame. The new appearance then brings back page 2
    // immediately and page 3 one step later.
    host.core->StartDisappearing();
    runtime.Frame(kStep);
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::visible, S::hidden, S::hidden}));
    host.core->StartAppearing();
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::visible, S::visible, S::hidden}));
    runtime.Frame(kStep);
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::visible, S::visible, S::visible}));
    EXPECT_EQ(host.core->state, S::visible);
}

TEST(EntitySequence, AnInstantAppearanceShowsEveryEntryAtOnce) {
    engine::Runtime runtime;
    Host<EntitySequence> host(runtime, 3);
    // A one-second delay that the instant request must bypass; its timer must not be left running,
    // or the walk would start later on.
    host.member->appearDelay.time.SetConstant(1.0f);
    host.core->AppearInstantly();
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::visible, S::visible}));
    EXPECT_FALSE(host.member->appearDelay.isRunning());
    host.core->HideInstantly();
    // -1 puts the step before the first entry, ready for a new walk.
    EXPECT_EQ(host.member->step, -1);
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::hidden, S::hidden}));
}

TEST(EntitySequence, ListMaintenanceKeepsTheStep) {
    engine::Runtime runtime;
    Host<EntitySequence> host(runtime, 2);
    host.core->StartAppearing();
    // After a finished walk the step equals the number of entries. Inserting before it raises it
    // to 3 and removing that entry lowers it to 2 again, so the step keeps its place between the
    // same entries.
    EXPECT_EQ(host.member->step, 2);
    auto* late = engine::GameObject::Create("Late")->AddComponent<EntityCore>();
    host.member->InsertEntity(0, late);
    EXPECT_EQ(host.member->step, 3);
    EXPECT_EQ(late->state, S::visible) << "inserted before the step: started at once";
    host.member->AddEntity(late);
    EXPECT_EQ(host.member->entities().size(), 3u) << "already listed";
    host.member->RemoveEntity(late);
    EXPECT_EQ(host.member->step, 2);
    host.member->ClearSequence();
    EXPECT_TRUE(host.member->entities().empty());
}

TEST(EntitySwitch, ShowsOneFocusAndSwitchesAfterItsDelay) {
    engine::Runtime runtime;
    Host<EntitySwitch> host(runtime, 3);
    int switches = 0;
    host.member->onSwitch.Subscribe([&] { ++switches; });
    host.member->switchDelay.time.SetConstant(kStep);
    host.core->StartAppearing();
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::hidden, S::hidden}));
    EXPECT_EQ(host.core->state, S::visible) << "appeared once its focus did";

    // The old page goes at once and the new one comes after the delay, so for one step no page is
    // showing. onSwitch is raised on the request and does not wait for the delay.
    host.member->SetIndex(2, false);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::hidden, S::hidden}));
    runtime.Frame(kStep);
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::hidden, S::visible}));

    host.member->SetIndex(2, true);
    // There are three pages, so 7 is out of range.
    host.member->SetIndex(7, true);
    EXPECT_EQ(switches, 1) << "the current or an invalid index does nothing";
    // The instant form skips the switch delay, so no frame is needed before the check.
    host.member->SetIndex(0, true);
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::hidden, S::hidden}));

    host.core->StartDisappearing();
    EXPECT_EQ(host.core->state, S::hidden);
}

TEST(EntitySwitch, ANonZeroStartIndexStartsWithoutFocus) {
    engine::Runtime runtime;
    // The index is 1 from the beginning but no page has the focus. Asking for index 1 therefore
    // counts as no change, and another index is needed to bring up a page.
    Host<EntitySwitch> host(runtime, 3, [](EntitySwitch& s) { s.startIndex = 1; });
    EXPECT_FALSE(host.member->focusEntity);
    host.core->StartAppearing();
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::hidden, S::hidden}));
    host.member->SetIndex(1, true);
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::hidden, S::hidden})) << "already the index";
    host.member->SetIndex(2, true);
    EXPECT_EQ(host.states(), (std::vector<S>{S::hidden, S::hidden, S::visible}));
}

TEST(EntitySwitchResetter, BringsTheSwitchBackToItsStartPage) {
    engine::Runtime runtime;
    Host<EntitySwitch> host(runtime, 2);
    auto* resetter = host.object->AddComponent<EntitySwitchResetter>();
    resetter->entitySwitch = host.member;
    host.core->AppearInstantly();
    // Leaves the start page, so that index 0 after the next appearance must come from the
    // resetter.
    host.member->SetIndex(1, true);
    host.core->DisappearInstantly();
    host.core->StartAppearing();
    EXPECT_EQ(host.member->index, 0);
    EXPECT_EQ(host.states(), (std::vector<S>{S::visible, S::hidden}));
    EXPECT_EQ(host.core->state, S::visible);
}

TEST(EntityTimeLimit, DisappearsByItselfAfterItsTime) {
    engine::Runtime runtime;
    auto* object = engine::GameObject::Create("Toast");
    auto* limit = object->AddComponent<EntityTimeLimit>();
    limit->timeLimit.time.SetConstant(2 * kStep);
    // No core was added to this object, so asking for it also creates one.
    EntityCore* core = limit->entityCore();
    core->StartAppearing();
    // The limit does not hold up the appearance; its time of 0.5 takes two frames to run out.
    EXPECT_EQ(core->state, S::visible);
    runtime.Frame(kStep);
    EXPECT_EQ(core->state, S::visible);
    runtime.Frame(kStep);
    EXPECT_EQ(core->state, S::hidden);

    core->StartAppearing();
    core->StartDisappearing();
    EXPECT_FALSE(limit->timeLimit.isRunning()) << "made to disappear earlier, its timer stops";
}

TEST(EntitySequence, AMissingEntryIsReportedAndSkipped) {
    engine::Runtime runtime;
    testsupport::LogCapture log;
    // Puts an empty entry between the two pages before set-up runs, so the error is logged while
    // the host is being built.
    Host<EntitySequence> host(
        runtime, 2, [](EntitySequence& s) { s.entities().insert(s.entities().begin() + 1, nullptr); });
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "Host EntitySequence is missing reference at index 1"));
    host.core->StartAppearing();
    // The walk steps past the empty entry, and the host still completes.
    EXPECT_EQ(host.core->state, S::visible);
}
