// Every kind is named by its authored type: an effect asset per kind, listed by one style on a
// template's controller, gives the instantiated object one component of that kind.

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "modules/objecteffects/EffectAnimator.h"
#include "modules/objecteffects/EffectAudioSource.h"
#include "modules/objecteffects/EffectBlink.h"
#include "modules/objecteffects/EffectBlurImage.h"
#include "modules/objecteffects/EffectCanvasGroup.h"
#include "modules/objecteffects/EffectColor.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/objecteffects/EffectLayoutElement.h"
#include "modules/objecteffects/EffectOffset.h"
#include "modules/objecteffects/EffectParticleSystem.h"
#include "modules/objecteffects/EffectParticleSystemPlay.h"
#include "modules/objecteffects/EffectRectTransform.h"
#include "modules/objecteffects/EffectScreenShake.h"
#include "modules/objecteffects/EffectScreenShakeSource.h"
#include "modules/objecteffects/EffectSize.h"
#include "modules/objecteffects/EffectSound.h"
#include "modules/objecteffects/EffectSpawn.h"
#include "modules/objecteffects/EffectSprite.h"
#include "modules/objecteffects/EffectTaptic.h"
#include "modules/objecteffects/EffectTilt.h"
#include "modules/objecteffects/EffectWavePosition.h"
#include "modules/objecteffects/EffectWaveRotation.h"
#include "modules/objecteffects/EffectWaveScale.h"
#include "tests/modules/objecteffects/EffectRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace effecttests;

namespace {

// One row of the test's table: the name used to build the asset's path and type, and a check that
// hides the component's C++ type so that all kinds fit in one vector.
struct Kind {
    std::string name;
    // The component of this kind on `object` that plays the asset, if any.
    std::function<bool(engine::GameObject&, const EffectAsset*)> played;
};

// Builds the row for component type C. The lambda captures nothing; the type is fixed by the
// template argument, so the name passed in must be the one that belongs to C.
template <class C>
Kind Named(const std::string& name) {
    return {name, [](engine::GameObject& object, const EffectAsset* asset) {
                std::vector<C*> found;
                object.GetComponents<C>(found);
                // Two conditions have to hold. The component must play this very asset, compared
                // by pointer, and its dynamic type must be exactly C, because a lookup by C could
                // also return a class derived from it.
                for (C* c : found)
                    if (c->settings.contentObject == asset && typeid(*c) == typeid(C)) return true;
                return false;
            }};
}

}  // namespace

// Writes the assets, the style and the template as JSON, loads and instantiates the template, then
// looks for each kind on the resulting object. An effect missing from the table is not covered
// here, so a new kind needs its own row.
TEST(EffectAuthoring, EveryKindIsAddedFromItsAssetByTypeName) {
    EffectRig rig;
    const std::vector<Kind> kinds = {
        Named<EffectOffset>("EffectOffset"),
        Named<EffectSize>("EffectSize"),
        Named<EffectTilt>("EffectTilt"),
        Named<EffectLayoutElement>("EffectLayoutElement"),
        Named<EffectRectTransform>("EffectRectTransform"),
        Named<EffectWavePosition>("EffectWavePosition"),
        Named<EffectWaveRotation>("EffectWaveRotation"),
        Named<EffectWaveScale>("EffectWaveScale"),
        Named<EffectCanvasGroup>("EffectCanvasGroup"),
        Named<EffectBlurImage>("EffectBlurImage"),
        Named<EffectAudioSource>("EffectAudioSource"),
        Named<EffectScreenShakeSource>("EffectScreenShakeSource"),
        Named<EffectAnimator>("EffectAnimator"),
        Named<EffectColor>("EffectColor"),
        Named<EffectParticleSystem>("EffectParticleSystem"),
        Named<EffectBlink>("EffectBlink"),
        Named<EffectSprite>("EffectSprite"),
        Named<EffectSpawn>("EffectSpawn"),
        Named<EffectScreenShake>("EffectScreenShake"),
        Named<EffectSound>("EffectSound"),
        Named<EffectTaptic>("EffectTaptic"),
    };
    std::string list;
    for (const Kind& kind : kinds) {
        // The authored type is the component's name with "Asset" appended, such as
        // "EffectOffsetAsset". Each asset gets a single reaction to ET-Press with everything else
        // left at its defaults.
        rig.assets.Write("data/effects/" + kind.name + ".json",
                         R"({"type": ")" + kind.name + R"(Asset", "settings": {"reactions": [
                             {"eventType": "resources/EffectEventTypes/ET-Press"}]}})");
        // Grows into the inside of a JSON array: the first path goes in bare, each later one is
        // preceded by a comma, so there is no trailing comma to break the parse.
        list += std::string(list.empty() ? "" : ", ") + "\"data/effects/" + kind.name + "\"";
    }
    rig.assets.Write("data/effects/everything.json", R"({"type": "EffectStyle", "effects": [)" + list + "]}");
    // The controller names only the style, so the effect components have to come from the style's
    // list. EffectParticleSystemPlay is written directly as a component because it has no effect
    // asset in this test.
    rig.assets.Write("templates/showcase.json", R"({"name": "Showcase", "components": [
        {"type": "EffectController", "effects": ["data/effects/everything"]},
        {"type": "EffectParticleSystemPlay", "triggeringEvents": ["resources/EffectEventTypes/ET-Press"]}]})");

    // Must exist before the load, so that warnings from both parsing and instantiating are
    // counted.
    testsupport::LogCapture log;
    auto* prefab = engine::Assets::Load<engine::Prefab>("templates/showcase");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* object = engine::Instantiate(*prefab);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::warning) + log.CountLevel(engine::LogLevel::error), 0)
        << "every name is known";
    for (const Kind& kind : kinds) {
        // Loading the path again has to yield the same object the style refers to, since the check
        // compares pointers.
        const auto* asset = engine::Assets::Load<EffectAsset>("data/effects/" + kind.name);
        ASSERT_NE(asset, nullptr) << kind.name;
        EXPECT_TRUE(kind.played(*object, asset)) << kind.name;
    }
    auto* play = object->GetComponent<EffectParticleSystemPlay>();
    ASSERT_NE(play, nullptr);
    // The single authored path was resolved into one entry of the event list.
    EXPECT_EQ(play->triggeringEvents.size(), 1u);

    // The whole set answers an instant fire and releases its caller at once. (Played over time,
    // these bare assets would wait on speeds nobody authored.)
    int done = 0;
    // All the effect components react to this one event, yet the callback has to run exactly once,
    // after the last of them is done and before FireEffect returns.
    fx::FireEffect(
        *object, [&] { ++done; }, "ET-Press", 1.0f, true);
    EXPECT_EQ(done, 1);
}
