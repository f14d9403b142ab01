// Scenery behaviours: a random picture on every use, and a sway sized by its curves.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/scenery/ConstantWiggle.h"
#include "game/scenery/RandomSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

// Builds small scenes in code and checks two scenery behaviours over many samples. Objects are set
// up while inactive, so the components meet their finished settings when switched on. The sprite
// test gathers the pictures shown over 120 uses, where switching an object off and on makes a new
// use, and the wiggle test records the widest angle over ten seconds of frames.
TEST(SceneryTest, RandomSpriteShowsOnlyItsCollectionAndVariesWithUse) {
    engine::Runtime runtime;
    engine::Sprite a, b, c;
    std::set<const engine::Sprite*> shown;
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* object = engine::GameObject::Create("plant");
        object->SetActive(false);
        object->transform().SetPosition({static_cast<float>(i) * 3.7f, 0.0f, 0.0f});
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        auto* random = object->AddComponent<RandomSprite>();
        random->collection = {&a, nullptr, &b, &c};
        object->SetActive(true);
        for (int use = 0; use < 3; ++use) {
            ASSERT_NE(renderer->sprite, nullptr);
            shown.insert(renderer->sprite);
            object->SetActive(false);
            object->SetActive(true);
        }
    }
    EXPECT_EQ(shown, (std::set<const engine::Sprite*>{&a, &b, &c})) << "every picture, and no empty one";
}

// The widest sway must equal the strength times the curve's value at calm weather: 2 × 3 gives 6
// degrees, and a strength of 0 stays still whatever the curve says.
TEST(SceneryTest, TheWiggleSwaysByItsStrengthTimesTheCurveInDegrees) {
    struct Case {
        float strength, calmMultiplier;
    };
    for (const Case c : {Case{2.0f, 1.0f}, Case{2.0f, 3.0f}, Case{0.0f, 5.0f}}) {
        SCOPED_TRACE("strength " + std::to_string(c.strength) + " x " + std::to_string(c.calmMultiplier));
        engine::Runtime runtime;
        engine::GameObject* object = engine::GameObject::Create("tree");
        object->SetActive(false);
        auto* wiggle = object->AddComponent<ConstantWiggle>();
        wiggle->wiggle.frequency.value = 3.0f;
        wiggle->wiggle.strength.value = c.strength;
        wiggle->frequencyPerWeatherIntensity.AddKey(0.0f, 1.0f);
        wiggle->strengthPerWeatherIntensity.AddKey(0.0f, c.calmMultiplier);
        object->SetActive(true);
        float widest = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            runtime.Frame(1.0f / 60.0f);
            float angle = object->transform().localEulerAngles().z;
            // Angles past half a turn are read as negative, so 358 degrees counts as a sway of 2
            // to the other side and not as the widest.
            if (angle > 180.0f) angle -= 360.0f;
            widest = std::max(widest, std::abs(angle));
        }
        EXPECT_NEAR(widest, c.strength * c.calmMultiplier, 0.05f);
    }
}
