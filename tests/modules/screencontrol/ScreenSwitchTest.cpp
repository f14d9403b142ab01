/*
 * Runs switch calls of ScreenSwitchControl against real screens and compares three things
 * afterwards: the returned result, the screens that report open, and the names on the navigation
 * stack. A table of short operation lists covers layers, history, locks and forced closing; the
 * tests after it hook the switch checker, tie a screen to a layer with a link, and step slow
 * entities by hand. With true as the last argument of an open or close call the tests read the
 * settled state straight after it. With false, slow screens stay opening or closing until Finish()
 * is called on their entity.
 */
#include "modules/screencontrol/ScreenSwitchCatcher.h"
#include "modules/screencontrol/SwitchChecker.h"
#include "modules/screencontrol/TransitionHandler.h"
#include "tests/modules/screencontrol/ScreenRig.h"

#include <functional>
#include <vector>

namespace screentests {
namespace {

// Screens A, B, D on layer 0 and C, E on layer 1.
struct SwitchTest : ScreenRig {
    // The rig's SetUp has to come first, because MakeScreen parents each screen to canvasObject,
    // which is null until then. The one-letter names matter as well: OpenNames and StackNames join
    // names without a separator, so "AC" can be read only as A and C.
    void SetUp() override {
        ScreenRig::SetUp();
        for (auto [name, layer] :
             std::vector<std::pair<const char*, int>>{{"A", 0}, {"B", 0}, {"C", 1}, {"D", 0}, {"E", 1}})
            MakeScreen(name, layer);
    }
};

// Each case starts with its screens closed and unlocked, runs its operations in order, and then
// compares the outcome. The cases share one set of screens, so the reset at the top of the loop is
// what keeps them independent.
TEST_F(SwitchTest, SwitchAndStackRules) {
    using Op = std::function<ScreenSwitchResult(SwitchTest&)>;
    // Captures just the name. The screen is looked up when the operation runs, on the test passed
    // in, so the table can be built without holding any screen pointers.
    auto open = [](const char* n) {
        return Op([n](SwitchTest& t) { return ScreenSwitchControl::OpenScreen(t.S(n), true); });
    };
    auto close = [](const char* n) {
        return Op([n](SwitchTest& t) { return ScreenSwitchControl::CloseScreen(t.S(n), true); });
    };
    // Takes the screen to leave, not the one to reach: after A and B, back("B") shows A.
    auto back = [](const char* n) {
        return Op([n](SwitchTest& t) { return ScreenSwitchControl::OpenPreviousScreen(t.S(n)); });
    };
    // Both screens go into one call and so into one switch, unlike two open() entries in a row.
    auto openBoth = [](const char* a, const char* b) {
        return Op([a, b](SwitchTest& t) { return ScreenSwitchControl::OpenScreens({t.S(a), t.S(b)}, true); });
    };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        // Result of the last operation only; the loop overwrites the results of the earlier ones.
        ScreenSwitchResult last;
        // Names in alphabetical order, since OpenNames walks a std::map, whatever order they were
        // opened in.
        const char* open;
        // Oldest first. It may name screens that are no longer open: after A then B on layer 0,
        // only B is open but the stack is "AB".
        const char* stack;
    };
    // The two reopening cases show how history is cut. After A, B, D, opening A again leaves just
    // "A", because B and D came later on the same layer. After A, C, B, opening A again drops B
    // but keeps C, which is on layer 1, giving "AC".
    const std::vector<Case> cases = {
        {"open one", {open("A")}, ScreenSwitchResult::passed, "A", "A"},
        {"open what is open: no change", {open("A"), open("A")}, ScreenSwitchResult::noChange, "A", "A"},
        {"close what is closed: no change", {close("A")}, ScreenSwitchResult::noChange, "", ""},
        {"same layer replaces, stays in history",
         {open("A"), open("B")},
         ScreenSwitchResult::passed,
         "B",
         "AB"},
        {"other layers stay open", {open("A"), open("C")}, ScreenSwitchResult::passed, "AC", "AC"},
        {"closing the top drops it",
         {open("A"), open("C"), close("C")},
         ScreenSwitchResult::passed,
         "A",
         "A"},
        {"previous goes back", {open("A"), open("B"), back("B")}, ScreenSwitchResult::passed, "A", "A"},
        {"previous of a lone screen closes it", {open("A"), back("A")}, ScreenSwitchResult::passed, "", ""},
        {"reopening A below B drops B",
         {open("A"), open("B"), open("D"), open("A")},
         ScreenSwitchResult::passed,
         "A",
         "A"},
        {"reopening A keeps other layers",
         {open("A"), open("C"), open("B"), open("A")},
         ScreenSwitchResult::passed,
         "AC",
         "AC"},
        {"two on one layer: the last opens", {openBoth("A", "B")}, ScreenSwitchResult::passed, "B", "AB"},
        {"force close closes every layer",
         {open("A"), open("C"), Op([](SwitchTest&) { return ScreenSwitchControl::ForceCloseAllScreens(); })},
         ScreenSwitchResult::passed,
         "",
         ""},
        {"force close of one layer",
         {open("A"), open("C"),
          Op([](SwitchTest&) { return ScreenSwitchControl::ForceCloseAllScreensOfLayer(1); })},
         ScreenSwitchResult::passed,
         "A",
         "A"},
        {"previous of an empty layer: no change",
         {Op([](SwitchTest&) { return ScreenSwitchControl::OpenPreviousScreenOfLayer(1); })},
         ScreenSwitchResult::noChange,
         "",
         ""},
        {"a locked screen refuses to close",
         {open("A"), Op([](SwitchTest& t) {
              // Locked after A has opened, so what gets refused is the closing of A that opening B
              // on the same layer would need.
              t.S("A")->lockedClosing = true;
              return ScreenSwitchControl::OpenScreen(t.S("B"), true);
          })},
         ScreenSwitchResult::blocked,
         "A",
         "A"},
        {"a locked screen refuses to open",
         {Op([](SwitchTest& t) {
             // One locked screen turns down the whole call: A has no lock, yet it stays closed and
             // off the stack too.
             t.S("C")->lockedOpening = true;
             return ScreenSwitchControl::OpenScreens({t.S("A"), t.S("C")}, true);
         })},
         ScreenSwitchResult::blocked,
         "",
         ""},
        {"a missing screen is skipped",
         {Op([](SwitchTest&) { return ScreenSwitchControl::OpenScreen(nullptr, true); })},
         ScreenSwitchResult::noChange,
         "",
         ""},
    };
    for (const Case& c : cases) {
        // Locks are fields of the shared screens, so one set inside an earlier case would
        // otherwise carry over into this one.
        for (auto& [name, s] : screens) s->lockedClosing = s->lockedOpening = false;
        // Empties both the open screens and the stack, as the "force close closes every layer"
        // case expects of it.
        ScreenSwitchControl::ForceCloseAllScreens();
        ScreenSwitchResult result = ScreenSwitchResult::noChange;
        for (const Op& op : c.ops) result = op(*this);
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch; the case name
        // in the message tells which one failed.
        EXPECT_EQ(result, c.last) << c.name;
        EXPECT_EQ(OpenNames(), c.open) << c.name;
        EXPECT_EQ(StackNames(), c.stack) << c.name;
    }
}

// The first half has a handler turn a switch down, the second has a handler extend one. Both go
// through the same event, which the check-only call raises as well.
TEST_F(SwitchTest, BlockedSwitchesChangeNothingAndAreCounted) {
    ScreenSwitchControl::OpenScreen(S("A"), true);
    auto& checker = ScreenSwitchControl::instance()->switchChecker();
    // Returning false is enough to block the switch. The returned handle is kept so that the
    // handler can be removed further down.
    const auto veto =
        checker.onScreenSwitchCheck.Add([](ScreenList&, ScreenList&, const ScreenList&) { return false; });
    // Read here and compared as a difference, so the test does not depend on what was counted
    // before.
    const int blocked = ScreenSwitchControl::instance()->blockedSwitches;
    EXPECT_EQ(ScreenSwitchControl::OpenScreen(S("B"), true), ScreenSwitchResult::blocked);
    // Reports blocked like the real call, yet the counter below rises by one for the two calls
    // together: asking is not counted as a blocked switch.
    EXPECT_EQ(ScreenSwitchControl::CheckOpenScreen(S("B")), ScreenSwitchResult::blocked);
    EXPECT_EQ(OpenNames(), "A");
    EXPECT_EQ(StackNames(), "A");
    EXPECT_EQ(ScreenSwitchControl::instance()->blockedSwitches, blocked + 1);
    // Must go before the next handler is tried, since the switches below are expected to pass.
    checker.onScreenSwitchCheck.Remove(veto);
    // A check that adds a screen: opening B also opens E.
    checker.onScreenSwitchCheck.Add([this](ScreenList& open, ScreenList&, const ScreenList&) {
        // The opening list comes by reference, so a screen pushed here becomes part of the switch.
        // The test for E keeps it from being added twice.
        if (Contains(open, S("B")) && !Contains(open, S("E"))) open.push_back(S("E"));
        return true;
    });
    EXPECT_EQ(ScreenSwitchControl::CheckOpenScreen(S("B")), ScreenSwitchResult::passed);
    EXPECT_EQ(OpenNames(), "A") << "a check-only call starts nothing";
    // B replaces A on layer 0, while E sits on layer 1 and can be open beside it, hence "BE".
    EXPECT_EQ(ScreenSwitchControl::OpenScreen(S("B"), true), ScreenSwitchResult::passed);
    EXPECT_EQ(OpenNames(), "BE");
}

// The header H carries a link to layer 1 and is watched while C, a screen of that layer, opens and
// closes. Only the link type changes between the cases.
TEST_F(SwitchTest, LinksFollowTheirLayer) {
    struct Case {
        ScreenLinkType type;
        const char* afterOpenC;
        const char* afterCloseC;
    };
    const Case cases[] = {
        {ScreenLinkType::linkedToAny, "C",
         ""},  // the header H is open before and closed by any switch of layer 1
        {ScreenLinkType::linkedToAll, "CH", ""},
        {ScreenLinkType::linkedToAllAutoOpen, "CH", ""},
    };
    // A layer of its own keeps the one-screen-per-layer rule from closing H when C opens, so
    // whatever happens to H comes from the link.
    ScreenBase* header = MakeScreen("H", 2);
    auto* link = header->gameObject().AddComponent<ScreenLink>();
    link->linkToLayer = 1;
    // The link was added outside a batch, so its layer could be set only after AddComponent had
    // returned; this call follows once the layer is known.
    link->InitScreenSwitcher();
    for (const Case& c : cases) {
        ScreenSwitchControl::ForceCloseAllScreens();
        link->linkType = c.type;
        // The auto-open type starts with H closed, so the "CH" expected after opening C shows that
        // the link opened H itself.
        if (c.type != ScreenLinkType::linkedToAllAutoOpen) ScreenSwitchControl::OpenScreen(header, true);
        ScreenSwitchControl::OpenScreen(S("C"), true);
        EXPECT_EQ(OpenNames(), c.afterOpenC) << static_cast<int>(c.type);
        ScreenSwitchControl::CloseScreen(S("C"), true);
        EXPECT_EQ(OpenNames(), c.afterCloseC) << static_cast<int>(c.type);
    }
}

// Two slow screens share layer 3, so opening the second has to close the first. No frame is run
// here: each step follows directly from the entity's Finish().
TEST_F(SwitchTest, TransitionsCloseFirstThenOpen) {
    ScreenBase* slowA = MakeScreen("slowA", 3, true);
    ScreenBase* slowB = MakeScreen("slowB", 3, true);
    // Makes a screen's transition last as long as its entity's. The last test of the file leaves
    // this off and gets different timing.
    slowA->waitForEntity = slowB->waitForEntity = true;
    // Opened instantly, so A starts out fully open and needs no Finish() before it can be closed.
    ScreenSwitchControl::OpenScreen(slowA, true);
    ScreenSwitchControl::OpenScreen(slowB, false);
    EXPECT_EQ(slowA->screenState(), ScreenState::closing);
    EXPECT_EQ(slowB->screenState(), ScreenState::closed) << "B waits for A to close";
    // A's entity is disappearing, so this completes the closing; the report of it starts B within
    // the same call.
    slowA->gameObject().GetComponent<SlowEntity>()->Finish();
    EXPECT_EQ(slowA->screenState(), ScreenState::closed);
    EXPECT_EQ(slowB->screenState(), ScreenState::opening);
    slowB->gameObject().GetComponent<SlowEntity>()->Finish();
    EXPECT_EQ(slowB->screenState(), ScreenState::open);
    // A transition that has run its course must leave the list.
    EXPECT_TRUE(ScreenSwitchControl::instance()->transitions().transitions.empty());
}

TEST_F(SwitchTest, ANewerSwitchTakesItsScreenOutOfAnOlderTransition) {
    ScreenBase* slowA = MakeScreen("slowA", 3, true);
    ScreenBase* slowB = MakeScreen("slowB", 3, true);
    slowA->waitForEntity = slowB->waitForEntity = true;
    ScreenSwitchControl::OpenScreen(slowA, true);
    ScreenSwitchControl::OpenScreen(slowB, false);  // A closing, B waiting
    ASSERT_EQ(slowA->screenState(), ScreenState::closing);
    // Reopening A takes it out of the old closing list: the old transition moves on to open
    // B, and the new one opens A at once (it has nothing to close).
    EXPECT_EQ(ScreenSwitchControl::OpenScreen(slowA, false), ScreenSwitchResult::passed);
    // B got going although nobody called Finish() on A: with A gone from its closing list, the
    // older transition had nothing left to wait for.
    EXPECT_EQ(slowB->screenState(), ScreenState::opening);
    EXPECT_EQ(slowA->screenState(), ScreenState::opening);
    slowA->gameObject().GetComponent<SlowEntity>()->Finish();
    slowB->gameObject().GetComponent<SlowEntity>()->Finish();
    // Both end up open although they share layer 3, since the newer switch took A back without
    // cancelling the opening of B.
    EXPECT_EQ(slowA->screenState(), ScreenState::open);
    EXPECT_EQ(slowB->screenState(), ScreenState::open);
    EXPECT_TRUE(ScreenSwitchControl::instance()->transitions().transitions.empty());
}

// Leaves waitForEntity off. The done callback and the screen state then part ways: the callback
// follows the delay, the state follows the entity.
TEST_F(SwitchTest, WithoutWaitingOpeningIsDoneAtOnceAndClosingAfterItsDelay) {
    ScreenBase* slow = MakeScreen("slow", 3, true);
    slow->delayCloseComplete.time.SetValue(0.5f);
    bool opened = false, closed = false;
    // No frame passes before the check, so the callback must have run inside this call.
    slow->StartOpening([&](ScreenBase&) { opened = true; });
    EXPECT_TRUE(opened) << "opening counts as done at once";
    EXPECT_EQ(slow->screenState(), ScreenState::opening) << "while its entity is still appearing";
    slow->gameObject().GetComponent<SlowEntity>()->Finish();
    slow->StartClosing([&](ScreenBase&) { closed = true; });
    // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s delay; the 10 frames after the check
    // bring it to 0.6 s, clear of the limit on both sides.
    for (int i = 0; i < 20; ++i) Frame(0.02f);  // 0.4 s
    EXPECT_FALSE(closed);
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_TRUE(closed);
    EXPECT_EQ(slow->screenState(), ScreenState::closing) << "the entity itself is still going";
    // When the entity finishes first, closing is reported then.
    slow->gameObject().GetComponent<SlowEntity>()->Finish();
    // Brings the screen back for a second closing. The flag is cleared only afterwards, so nothing
    // but that closing can set it.
    slow->AppearInstantly();
    closed = false;
    slow->StartClosing([&](ScreenBase&) { closed = true; });
    // No frame has run since StartClosing, so the 0.5 s delay cannot have expired; the report
    // comes from the entity.
    slow->gameObject().GetComponent<SlowEntity>()->Finish();
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace screentests
