// Blink sequences on a sprite renderer's alpha, frame by frame.

#include "engine/render/SpriteRenderer.h"
#include "modules/objecteffects/EffectBlink.h"
#include "tests/modules/objecteffects/EffectRig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace effecttests;

// Alphas are fractions of the sprite's own 0.5: off is 0.2 * 0.5 = 0.1 and on is 0.8 * 0.5 = 0.4.
// Two blinks make four steps, the first at the fire itself. The last step takes the finish alpha
// instead, 1 * 0.5 = 0.5 or 0, and the starting side is chosen so that the flips alternate up to
// it.
TEST(EffectBlinkKind, FlipsBetweenOnAndOffAndFinishesAtItsAlpha) {
    struct Case {
        const char* what;
        int count;
        float finish;
        bool instant;
        std::vector<float> alphas;  // at fire, then after each frame (one flip a frame)
    };
    // Off 0.2, on 0.8, of a sprite at half alpha; one flip every quarter second (every frame).
    const Case cases[] = {
        {"finish visible: off, on, off, on", 2, 1.0f, false, {0.1f, 0.4f, 0.1f, 0.5f}},
        {"finish hidden: on, off, on, off", 2, 0.0f, false, {0.4f, 0.1f, 0.4f, 0.0f}},
        {"instant changes nothing", 2, 1.0f, true, {0.5f}},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        auto* object = engine::GameObject::Create("Pickup");
        object->SetActive(false);
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        // Set before activation, as the alpha that the blink values scale.
        sprite->color.a = 0.5f;
        auto* blink = object->AddComponent<EffectBlink>();
        EffectBlinkReaction& reaction = blink->settings.SetConstant().reactions.emplace_back();
        reaction.eventType = EffectEventType::GetEventTypeByName("ET-Press");
        reaction.blinkCount.SetConstant(c.count);
        reaction.blinkInterval.SetConstant(kFrame);
        reaction.blinkOffAlphaRange.SetConstant(0.2f);
        reaction.blinkOnAlphaRange.SetConstant(0.8f);
        reaction.finishAlpha = c.finish;
        object->SetActive(true);

        int done = 0;
        fx::FireEffect(
            *object, [&] { ++done; }, "ET-Press", 1.0f, c.instant);
        for (std::size_t i = 0; i < c.alphas.size(); ++i) {
            // Step 0 is what the fire itself left behind, before a frame has run.
            if (i > 0) rig.Frames(1);
            EXPECT_FLOAT_EQ(sprite->color.a, c.alphas[i]) << c.what << " step " << i;
            // Done is due on the last listed step and not before; the instant case lists one step,
            // so it must finish inside the fire.
            EXPECT_EQ(done, i + 1 == c.alphas.size() ? 1 : 0) << c.what << " step " << i;
        }
    }
}
