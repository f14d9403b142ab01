// Shakes, flashes, parallax and taptic on a real runtime with the frame loop running.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "modules/screeneffects/Parallax.h"
#include "modules/screeneffects/ScreenFlash.h"
#include "modules/screeneffects/ScreenShake.h"
#include "modules/screeneffects/ScreenShakeManager.h"
#include "modules/screeneffects/ScreenShakeView.h"
#include "modules/tapticeffects/Taptic.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

using namespace WispModules::ScreenEffects;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The members go in reverse order of declaration: the shake first, then the runtime, and the
// folder last, so the settings path stays valid for as long as the runtime lives.
class ScreenEffectsTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the runtime already exists when the settings file moves
    // into this test's own folder.
    void SetUp() override { engine::Settings::SetDefaultPath(folder_ / "settings.json"); }
    // The time scale is static and would outlive the runtime, so a paused test has to hand it back
    // at 1.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_.Frame(kFrame);
    }
    testsupport::PrivateTempDir folder_{"moodslope-effects"};
    engine::Runtime runtime_;
    ScreenShake shake_;
};

}  // namespace

TEST_F(ScreenEffectsTest, ATimedShakeEndsAfterItsTimeAndHoldsStillWhilePaused) {
    ScreenShakePlayer* player = shake_.Play();
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FALSE(player->ended) << "no game time passes while paused";
    EXPECT_EQ(player->time, 0.0f);
    engine::Time::SetTimeScale(1.0f);
    int frames = 0;
    while (!player->ended && frames < 100) {
        runtime_.Frame(kFrame);
        ++frames;
    }
    // At 60 frames a second, 15 steps make the default length of 0.25 s. The 30 paused frames
    // before it added nothing.
    EXPECT_EQ(frames, 15) << "the update that reaches 0.25 s ends it";
    EXPECT_EQ(glm::length(player->offset), 0.0f) << "the default curve has faded it out by then";
    EXPECT_EQ(ScreenShakeManager::instance()->GetEmptyShakeData(), player) << "an ended player is reused";
}

TEST_F(ScreenEffectsTest, EndingAShakeTurnsItIntoAFade) {
    ScreenShakePlayer timed;
    // A shake of 0.4 s stopped at 0.2 s is half done. EndShake(0.1) rescales it to 0.1 of 0.2 s:
    // 0.1 s is left to run, and the progress stays at one half, so the strength does not jump.
    shake_._time.SetConstant(0.4f);
    timed.Play(shake_, engine::Vector3(0.0f), 1.0f, 1.0f, 0.0f);
    timed.time = 0.2f;
    timed.EndShake(0.1f);
    EXPECT_FLOAT_EQ(timed.time, 0.1f);
    EXPECT_FLOAT_EQ(timed.maxTime, 0.2f);

    ScreenShakePlayer endless;
    // A length of zero means the shake never times out; it runs until EndShake gives it a length.
    shake_._time.SetConstant(0.0f);
    endless.Play(shake_, engine::Vector3(0.0f), 1.0f, 1.0f, 0.0f);
    float strongest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        endless.Update(kFrame);
        // The offset swings from frame to frame, so the peak over two seconds is compared instead
        // of a single sample.
        strongest = std::max(strongest, glm::length(endless.offset));
    }
    EXPECT_FALSE(endless.ended);
    EXPECT_GT(strongest, 95.0f) << "full strength (100) while endless";
    endless.EndShake(0.5f);
    EXPECT_FLOAT_EQ(endless.maxTime, 0.5f);
    // Half a second is 30 steps; the 31st leaves room for rounding in the summed time.
    for (int i = 0; i < 31 && !endless.ended; ++i) endless.Update(kFrame);
    EXPECT_TRUE(endless.ended);
    endless.EndShake(0.0f);
    EXPECT_TRUE(endless.ended);
}

TEST_F(ScreenEffectsTest, PositionalShakesFadeWithDistance) {
    // At distance 4 a fully spatial shake keeps 0.125 of its strength and a non-spatial one keeps
    // it all. A blend of 0.5 lands midway: (1 + 0.125) / 2 = 0.5625.
    struct Case {
        float blend, expected;
    } cases[] = {{0.0f, 1.0f}, {1.0f, 0.125f}, {0.5f, 0.5625f}};
    for (const Case& c : cases) {
        shake_._spatialBlend = c.blend;
        ScreenShakePlayer player;
        player.Play(shake_, engine::Vector3(0.0f), 1.0f, 1.0f, 0.0f);
        EXPECT_FLOAT_EQ(player.GetRelativeStrength(engine::Vector3(4.0f, 0.0f, 0.0f)), c.expected) << c.blend;
    }
}

TEST_F(ScreenEffectsTest, TheGlobalIntensityIsStoredAndANegativeOneLeavesTheViewAtRest) {
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    // A resting place away from the origin shows that the shake is added to the camera's own
    // position and that the camera later returns to it.
    camera->transform().SetLocalPosition(engine::Vector3(1.0f, 2.0f, -10.0f));
    camera->AddComponent<ScreenShakeViewController>();
    shake_._time.SetConstant(0.0f);
    shake_.Play();
    Frames(3);
    EXPECT_NE(camera->transform().localPosition(), engine::Vector3(1.0f, 2.0f, -10.0f)) << "the view shakes";
    ScreenShakeManager::instance()->SetIntensity(-1.0f);
    EXPECT_EQ(ScreenShakeManager::instance()->intensity(), 0.0f);
    // A second Settings object reads the file itself, with no frame run since the change. The
    // fallback of 5 makes a missing entry fail the check.
    engine::Settings stored(folder_ / "settings.json");
    EXPECT_EQ(stored.GetFloat("", 5.0f), 0.0f) << "saved at once under the empty key";
    Frames(3);
    EXPECT_EQ(camera->transform().localPosition(), engine::Vector3(1.0f, 2.0f, -10.0f));
}

TEST_F(ScreenEffectsTest, AFainterFlashOfTheSameColourIsIgnored) {
    engine::GameObject* object = engine::GameObject::Create("Flash");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* flash = object->AddComponent<ScreenFlash>();
    flash->flashRenderer = sprite;
    ScreenFlash::FlashAll(engine::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.5f);
    EXPECT_TRUE(sprite->enabled());
    // Same red, green and blue but half the alpha of the flash now showing, so the brighter one
    // carries on.
    flash->Flash(engine::Color(1.0f, 1.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_EQ(sprite->color.a, 1.0f) << "ignored";
    flash->Flash(engine::Color(1.0f, 0.0f, 0.0f, 0.5f), 0.5f);
    EXPECT_EQ(sprite->color, engine::Color(1.0f, 0.0f, 0.0f, 0.5f)) << "another colour is not";
    // 15 frames are 0.25 s, half of the 0.5 s flash, so the alpha has gone from 0.5 to 0.25.
    Frames(15);
    EXPECT_NEAR(sprite->color.a, 0.25f, 0.01f) << "fading over its time";
    // 35 frames in all pass the 0.5 s mark, after which the renderer is switched off as well as
    // transparent.
    Frames(20);
    EXPECT_FALSE(sprite->enabled());
}

TEST_F(ScreenEffectsTest, ParallaxLayersFollowTheViewByTheirFactor) {
    engine::GameObject* view = engine::GameObject::Create("View");
    view->AddComponent<ParallaxViewController>();
    engine::GameObject* still = engine::GameObject::Create("Still");
    still->transform().SetLocalPosition(engine::Vector3(0.0f, 3.0f, 50.0f));
    still->AddComponent<ParallaxLayerController>()->multiplier = 0.0f;
    engine::GameObject* far = engine::GameObject::Create("Far");
    far->transform().SetLocalPosition(engine::Vector3(0.0f, 3.0f, 50.0f));
    far->AddComponent<ParallaxLayerController>()->multiplier = 0.75f;
    // A layer moves from its start towards the view by its multiplier, in x and y, and keeps its
    // own z. For 0.75, x is 0 + 0.75 * (40 - 0) = 30 and y is 3 + 0.75 * (8 - 3) = 6.75; a
    // multiplier of 0 stays put.
    view->transform().SetPosition(engine::Vector3(40.0f, 8.0f, -10.0f));
    Frames(1);
    EXPECT_EQ(still->transform().localPosition(), engine::Vector3(0.0f, 3.0f, 50.0f));
    EXPECT_EQ(far->transform().localPosition(), engine::Vector3(30.0f, 6.75f, 50.0f));
}

TEST_F(ScreenEffectsTest, TapticWithoutAGamepadDoesNothing) {
    using WispModules::TapticEffects::Taptic;
    EXPECT_FALSE(Taptic::Play("heavy")) << "headless: nothing to rumble";
    EXPECT_FALSE(Taptic::Play("no such pattern"));
    // The result is not checked here; the call just has to return.
    Taptic::Play(static_cast<WispModules::TapticEffects::TapticType>(42));
}
