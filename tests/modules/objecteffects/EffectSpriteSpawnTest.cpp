// Sprite swaps on a sprite renderer and an interface image, and spawns from a real pool.

#include "engine/assets/Assets.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "modules/objecteffects/EffectSpawn.h"
#include "modules/objecteffects/EffectSprite.h"
#include "modules/objectpooling/PoolObject.h"
#include "tests/modules/objecteffects/EffectRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace effecttests;

// The effect sits on the parent and has to reach both the renderer beside it and the image on the
// child. No frame is run anywhere in the test, so the swap and its completion must both happen
// inside the fire call.
TEST(EffectSpriteKind, ShowsTheReactionsSpriteAboveZeroAndTheOriginalOtherwiseInstantToo) {
    EffectRig rig;
    engine::Sprite* off = engine::Sprite::Create(nullptr);
    engine::Sprite* on = engine::Sprite::Create(nullptr);
    auto* toggle = engine::GameObject::Create("Toggle");
    toggle->SetActive(false);
    auto* renderer = toggle->AddComponent<engine::SpriteRenderer>();
    auto* image = engine::GameObject::Create("Face", &toggle->transform())->AddComponent<engine::UiImage>();
    // Set before the object is activated, so this is the sprite the effect finds there and must
    // bring back at multiplier 0.
    renderer->sprite = image->sprite = off;
    auto* swap = toggle->AddComponent<EffectSprite>();
    EffectSpriteReaction& reaction = swap->settings.SetConstant().reactions.emplace_back();
    reaction.eventType = EffectEventType::GetEventTypeByName("ET-IsVisible");
    reaction.sprite = on;
    toggle->SetActive(true);

    struct Step {
        float multiplier;
        bool instant;
        engine::Sprite* shown;
    };
    // The order matters: going to 0 after 1 shows that the original returns, and 0.5 after that
    // shows that the multiplier acts as a switch, with a value above 0 giving the full swap.
    for (const Step& step : {Step{1.0f, true, on}, Step{0.0f, false, off}, Step{0.5f, false, on}}) {
        int done = 0;
        fx::FireEffect(
            *toggle, [&] { ++done; }, "ET-IsVisible", step.multiplier, step.instant);
        EXPECT_EQ(done, 1) << "nobody waits on a swap";
        EXPECT_EQ(renderer->sprite, step.shown) << "multiplier " << step.multiplier;
        EXPECT_EQ(image->sprite, step.shown) << "multiplier " << step.multiplier;
    }
}

TEST(EffectSpawnKind, SpawnsFromThePoolAtItsObjectTurnedAndScaled) {
    EffectRig rig;
    // The pool and the template name each other: the pool says what to make, and the template's
    // PoolObject says which pool it belongs to. Both files must exist before the template is
    // loaded below.
    rig.assets.Write("data/pools/puffs.json",
                     R"({"type": "ObjectPool", "poolTemplate": "templates/puff", "limitType": "noLimit"})");
    rig.assets.Write(
        "templates/puff.json",
        R"({"name": "Puff", "components": [{"type": "PoolObject", "pool": "data/pools/puffs"}]})");
    auto* rider = engine::GameObject::Create("Rider");
    rider->SetActive(false);
    rider->transform().SetLocalPosition({10, 0, 0});
    rider->transform().SetLocalRotation(engine::QuaternionAngleZ(90.0f));
    rider->transform().SetLocalScale({2, 2, 2});
    auto* spawn = rider->AddComponent<EffectSpawn>();
    EffectSpawnSettings& s = spawn->settings.SetConstant();
    s.matchScale = true;
    s.multiplierScale = true;
    EffectSpawnReaction& reaction = s.reactions.emplace_back();
    reaction.eventType = EffectEventType::GetEventTypeByName("ET-Impact");
    reaction.spawnObject = engine::Assets::Load<engine::Prefab>("templates/puff");
    ASSERT_NE(reaction.spawnObject, nullptr);
    reaction.offset = {1, 0, 0};
    reaction.eulerOffset = {0, 0, 10};
    rider->SetActive(true);

    // Collects the live puffs afresh on each call. Inactive pool objects are left out, and rfind
    // with position 0 is a starts-with test, so an instance with something added after "Puff"
    // still counts.
    const auto puffs = [] {
        std::vector<WispModules::ObjectPooling::PoolObject*> all;
        engine::FindObjectsOfType(all);
        std::vector<engine::GameObject*> out;
        for (auto* p : all)
            if (p->gameObject().activeInHierarchy() && p->gameObject().name().rfind("Puff", 0) == 0)
                out.push_back(&p->gameObject());
        return out;
    };
    fx::FireEffect(*rider, "ET-Impact", 1.0f, true);
    EXPECT_TRUE(puffs().empty()) << "an instant call spawns nothing";

    // The multiplier scales the puff but not its offset: (1, 0) × the rider's scale 2 is (2, 0),
    // turned by 90 degrees (0, 2), and added to (10, 0) gives (10, 2). The rotation is 90 + 10 =
    // 100 degrees.
    fx::FireEffect(*rider, "ET-Impact", 0.5f);
    auto spawned = puffs();
    ASSERT_EQ(spawned.size(), 1u);
    const engine::Transform& t = spawned[0]->transform();
    EXPECT_NEAR(t.position().x, 10.0f, 1e-4f) << "offset (2, 0) turned a quarter: straight up";
    EXPECT_NEAR(t.position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(t.eulerAngles().z, 100.0f, 1e-3f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f) << "world scale 2 × the multiplier 0.5";

    // Both switches are changed on the active effect and must count from the next fire on, without
    // activating it again.
    spawn->parentSpawnToMe = true;
    reaction.spawnIfInstant = true;
    fx::FireEffect(*rider, "ET-Impact", 1.0f, true);
    spawned = puffs();
    ASSERT_EQ(spawned.size(), 2u) << "spawned on an instant call when allowed";
    // The first puff is still alive and was spawned before parenting was switched on, so of the
    // two just the new one hangs under the rider.
    EXPECT_EQ(std::count_if(spawned.begin(), spawned.end(),
                            [&](auto* puff) { return puff->transform().parent() == &rider->transform(); }),
              1);
}
