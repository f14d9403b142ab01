// A lasting shake calmed and turned by its effect, through the real shake source and player.

#include "modules/objecteffects/EffectScreenShakeSource.h"
#include "modules/screeneffects/ScreenShake.h"
#include "tests/modules/objecteffects/EffectRig.h"

#include <gtest/gtest.h>

using namespace effecttests;
using WispModules::ScreenEffects::ScreenShake;
using WispModules::ScreenEffects::ScreenShakeSource;

// A frame of the rig is a quarter of a second, so at 2 units a second each value moves 0.5 a
// frame: the strength goes 1, 0.5, 0 and the angle 0, 0.5, 1. Both arrive on the second frame,
// which is when the completion is expected.
TEST(EffectScreenShakeSourceKind, MovesTheLiveShakesMultipliersAndAngleAndCompletesOnArrival) {
    EffectRig rig;
    ScreenShake rumble;
    rumble._time.SetConstant(0.0f);  // endless: a source's kind of shake
    auto* engineRoom = engine::GameObject::Create("Engine");
    engineRoom->SetActive(false);
    auto* source = engineRoom->AddComponent<ScreenShakeSource>();
    source->shake = &rumble;
    auto* effect = engineRoom->AddComponent<EffectScreenShakeSource>();
    EffectScreenShakeSourceSettings& s = effect->settings.SetConstant();
    for (auto* speed : {&s.frequencyMultiplierSpeed, &s.strengthMultiplierSpeed, &s.angleSpeed})
        speed->constant.linearSpeed.SetConstant(2.0f);
    EffectScreenShakeSourceReaction& reaction = s.reactions.emplace_back();
    reaction.eventType = EffectEventType::GetEventTypeByName("ET-Press");
    // The limit has to hold for where the strength is heading too: the way from 1 to -1 would take
    // four frames, and the completion expected after two would not come.
    reaction.strengthMultiplier.SetFloat(-1.0f);  // limited to 0
    reaction.angle.SetFloat(1.0f);
    engineRoom->SetActive(true);
    source->Play(1.0f, 1.0f, 0.0f);
    ASSERT_NE(source->player(), nullptr);

    int done = 0;
    fx::FireEffect(
        *engineRoom, [&] { ++done; }, "ET-Press");
    rig.Frames(1);
    EXPECT_FLOAT_EQ(source->player()->strengthMultiplier, 0.5f) << "the live shake follows";
    EXPECT_FLOAT_EQ(source->angle, 0.5f);
    EXPECT_EQ(done, 0);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(source->strengthMultiplier, 0.0f) << "never below 0";
    EXPECT_FLOAT_EQ(source->frequencyMultiplier, 1.0f) << "an unused value stays";
    EXPECT_EQ(done, 1);

    // No frame runs after this call, so the angle must be written inside it: target 1 × multiplier
    // 0.5 gives 0.5, down from the 1 it had reached.
    fx::FireEffect(*engineRoom, "ET-Press", 0.5f, true);
    EXPECT_FLOAT_EQ(source->angle, 0.5f) << "instant: the value × the multiplier at once";
}
