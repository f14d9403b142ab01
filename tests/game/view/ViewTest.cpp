// The camera rig's follow and zoom, its view edges, and the read-outs.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/PhysicsObjectController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/RailAgent.h"
#include "game/view/HighscoresController.h"
#include "game/view/MoveWithViewController.h"
#include "game/view/ViewController.h"
#include "game/view/ViewCover.h"
#include "game/world/WorldProgressionController.h"
#include "modules/entities/EntityCore.h"
#include "modules/utilitycollection/GameEvent.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector3;

namespace {

class ViewTest : public ::testing::Test {
protected:
    ViewTest() {
        engine::Screen::SetSize(1600, 900);
        engine::Runtime::Batch batch(runtime);
        world = engine::GameObject::Create("World")->AddComponent<WorldProgressionController>();
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        rig->transform().SetPosition({0, 0, -20});
        view = rig->AddComponent<ViewController>();
        view->speed.mode = WispModules::DynamicVariables::LerpMoveMode::lerp;
        view->speed.lerpSpeed.SetConstant(1e6f);  // lands on its target in one step
        view->screenPlayerOffset = 0.5f;
        view->groundLevelOffset = 0.5f;
        view->expandStartHeight = 3.0f;
        view->expandPerHeight = 0.5f;
        view->expandStartSpeed = 10.0f;
        view->expandPerSpeed = 1.0f;
        engine::GameObject::Create("Camera", &rig->transform())->AddComponent<engine::Camera>()->fieldOfView =
            60.0f;
        world->viewObject = rig;
        engine::GameObject* rider = engine::GameObject::Create("Rider");
        body = rider->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        rider->AddComponent<engine::CircleCollider2D>();
        player = rider->AddComponent<PlayerCharacterController>();
        rider->AddComponent<RailAgent>();
        rider->AddComponent<PhysicsObjectController>();
        world->playerObject = rider;
    }

    engine::Runtime runtime;
    WorldProgressionController* world = nullptr;
    ViewController* view = nullptr;
    engine::Rigidbody2D* body = nullptr;
    PlayerCharacterController* player = nullptr;
};

}  // namespace

TEST_F(ViewTest, TheRigFollowsTheRiderAndBacksAwayWithHeightOrSpeed) {
    struct Case {
        float height;
        float speed;
        float distance;
    };
    const Case cases[] = {
        {2.0f, 8.0f, 20.0f},    // at rest: the base distance
        {13.0f, 13.0f, 25.0f},  // 10 above the start height at 0.5 beats a speed expansion of 3
        {4.0f, 18.0f, 28.0f},   // the speed wins
    };
    for (const Case& c : cases) {
        body->SetPosition({7, c.height});
        body->SetVelocity({c.speed, 0});
        view->Follow(0.02f);
        const Vector3 p = view->transform().position();
        EXPECT_NEAR(p.z, -c.distance, 1e-3f) << c.height << " " << c.speed;
        EXPECT_NEAR(p.x, 7.0f, 1e-3f);  // offset 0.5: the rider is centred across the screen
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);  // and the ground level (0 without ground) up it
        const float half = (1600.0f / 900.0f) * std::tan(30.0f * engine::kDeg2Rad) * c.distance;
        EXPECT_NEAR(view->Left(0.0f), 7.0f - half, 1e-3f);
        EXPECT_NEAR(view->Right(0.0f), 7.0f + half, 1e-3f);
        EXPECT_NEAR(view->Right(10.0f), 7.0f + half * (c.distance + 10.0f) / c.distance,
                    1e-3f);  // deeper, wider
    }
    // A rotated screen changes the aspect: the next step takes it over.
    engine::Screen::SetSize(900, 1600);
    view->Follow(0.02f);
    const float half = (900.0f / 1600.0f) * std::tan(30.0f * engine::kDeg2Rad) * 28.0f;
    EXPECT_NEAR(view->Right(0.0f) - view->Left(0.0f), 2.0f * half, 1e-3f);
    // Between steps the edges follow what moves them without the rig: the screen turned back,
    // a wider field of view, the camera alone shaken aside.
    const float x = view->transform().position().x;
    engine::Screen::SetSize(1600, 900);
    const float wide = (1600.0f / 900.0f) * std::tan(30.0f * engine::kDeg2Rad) * 28.0f;
    EXPECT_NEAR(view->Left(0.0f), x - wide, 1e-3f) << "the screen turned back";
    view->camera->fieldOfView = 90.0f;
    const float wider = (1600.0f / 900.0f) * 28.0f;
    EXPECT_NEAR(view->Right(0.0f), x + wider, 1e-3f) << "a field of view of 90 degrees";
    view->camera->transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
    EXPECT_NEAR(view->Left(0.0f), x + 1.5f - wider, 1e-3f) << "the camera shaken aside";
}

TEST_F(ViewTest, ObjectsGluedToTheViewFollowItAndReportTheirMove) {
    engine::GameObject* sky = engine::GameObject::Create("Sky");
    sky->transform().SetPosition({0, 0, 50});
    auto* glue = sky->AddComponent<MoveWithViewController>();
    glue->viewController = view;
    glue->Awake();  // made after the view: subscribe now
    engine::Vector3 moved(0.0f);
    glue->onMove.Subscribe([&](engine::Vector3 d) { moved = d; });
    body->SetPosition({30, 1});
    view->Follow(0.02f);
    EXPECT_EQ(sky->transform().position(), Vector3(30, view->transform().position().y, 50));
    EXPECT_NEAR(moved.x, 30.0f, 1e-4f);
}

TEST(HighscoresTest, ReadOutsAreWholeNumbersRoundedHalfToEvenAndNeverNegative) {
    const std::pair<float, const char*> cases[] = {{-3.2f, "0"}, {-2.5f, "0"},   {2.5f, "2"},
                                                   {3.5f, "4"},  {12.49f, "12"}, {0.0f, "0"}};
    for (auto [value, shown] : cases) EXPECT_EQ(HighscoresController::Display(value), shown) << value;
}

// The highs take only a strictly greater value, keep it unrounded and show it rounded; the live
// read-outs follow every frame.
TEST_F(ViewTest, ReadOutsFollowTheRiderAndTheHighsOnlyRise) {
    engine::TextMesh* texts[4] = {};
    HighscoresController* readouts = nullptr;
    WispModules::UtilityCollection::GameEvent heightBeaten, speedBeaten;
    {
        engine::Runtime::Batch batch(runtime);
        engine::GameObject* groundRoot = engine::GameObject::Create("Ground");
        auto* ground = groundRoot->AddComponent<GroundController>();
        // A layer without pieces: its level stays 0 under the rider.
        ground->mainGroundLayer = engine::GameObject::Create("Main", &groundRoot->transform())
                                      ->AddComponent<GroundGeneratorController>();
        engine::GameObject* object = engine::GameObject::Create("Readouts");
        readouts = object->AddComponent<HighscoresController>();
        for (auto*& text : texts) text = engine::GameObject::Create("Text")->AddComponent<engine::TextMesh>();
        readouts->textHeight = texts[0];
        readouts->textHeightHigh = texts[1];
        readouts->textSpeed = texts[2];
        readouts->textSpeedHigh = texts[3];
        readouts->multiplier = 2.0f;
        readouts->heightHighBeaten = &heightBeaten;
        readouts->speedHighBeaten = &speedBeaten;
    }
    int heightPulses = 0, speedPulses = 0;
    heightBeaten.RegisterCallback([&] { ++heightPulses; });
    speedBeaten.RegisterCallback([&] { ++speedPulses; });
    // The beaten events: the first climb only sets the highs; passing a high again counts once
    // the value has been at least a unit below it.
    struct Step {
        float y, vx;
        const char *height, *heightHigh, *speed, *speedHigh;
        float heightHighValue, speedHighValue;
        int heightPulses, speedPulses;
    };
    const Step steps[] = {
        {3.0f, 5.0f, "6", "6", "10", "10", 6.0f, 10.0f, 0, 0},
        {1.25f, 2.0f, "2", "6", "4", "10", 6.0f, 10.0f, 0, 0},   // lower and slower: the highs stay
        {3.6f, 6.25f, "7", "7", "12", "12", 7.2f, 12.5f, 1, 1},  // a new high is kept unrounded
        {3.6f, 6.25f, "7", "7", "12", "12", 7.2f, 12.5f, 1, 1},  // equal is no new high
        {3.4f, 6.0f, "7", "7", "12", "12", 7.2f, 12.5f, 1, 1},   // just under: not rearmed
        {3.7f, 6.5f, "7", "7", "13", "13", 7.4f, 13.0f, 1, 1},   // higher, but still the same climb
        {-4.0f, -3.0f, "0", "7", "0", "13", 7.4f, 13.0f, 1, 1},  // below the ground, backwards
        {3.8f, 7.0f, "8", "8", "14", "14", 7.6f, 14.0f, 2, 2},   // beaten again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.y);
        player->transform().SetPosition({0.0f, s.y, 0.0f});
        body->SetVelocity({s.vx, 0.0f});
        runtime.Frame(0.001f);  // shorter than a physics step: nothing moves the rider
        EXPECT_EQ(texts[0]->text, s.height);
        EXPECT_EQ(texts[1]->text, s.heightHigh);
        EXPECT_EQ(texts[2]->text, s.speed);
        EXPECT_EQ(texts[3]->text, s.speedHigh);
        EXPECT_FLOAT_EQ(readouts->heightHigh, s.heightHighValue);
        EXPECT_FLOAT_EQ(readouts->speedHigh, s.speedHighValue);
        EXPECT_EQ(heightPulses, s.heightPulses);
        EXPECT_EQ(speedPulses, s.speedPulses);
    }
}

// The lower edge a cover reports, as a fraction of the screen's height, follows its rectangle
// through everything that moves it: a new size, another screen, another clearance, another
// canvas above; asked twice each time, since the rig asks several times a frame.
TEST(ViewCoverTest, TheShownEdgeFollowsTheRectangleTheScreenAndTheCanvasAbove) {
    engine::Runtime runtime;
    engine::Screen::SetSize(1000, 500);
    engine::GameObject* first = engine::GameObject::Create("Canvas");
    first->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", &first->transform());
    panel->SetActive(false);  // shown from its set-up on
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 1.0f});  // across the top, 100 units high
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, 100.0f});
    auto* shown = panel->AddComponent<WispModules::Entities::EntityCore>();
    shown->startState = WispModules::Entities::EntityCore::StartState::visible;
    auto* cover = panel->AddComponent<ViewCover>();
    cover->clearance = 12.0f;
    panel->SetActive(true);
    auto expectEdge = [&](float expected, const char* what) {
        for (int ask = 0; ask < 2; ++ask) {
            const std::optional<float> edge = cover->ShownLowerEdge();
            ASSERT_TRUE(edge.has_value()) << what;
            EXPECT_NEAR(*edge, expected, 1e-5f) << what << ", asked " << ask + 1 << " times";
        }
    };
    expectEdge((400.0f - 12.0f) / 500.0f, "as laid out");
    rect->SetSizeDelta({0.0f, 200.0f});
    expectEdge((300.0f - 12.0f) / 500.0f, "twice as high");
    engine::Screen::SetSize(1000, 1000);
    expectEdge((800.0f - 12.0f) / 1000.0f, "a taller screen");
    cover->clearance = 0.0f;
    expectEdge(0.8f, "no clearance");
    engine::GameObject* second = engine::GameObject::Create("Scaled canvas");
    second->AddComponent<engine::Canvas>()->SetScaleFactor(2.0f);
    panel->transform().SetParent(&second->transform(), false);
    expectEdge(0.6f, "under a canvas of two pixels a unit");
    shown->SetVisibility(false, true);
    EXPECT_FALSE(cover->ShownLowerEdge().has_value()) << "hidden";
    shown->SetVisibility(true, true);
    expectEdge(0.6f, "shown again");
}
