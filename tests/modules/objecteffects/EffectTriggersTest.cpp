// The triggers that turn a direction, a game event or an idle rhythm into effect events at an
// object, seen through what the object's effects receive.

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "modules/entities/EntityCore.h"
#include "modules/objecteffects/DirectionalEntity.h"
#include "modules/objecteffects/EffectTriggerGameEvent.h"
#include "modules/objecteffects/EffectTriggerIdleHits.h"
#include "modules/utilitycollection/GameEvent.h"
#include "tests/modules/objecteffects/EffectRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace effecttests;
using WispModules::Entities::EntityCore;
using WispModules::Entities::EntityState;

namespace {

// An effect that writes down every call it is fired, as "ET-Name(multiplier, i)" with i for an
// instant call.
class Recorder : public EffectBehaviourBase {
public:
    std::vector<std::string> calls;
    // Returns 0 so that the caller has nothing to wait for; the entity tests rely on this to see a
    // transition complete inside the call that started it.
    int TriggerEffects(EffectEventType* eventType, EffectHit, float multiplier, bool instant) override {
        std::string name = eventType ? eventType->name() : "none";
        // Cuts a path down to its last part, so "resources/EffectEventTypes/ET-Set" becomes
        // "ET-Set". Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the
        // whole name.
        name = name.substr(name.rfind('/') + 1);
        char m[16];
        // %g drops trailing zeros, so 1 is written "1" and 0.5 "0.5" as the expected texts have
        // them. Its six significant digits, even with sign and exponent, fit the 16 characters.
        std::snprintf(m, sizeof m, "%g", static_cast<double>(multiplier));
        calls.push_back(name + "(" + m + (instant ? ", i)" : ")"));
        return 0;
    }
};

// One string per list keeps the order in the comparison and shows the whole sequence when it
// fails.
std::string Joined(const std::vector<std::string>& calls) {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
}

}  // namespace

// The sign of the direction is the way the card travels, not the side it starts from. Appearing
// with 1 therefore jumps to -1 (left) at once and then moves to 0, while disappearing with 1
// leaves from the centre toward 1. Direction 0 adds nothing to the plain calls.
TEST(DirectionalEntity, ADirectionalStartAddsItsSideToThePlainEntityCalls) {
    struct Case {
        const char* what;
        bool appear;
        int direction;  // 0 with a plain start
        bool plainStart;
        const char* fired;
    } cases[] = {
        {"plain appearance", true, 0, true, "ET-IsVisible(1) ET-Appearing(1)"},
        {"direction 0", true, 0, false, "ET-IsVisible(1) ET-Appearing(1)"},
        {"in from the left, heading right", true, 1, false,
         "ET-IsVisible(1) ET-Appearing(1) ET-Increase(1) ET-Set(-1, i) ET-Set(0)"},
        {"in from the right", true, -1, false,
         "ET-IsVisible(1) ET-Appearing(1) ET-Decrease(1) ET-Set(1, i) ET-Set(0)"},
        {"out to the right", false, 1, false, "ET-IsVisible(0) ET-Disappearing(1) ET-Increase(1) ET-Set(1)"},
        {"out to the left", false, -1, false, "ET-IsVisible(0) ET-Disappearing(1) ET-Decrease(1) ET-Set(-1)"},
        {"plain disappearance after a directional one", false, 1, true, "ET-IsVisible(0) ET-Disappearing(1)"},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        auto* object = engine::GameObject::Create("Card");
        object->SetActive(false);
        auto* core = object->AddComponent<EntityCore>();
        auto* card = object->AddComponent<DirectionalEntity>();
        auto* recorder = object->AddComponent<Recorder>();
        object->SetActive(true);
        if (!c.appear) {
            // A disappearance has to start from a visible entity, so the appearance is done here
            // and its calls are cleared before the part under test.
            core->AppearInstantly();
            if (c.plainStart) {
                // The direction of an earlier start does not stick to a later plain one.
                card->StartAppearingInDirection(c.direction);
                card->StartDisappearingInDirection(c.direction);
                // The directional disappearance above has hidden the card, so it is shown again
                // for the plain one to have something to hide.
                core->AppearInstantly();
            }
        }
        recorder->calls.clear();
        if (c.appear) {
            c.plainStart ? card->StartAppearing() : card->StartAppearingInDirection(c.direction);
        } else {
            c.plainStart ? card->StartDisappearing() : card->StartDisappearingInDirection(c.direction);
        }
        // Nothing here takes time, so the entity also completes inside the call: keep the calls
        // of the transition itself, up to its completion's "ET-Appeared" / "ET-Disappeared".
        std::vector<std::string> transition;
        for (const std::string& call : recorder->calls) {
            if (call == "ET-Appeared(1)" || call == "ET-Disappeared(1)") break;
            transition.push_back(call);
        }
        EXPECT_EQ(Joined(transition), c.fired) << c.what;
        // The direction lasts for one start; if the flag stayed set, the next plain start would
        // fire the side calls again.
        EXPECT_FALSE(card->useDirection) << c.what;
    }
}

// The slide answers "ET-Set" and nothing else, so the entity can be waiting on the directional
// call alone. At a quarter of a unit a frame, -1 to 0 takes four frames: after three it is at
// -0.25 and still appearing. The way out from 0 to -1 takes four as well.
TEST(DirectionalEntity, TheEntityWaitsForItsSlideFromTheSideToTheCentre) {
    EffectRig rig;
    auto* object = engine::GameObject::Create("Card");
    object->SetActive(false);
    auto* core = object->AddComponent<EntityCore>();
    auto* card = object->AddComponent<DirectionalEntity>();
    // Position along the row: -1 left, 0 centre, 1 right, one unit a second.
    EffectFloat& slide = EffectRig::AddFloat(*object, {{"ET-Set", 1.0f}});
    object->SetActive(true);
    card->StartAppearingInDirection(1);
    EXPECT_FLOAT_EQ(slide.value.value, -1.0f) << "jumped to the side it comes from";
    rig.Frames(3);
    EXPECT_EQ(core->state, EntityState::appearing) << "three quarters of the way";
    rig.Frames(1);
    EXPECT_FLOAT_EQ(slide.value.value, 0.0f);
    EXPECT_EQ(core->state, EntityState::visible);
    card->StartDisappearingInDirection(-1);
    rig.Frames(3);
    EXPECT_EQ(core->state, EntityState::disappearing);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(slide.value.value, -1.0f) << "out toward the side it was sent";
    EXPECT_EQ(core->state, EntityState::hidden);
}

TEST(EffectTriggerGameEvent, EachFireOfTheEventFiresTheAuthoredCallsAndADanglingOneIsSkipped) {
    EffectRig rig;
    rig.assets.Write("data/events/newHigh.json", R"({"type": "GameEvent"})");
    rig.assets.Write("templates/readout.json", R"({"name": "Readout", "components": [
        {"type": "EffectTriggerGameEvent", "gameEvent": "data/events/newHigh", "effectCalls": [
            {"eventType": "resources/EffectEventTypes/ET-Increase", "multiplier": 0.5},
            {"eventType": "resources/EffectEventTypes/ET-Nowhere"},
            {"eventType": "resources/EffectEventTypes/ET-Set", "multiplier": 0, "instant": true}]}]})");
    // Capturing starts before the template is loaded, since the warning about the second call is
    // expected once the object is made and before the event is ever fired.
    testsupport::LogCapture log;
    auto* prefab = engine::Assets::Load<engine::Prefab>("templates/readout");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* object = engine::Instantiate(*prefab);
    ASSERT_NE(object, nullptr);
    // Added after the trigger has started, so the trigger must reach effects that join its object
    // later.
    auto* recorder = object->AddComponent<Recorder>();
    EXPECT_EQ(log.Count(engine::LogLevel::warning,
                        "EffectTriggerGameEvent on Readout: effectCalls[1].eventType "
                        "names no event type; that call is skipped"),
              1);
    // This must be the same event object the template refers to; firing a separate copy would
    // reach no trigger. The two fires below each give the first and third call in their authored
    // order, four in all.
    auto* newHigh = engine::Assets::Load<WispModules::UtilityCollection::GameEvent>("data/events/newHigh");
    ASSERT_NE(newHigh, nullptr);
    EXPECT_TRUE(recorder->calls.empty()) << "nothing before the event";
    newHigh->FireEvent();
    newHigh->FireEvent();
    EXPECT_EQ(Joined(recorder->calls), "ET-Increase(0.5) ET-Set(0, i) ET-Increase(0.5) ET-Set(0, i)");
    engine::Destroy(object);
    rig.Frames(1);
    // The recorder is destroyed with its object and cannot be asked any more, so an unchanged
    // count of warnings and errors stands as the sign that the last fire ran into nothing.
    const int logged = log.CountLevel(engine::LogLevel::warning) + log.CountLevel(engine::LogLevel::error);
    newHigh->FireEvent();  // reaches nothing: the trigger let go when it went
    EXPECT_EQ(log.CountLevel(engine::LogLevel::warning) + log.CountLevel(engine::LogLevel::error), logged);
}

// Eight frames of 0.25 s make 2 s, so hits come at 0.5, 1, 1.5 and 2 s: four, with none at the
// start. At half speed just 1 s of scaled time passes, which leaves room for two.
TEST(EffectTriggerIdleHits, HitsComeEveryIntervalOfScaledTimeAndWaitWhilePaused) {
    struct Case {
        const char* what;
        bool paused;
        float timeScale;
        int hitsInTwoSeconds;  // frames of a quarter second, an interval of 0.5 s
    } cases[] = {
        {"running", false, 1.0f, 4},
        {"half speed", false, 0.5f, 2},
        {"world stopped", false, 0.0f, 0},
        {"paused", true, 1.0f, 0},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        engine::Time::SetTimeScale(c.timeScale);
        auto* object = engine::GameObject::Create("Button");
        object->SetActive(false);
        auto* idle = object->AddComponent<EffectTriggerIdleHits>();
        idle->hitInterval.SetConstant(0.5f);
        idle->paused = c.paused;
        idle->effectCalls = {{EffectEventType::GetEventTypeByName("ET-Impact"), 1.0f, false}};
        auto* recorder = object->AddComponent<Recorder>();
        object->SetActive(true);
        rig.Frames(8);
        EXPECT_EQ(recorder->calls.size(), static_cast<std::size_t>(c.hitsInTwoSeconds)) << c.what;
        for (const std::string& call : recorder->calls) EXPECT_EQ(call, "ET-Impact(1)") << c.what;
        // The time scale is global and outlasts the rig, so it goes back to 1 for whatever runs
        // next. The checks above are EXPECTs, which do not return early and so cannot skip this.
        engine::Time::SetTimeScale(1.0f);
    }
}

// The time scale is 0 in each case, so hits can come from interface time alone. Pausing still
// stops them there: the pause is separate from the choice of clock.
TEST(EffectTriggerIdleHits, OnInterfaceTimeTheRhythmKeepsGoingWhileTheWorldIsStopped) {
    // Frames of 1/60 s, below the interface's step cap: two seconds, an interval of 0.5 s.
    struct Case {
        const char* what;
        bool interfaceTime;
        bool paused;
        int hitsInTwoSeconds;
    } cases[] = {
        {"game time", false, false, 0},
        {"interface time", true, false, 4},
        {"interface time, paused", true, true, 0},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        engine::Time::SetTimeScale(0.0f);
        auto* object = engine::GameObject::Create("Title");
        object->SetActive(false);
        auto* idle = object->AddComponent<EffectTriggerIdleHits>();
        idle->hitInterval.SetConstant(0.5f);
        idle->interfaceTime = c.interfaceTime;
        idle->paused = c.paused;
        idle->effectCalls = {{EffectEventType::GetEventTypeByName("ET-Impact"), 1.0f, false}};
        auto* recorder = object->AddComponent<Recorder>();
        object->SetActive(true);
        // A frame past two seconds: rounding cannot lose the fourth hit, the fifth is far off.
        for (int i = 0; i < 121; ++i) rig.runtime.Frame(1.0f / 60);
        EXPECT_EQ(recorder->calls.size(), static_cast<std::size_t>(c.hitsInTwoSeconds)) << c.what;
        engine::Time::SetTimeScale(1.0f);
    }
}

// The first draw after seeding with 7 is noted, then the generator is seeded again before the
// component exists. If building, starting or running it took a single shared draw, the last line
// would get a later value of the sequence.
TEST(EffectTriggerIdleHits, ARangeDrawsItsOwnIntervalsAndLeavesTheSharedGeneratorAlone) {
    EffectRig rig;
    engine::Random::InitState(7);
    const float expected = engine::Random::value();
    engine::Random::InitState(7);
    auto* object = engine::GameObject::Create("Button");
    object->SetActive(false);
    auto* idle = object->AddComponent<EffectTriggerIdleHits>();
    idle->hitInterval = WispModules::DynamicVariables::RandomFloat(0.3f, 0.9f);
    idle->effectCalls = {{EffectEventType::GetEventTypeByName("ET-Impact"), 1.0f, false}};
    auto* recorder = object->AddComponent<Recorder>();
    object->SetActive(true);
    for (int i = 0; i < 40; ++i) rig.runtime.Frame(0.05f);
    // 2 s of intervals between 0.3 and 0.9 s: between 2 and 6 hits, and not all alike.
    EXPECT_GE(recorder->calls.size(), 2u);
    // At the shortest interval, 2 / 0.3 is about 6.7, so at most six hits fit; at the longest, 2 /
    // 0.9 is about 2.2, so at least two must come.
    EXPECT_LE(recorder->calls.size(), 6u);
    EXPECT_GE(idle->hitInterval.lastValue, 0.3f);
    EXPECT_LE(idle->hitInterval.lastValue, 0.9f);
    EXPECT_EQ(engine::Random::value(), expected) << "no draw from the shared generator";
}
