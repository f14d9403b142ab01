// The one control: a held key or touch dives, but only while the run allows it; and the
// challenge boost's charge.

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/flow/GameController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/RailController.h"
#include "game/player/PhysicsObjectController.h"
#include "game/player/PlayerChallengeBoostController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/RailAgent.h"
#include "tests/game/player/RailFixture.h"

#include <gtest/gtest.h>

using engine::KeyCode;

namespace {

constexpr float kFrame = 1.0f / 50.0f;

class PlayerControlTest : public ::testing::Test {
protected:
    PlayerControlTest() {
        engine::Time::SetFixedDeltaTime(kFrame);
        engine::Input::SetSource(input);
        engine::Runtime::Batch batch(runtime);
        game = engine::GameObject::Create("Controllers")->AddComponent<GameController>();
        game->timeSpeedSpeedUp = 0.0f;  // jump straight to full speed
        game->timeSpeedSlowDown = 0.0f;
        engine::GameObject* object = engine::GameObject::Create("Rider");
        body = object->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(2.0f);
        object->AddComponent<engine::CircleCollider2D>();
        player = object->AddComponent<PlayerCharacterController>();
        agent = object->AddComponent<RailAgent>();
        physics = object->AddComponent<PhysicsObjectController>();
        player->downGravityMultiplier = 3.0f;
        player->downMultiplierWhenUpward = 2.0f;
        player->railBoostSpeed = 12.0f;
        boost = engine::GameObject::Create("Boost", &object->transform())
                    ->AddComponent<PlayerChallengeBoostController>();
        boost->totalChargeTime = 1.0f;
        boost->chargeBoostSpeed = 5.0f;
        boost->pitchIncreaseStep = 0.25f;
        boost->resetIncreasePitchTime.time.SetConstant(0.5f);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
    GameController* game = nullptr;
    engine::Rigidbody2D* body = nullptr;
    PlayerCharacterController* player = nullptr;
    RailAgent* agent = nullptr;
    PhysicsObjectController* physics = nullptr;
    PlayerChallengeBoostController* boost = nullptr;
};

}  // namespace

TEST_F(PlayerControlTest, HoldingDivesOnlyWhileTheRunAllowsIt) {
    input->Press(KeyCode::Space);  // held before the start: also starts the run
    input->TouchDown(0, {10, 10});
    game->StartPlaying();
    game->PauseGame();
    Frames(2);
    EXPECT_FALSE(player->isTouchDown);  // paused
    game->UnpauseGame();
    Frames(1);
    EXPECT_TRUE(player->isTouchDown);
    input->Release(KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(player->isTouchDown);  // the finger still holds
    input->TouchUp(0);
    Frames(2);
    EXPECT_FALSE(player->isTouchDown);
}

TEST_F(PlayerControlTest, BeforeTheStartNothingDives) {
    input->TouchDown(0, {10, 10});
    Frames(3);
    EXPECT_FALSE(player->isTouchDown);
}

TEST_F(PlayerControlTest, DivingMultipliesGravityInTheAirAndAcceleratesOnTheRail) {
    game->StartPlaying();
    Frames(2);
    struct Case {
        bool dive;
        float verticalSpeed;
        float gravity;
    };
    for (const Case c :
         {Case{true, 5.0f, 2.0f * 3.0f * 2.0f}, Case{true, -5.0f, 2.0f * 3.0f}, Case{false, 5.0f, 2.0f}}) {
        player->isTouchDown = c.dive;
        body->SetVelocity({10, c.verticalSpeed});
        player->FixedUpdate();
        EXPECT_FLOAT_EQ(body->gravityScale(), c.gravity) << c.dive << " " << c.verticalSpeed;
    }

    RailController* rail = MakeRail({0, 0}, {{-100, 0}, {100, 0}});
    physics->DeactivatePhysics();
    agent->SetRail(rail, 0, 100.0f, 10.0f);
    input->Press(KeyCode::Space);
    Frames(2);
    EXPECT_FLOAT_EQ(agent->acceleration, 12.0f);
    boost->BecomeCharged();
    Frames(1);
    EXPECT_FLOAT_EQ(agent->acceleration, 12.0f + 5.0f);
    input->Release(KeyCode::Space);
    runtime.Frame(kFrame);  // the release is read this frame...
    runtime.Frame(kFrame);  // ...and the next physics step takes the boost away
    EXPECT_FLOAT_EQ(agent->acceleration, 0.0f);
}

TEST_F(PlayerControlTest, TheBoostChargesInStepsAndDrainsInRealTimeWhileDivingOnARail) {
    boost->IncreaseCharge(0.3f);
    boost->IncreaseCharge(0.6f);
    EXPECT_FLOAT_EQ(boost->charge, 0.6f);  // set, not added
    EXPECT_FLOAT_EQ(boost->lastChargePitch, 1.25f);
    game->StartPlaying();
    Frames(30);  // more than the reset time without a step: the pitch starts again at 1
    boost->IncreaseCharge(0.7f);
    EXPECT_FLOAT_EQ(boost->lastChargePitch, 1.0f);

    boost->BecomeCharged();
    EXPECT_TRUE(boost->isCharged);
    boost->IncreaseCharge(0.1f);  // ignored during a full charge
    EXPECT_FLOAT_EQ(boost->charge, 1.0f);

    // Riding without diving keeps it; diving on a rail drains it, at real speed even when the
    // game runs at half speed.
    RailController* rail = MakeRail({0, 0}, {{-1000, 0}, {1000, 0}});
    physics->DeactivatePhysics();
    agent->SetRail(rail, 0, 1000.0f, 10.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(boost->charge, 1.0f);
    game->timeScalePause->target = 0.5f;
    input->Press(KeyCode::Space);
    Frames(26);  // 25 frames of diving = 0.5 s of real time
    EXPECT_NEAR(boost->charge, 0.5f, 0.03f);
    Frames(30);
    EXPECT_FALSE(boost->isCharged);
    EXPECT_FLOAT_EQ(boost->charge, 0.0f);
    EXPECT_FLOAT_EQ(player->extraRailBoostSpeed, 0.0f);
}

// Leaving a rail: the held dive weighs on the very step of the launch, and the rider notes the
// ground level it jumped from.
TEST_F(PlayerControlTest, LeavingTheRailDivesAtOnceAndNotesTheGroundLevel) {
    GroundGeneratorController* main = nullptr;
    {
        engine::Runtime::Batch batch(runtime);
        engine::GameObject* groundRoot = engine::GameObject::Create("Ground");
        auto* ground = groundRoot->AddComponent<GroundController>();
        main = engine::GameObject::Create("Main", &groundRoot->transform())
                   ->AddComponent<GroundGeneratorController>();
        ground->mainGroundLayer = main;
    }
    int railEnds = 0;
    player->onRailEnd.Subscribe([&] { ++railEnds; });
    game->StartPlaying();
    input->Press(KeyCode::Space);
    Frames(2);
    main->groundLevel = 7.0f;  // a layer without pieces keeps whatever level it was given

    // A short climbing rail: its end launches the rider upward.
    RailController* rail = MakeRail({0, 0}, {{0, 0}, {2, 1}});
    player->snapUpwardAngle = 0.0f;
    physics->DeactivatePhysics();
    agent->SetRail(rail, 0, 0.5f, 10.0f);
    for (int i = 0; i < 10 && railEnds == 0; ++i) Frames(1);
    ASSERT_EQ(railEnds, 1);
    EXPECT_EQ(player->state(), RailPhysicsState::physics);
    EXPECT_GT(body->velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(body->gravityScale(), 2.0f * 3.0f * 2.0f)
        << "diving while still rising, from the launch on";
    EXPECT_FLOAT_EQ(player->groundLevelAtStartJump, 7.0f);
}
