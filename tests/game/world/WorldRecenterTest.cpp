// The world recentering: registered objects and the physics world shift together.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/world/WorldObject.h"
#include "game/world/WorldProgressionController.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vector2;
using engine::Vector3;

namespace {

class WorldRecenterTest : public ::testing::Test {
protected:
    WorldRecenterTest() {
        engine::Time::SetFixedDeltaTime(1.0f / 50.0f);
        world = engine::GameObject::Create("world")->AddComponent<WorldProgressionController>();
        world->worldBoundsSize = 100.0f;
        rider = WorldThing("rider", {0, 0, 0});
        world->playerObject = rider;
        world->onWorldRecenter.Subscribe([this](Vector2 move) { moves.push_back(move); }, this);
    }
    ~WorldRecenterTest() override { WorldProgressionController::onWorldRecenter.UnsubscribeOwner(this); }

    engine::GameObject* WorldThing(const char* name, Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(at);
        object->AddComponent<WorldObject>();
        return object;
    }

    engine::Runtime runtime;
    WorldProgressionController* world = nullptr;
    engine::GameObject* rider = nullptr;
    std::vector<Vector2> moves;
};

}  // namespace

TEST_F(WorldRecenterTest, PassingTheBoundShiftsEveryRegisteredObjectOnce) {
    struct Case {
        Vector3 rider;
        Vector2 move;
    };
    const Case cases[] = {
        {{100.1f, 0, 0}, {-100, 0}},
        {{-100.5f, 20, 0}, {100, 0}},
        {{150, -130, 2}, {-100, 100}},  // both axes in one frame; depth never changes
        {{99, -99, 0}, {0, 0}},
    };
    engine::GameObject* twice = WorldThing("twice", {5, 5, 1});
    twice->AddComponent<WorldObject>();  // two world objects on one transform: moved once
    engine::GameObject* loose = engine::GameObject::Create("not a world object");
    for (const Case& c : cases) {
        moves.clear();
        rider->transform().SetPosition(c.rider);
        twice->transform().SetPosition({5, 5, 1});
        loose->transform().SetPosition({5, 5, 1});
        runtime.Frame(0.0f);
        EXPECT_EQ(rider->transform().position(), c.rider + Vector3(c.move, 0));
        EXPECT_EQ(twice->transform().position(), Vector3(5, 5, 1) + Vector3(c.move, 0));
        EXPECT_EQ(loose->transform().position(), Vector3(5, 5, 1));
        EXPECT_EQ(moves.size(), c.move == Vector2(0) ? 0u : 1u);
    }
    EXPECT_EQ(world->recenterCount, 3);
}

// Objects come and go as decoration does, most of them leaving (their places are reused and
// the lists close up): the shift moves exactly those still registered, each transform once,
// and they hear it in the order they registered.
TEST_F(WorldRecenterTest, ObjectsThatCameAndWentAreShiftedOnlyWhileRegistered) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 12; ++i) objects.push_back(WorldThing("deco", {float(i), 0, 0}));
    WorldObject* second = objects[0]->AddComponent<WorldObject>();  // two on one transform
    auto marker = [](engine::GameObject* o) { return o->GetComponent<WorldObject>(); };
    // Most leave; one of the pair leaves, the other keeps its transform moving; some come back.
    for (int i = 1; i < 12; ++i)
        if (i % 4 != 0) marker(objects[i])->Unregister();
    second->Unregister();
    marker(objects[5])->Register();
    marker(objects[2])->Register();
    engine::DestroyImmediate(objects[8]);  // registered, then gone

    std::vector<int> heard;
    for (int i = 0; i < 12; ++i)
        if (i != 8)
            marker(objects[i])->onPreWorldRecenter.Subscribe([&heard, i](Vector2) { heard.push_back(i); });
    rider->transform().SetPosition({120, 0, 0});
    runtime.Frame(0.0f);

    const std::vector<int> moved{0, 4, 5, 2};  // in the order they (last) registered
    EXPECT_EQ(heard, moved);
    for (int i = 0; i < 12; ++i) {
        if (i == 8) continue;
        const bool registered = std::find(moved.begin(), moved.end(), i) != moved.end();
        EXPECT_EQ(objects[i]->transform().position().x, float(i) - (registered ? 100.0f : 0.0f)) << i;
    }
}

TEST_F(WorldRecenterTest, WorldObjectsHearTheShiftBeforeAfterAndInTheNextFrame) {
    auto* marker = rider->GetComponent<WorldObject>();
    std::vector<std::string> heard;
    marker->onPreWorldRecenter.Subscribe(
        [&](Vector2) { heard.push_back("pre at " + std::to_string(int(rider->transform().position().x))); });
    marker->onWorldRecenter.Subscribe([&](Vector2) {
        heard.push_back("after at " + std::to_string(int(rider->transform().position().x)));
    });
    marker->onPostWorldRecenter.Subscribe([&] { heard.push_back("next frame"); });
    rider->transform().SetPosition({120, 0, 0});
    runtime.Frame(0.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"pre at 120", "after at 20"}));
    runtime.Frame(0.0f);
    EXPECT_EQ(heard.back(), "next frame");
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(WorldRecenterTest, BodiesKeepTheirPlaceOnTheShiftedGroundExactly) {
    // Ground and rider as the ride has them: a static rail polyline and a dynamic ball on it.
    engine::GameObject* ground = WorldThing("ground", {90, 0, 0});
    auto* edge = ground->AddComponent<engine::EdgeCollider2D>();
    edge->SetPoints({{-10, 0}, {30, 0}});
    auto* body = rider->AddComponent<engine::Rigidbody2D>();
    rider->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    rider->transform().SetPosition({99.75f, 0.5f, 0});
    body->SetVelocity({20, 0});
    engine::GameObject* camera = WorldThing("camera", {104, 3, -20});

    for (int i = 0; i < 200 && world->recenterCount == 0; ++i) runtime.Frame(1.0f / 50.0f);
    ASSERT_EQ(world->recenterCount, 1);
    const Vector3 riderAfter = rider->transform().position();
    // Relative places are exact, in the transforms and in the physics world.
    EXPECT_EQ(camera->transform().position(), Vector3(4, 3, -20));
    EXPECT_EQ(ground->transform().position(), Vector3(-10, 0, 0));
    EXPECT_EQ(body->position(), Vector2(riderAfter));
    const float speed = body->velocity().x;
    runtime.Frame(1.0f / 50.0f);
    EXPECT_NEAR(rider->transform().position().x, riderAfter.x + speed / 50.0f, 0.01f);
    EXPECT_NEAR(rider->transform().position().y, 0.5f, 0.01f);  // still on the ground
}
