/*
 * Checks which effects a fire reaches and what the event system keeps and reports about it. Most
 * reactions here are instant, so an effect's value shows straight after the fire, without a frame,
 * whether it was reached. Other tests write JSON assets into the rig's private folder and load
 * them through the real asset and prefab code, to check sharing and the warnings for references to
 * nothing. The last two look at the run's statistics and at the registry of objects that have been
 * fired at.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/reflect/RunStats.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/objecteffects/EffectObject.h"
#include "tests/modules/objecteffects/EffectRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace effecttests;

namespace {

// How far each effect moved: which of them the fires reached.
std::vector<float> Values(const std::vector<EffectFloat*>& effects) {
    std::vector<float> out;
    for (auto* e : effects) out.push_back(e->value.value);
    return out;
}

}  // namespace

// The label has no marker but its parent has one, so a fire at the label reaches both. The panel
// has no marker, so a fire at it stays with the panel's own effect.
TEST(EffectEvents, AMarkerJoinsAnObjectAndItsChildrenWithoutOneFiresOnlyAtItself) {
    EffectRig rig;
    // Button (marker) > Label; Panel (no marker) > Icon. Built inactive: nothing is awake when
    // the first fire arrives.
    auto* button = engine::GameObject::Create("Button");
    button->SetActive(false);
    button->AddComponent<EffectObject>();
    auto* label = engine::GameObject::Create("Label", &button->transform());
    auto* panel = engine::GameObject::Create("Panel");
    panel->SetActive(false);
    auto* icon = engine::GameObject::Create("Icon", &panel->transform());
    // The order is button, label, panel, icon, and the expected lists below follow it. The instant
    // reactions go straight to 1, so a 1 means reached and a 0 means not.
    std::vector<EffectFloat*> effects{
        &EffectRig::AddFloat(*button, {{"ET-Press", 1.0f, true}}),
        &EffectRig::AddFloat(*label, {{"ET-Press", 1.0f, true}}),
        &EffectRig::AddFloat(*panel, {{"ET-Press", 1.0f, true}}),
        &EffectRig::AddFloat(*icon, {{"ET-Press", 1.0f, true}}),
    };
    button->SetActive(true);
    fx::FireEffect(*label, "ET-Press");
    EXPECT_EQ(Values(effects), (std::vector<float>{1, 1, 0, 0})) << "fired at the child, both answer";

    panel->SetActive(true);
    // Puts the first pair back to 0, so that a 1 in the next check could only come from the second
    // fire.
    effects[0]->value.ResetValue(0.0f);
    effects[1]->value.ResetValue(0.0f);
    fx::FireEffect(*panel, "ET-Press");
    EXPECT_EQ(Values(effects), (std::vector<float>{0, 0, 1, 0}))
        << "the child without a marker is not reached";
}

// Here the objects are active but their Awake is held back, so the fire itself has to set the
// effects up.
TEST(EffectEvents, AFireReachesEffectsThatHaveNotWokenYet) {
    EffectRig rig;
    // While loading, components wait for their Awake until the batch ends; a fire made during
    // it (a screen shown by the scene that builds it) still reaches them.
    engine::Runtime::Batch loading(rig.runtime);
    auto* panel = engine::GameObject::Create("Panel");
    auto* icon = engine::GameObject::Create("Icon", &panel->transform());
    EffectFloat& own = EffectRig::AddFloat(*panel, {{"ET-Press", 1.0f, true}});
    EffectFloat& child = EffectRig::AddFloat(*icon, {{"ET-Press", 1.0f, true}});
    // Shows that the setup seen below is the work of the fire and had not happened before it.
    EXPECT_FALSE(own.hasSetup);
    fx::FireEffect(*panel, "ET-Press");
    EXPECT_FLOAT_EQ(own.value.value, 1.0f);
    EXPECT_TRUE(child.hasSetup) << "set up, though a fire at its parent does not reach it";
    EXPECT_FLOAT_EQ(child.value.value, 0.0f);
}

// The fired name lacks a letter on purpose. Three fires must give three released callers but a
// single warning, so a name fired over and over doesn't flood the log.
TEST(EffectEvents, AnUnknownNameIsReportedOnceAndReachesNothing) {
    EffectRig rig;
    testsupport::LogCapture log;
    EffectFloat& effect = EffectRig::MakeFloat("Panel", {{"ET-Appearing", 1.0f}});
    int done = 0;
    for (int i = 0; i < 3; ++i)
        fx::FireEffect(
            effect.gameObject(), [&] { ++done; }, "ET-Apearing");
    EXPECT_EQ(done, 3) << "nothing answers, so nobody waits";
    // Checks the target and not just the value: this reaction isn't instant, so a wrongly reached
    // effect would still have its value at 0 here, but a target of 1.
    EXPECT_EQ(effect.value.target.value(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::warning,
                        "Effect event type 'ET-Apearing' does not exist; firing it reaches no effect"),
              1);
    EXPECT_EQ(EffectEventType::GetEventTypeByName("ET-Appearing"),
              engine::Assets::Load<EffectEventType>("resources/EffectEventTypes/ET-Appearing"))
        << "a packaged name resolves to the asset that authored reactions refer to";
}

// Assets shared by many objects: a controller adds one component per asset, a style that lists
// an asset the object has already adds nothing, and a reaction or list entry that refers to
// nothing is reported with its asset and field and skipped.
TEST(EffectEvents, ControllersAddOneComponentPerSharedAssetAndSkipDanglingReferences) {
    EffectRig rig;
    // A speed of 4 units a second is one unit a frame, so target 2 takes the two frames run at the
    // end. ET-Gone is not among the event types the rig writes, which makes the second reaction
    // dangle.
    rig.assets.Write("data/effects/swell.json", R"({"type": "EffectFloatAsset", "settings": {
        "acceleration": {"constant": {"linearSpeed": {"constant": 4}}},
        "reactions": [
            {"eventType": "resources/EffectEventTypes/ET-Press", "target": {"constant": 2}},
            {"eventType": "resources/EffectEventTypes/ET-Gone", "target": {"constant": 9}}]}})");
    // Lists swell again, which the controller below also names directly, and one asset that
    // doesn't exist.
    rig.assets.Write("data/effects/feel.json", R"({"type": "EffectStyle",
        "effects": ["data/effects/swell", "data/effects/missing"]})");
    // The controller names swell and the style that holds it, which must give one added component.
    // The authored EffectFloat refers to an asset that doesn't exist, so it has no settings to
    // play.
    rig.assets.Write("templates/button.json", R"({"name": "Button", "components": [
        {"type": "EffectController", "effects": ["data/effects/swell", "data/effects/feel"]},
        {"type": "EffectFloat", "settings": {"useVariable": true, "contentObject": "data/effects/gone"}}]})");
    // Capturing starts before the prefab is loaded, so warnings from loading and from
    // instantiating are both caught.
    testsupport::LogCapture log;
    auto* prefab = engine::Assets::Load<engine::Prefab>("templates/button");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* a = engine::Instantiate(*prefab);
    engine::GameObject* b = engine::Instantiate(*prefab);
    ASSERT_TRUE(a && b);

    EXPECT_TRUE(
        log.Has(engine::LogLevel::warning,
                "Effect asset swell: reactions[1].eventType names no event type; that reaction is skipped"));
    EXPECT_TRUE(log.Has(engine::LogLevel::warning, "Effect style feel: effects[1] names no effect asset"));
    EXPECT_TRUE(
        log.Has(engine::LogLevel::warning,
                "EffectFloat on Button: settings.contentObject names no effect asset; it answers no event"));
    std::vector<EffectFloat*> onA, onB;
    a->GetComponents<EffectFloat>(onA);
    b->GetComponents<EffectFloat>(onB);
    // The authored component without settings comes first; the controller adds one more.
    ASSERT_EQ(onA.size(), 2u) << "the style's copy of the asset adds no second component";
    ASSERT_EQ(onB.size(), 2u);
    EXPECT_EQ(onA[0]->typedSettings(), nullptr);
    // Drops the authored component, which leaves the one added by the controller at index 0 on
    // both objects.
    onA.erase(onA.begin());
    onB.erase(onB.begin());
    // Compares pointers: the settings are shared by both objects, while each component keeps its
    // own value, as the last two checks show.
    EXPECT_EQ(onA[0]->typedSettings(), onB[0]->typedSettings()) << "both objects play the one asset";

    int done = 0;
    fx::FireEffect(
        *a, [&] { ++done; }, "ET-Press");
    rig.Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(onA[0]->value.value, 2.0f);
    EXPECT_FLOAT_EQ(onB[0]->value.value, 0.0f) << "fired at one object only";
}

// Slow has 10 units to go, which is 40 frames, so it is still moving after two. Quick is sent to
// 0.25 and then, before a frame runs, back to 0 by the call with multiplier 0, so it has stopped.
TEST(EffectEvents, TheRunReportsEventsByNameAndTheEffectsStillRunning) {
    EffectRig rig;
    EffectFloat& slow = EffectRig::MakeFloat("Slow", {{"ET-Appearing", 10.0f}});
    EffectFloat& quick = EffectRig::MakeFloat("Quick", {{"ET-Appearing", 0.25f}});
    fx::FireEffect(slow.gameObject(), "ET-Appearing");
    fx::FireEffect(quick.gameObject(), "ET-Appearing");
    const EffectCall calls[] = {{EffectEventType::GetEventTypeByName("ET-Press"), 1.0f, false},
                                {EffectEventType::GetEventTypeByName("ET-Appearing"), 0.0f, false}};
    fx::FireEffects(quick.gameObject(), calls);
    rig.Frames(2);
    const nlohmann::ordered_json stats = engine::RunStats::Collect()["effects"];
    // Two single fires and the two calls in the batch make four. ET-Press is counted although no
    // effect answers it.
    EXPECT_EQ(stats["events"], 4);
    EXPECT_EQ(stats["byEvent"], (nlohmann::ordered_json{{"ET-Appearing", 3}, {"ET-Press", 1}}));
    EXPECT_EQ(stats["running"], 1) << "only the slow one is still moving";
}

// A fire registers its object even if the object has no effects, so entries must go when their
// objects do, or short-lived objects would add up over a run.
TEST(EffectEvents, ObjectsFiredAtWithoutEffectsDoNotPileUpInTheRegistry) {
    EffectRig rig;
    std::vector<engine::GameObject*> sparks;
    for (int i = 0; i < 1000; ++i) {
        sparks.push_back(engine::GameObject::Create("Spark"));
        fx::FireEffect(*sparks.back(), "ET-Press");
    }
    EXPECT_GE(EffectEventSystem::instance().registeredObjects(), 1000u);
    for (auto* spark : sparks) engine::Destroy(spark);
    // The registry is checked after a frame, which gives the destruction time to be carried out.
    rig.Frames(1);
    EXPECT_EQ(EffectEventSystem::instance().registeredObjects(), 0u) << "gone with their objects";
}
