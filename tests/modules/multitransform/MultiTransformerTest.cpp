/*
 * Checks how separate parties' position, scale and rotation contributions combine into one local
 * transform on top of the pose the object had before. Each test creates a Runtime first, sets the
 * pose, then adds the component and its contributions. Adding or removing a position shows at
 * once. Edited values, rotations and outside changes are checked only after a frame or a direct
 * UpdateTransform call.
 */
#include "modules/multitransform/MultiTransformer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using namespace WispModules::MultiTransform;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(MultiTransformer, PositionsAddUpOverTheAuthoredPose) {
    engine::Runtime runtime;
    engine::GameObject* o = engine::GameObject::Create("o");
    o->transform().SetLocalPosition({5, 5, 0});
    auto* m = o->AddComponent<MultiTransformer>();
    auto first = m->AddNewPosition({1, 0, 0});
    auto second = m->AddNewPosition({0, 2, 0});
    // Base (5, 5) plus (1, 0) plus (0, 2) gives (6, 7), with no frame run in between.
    ExpectNear(o->transform().localPosition(), {6, 7, 0});
    m->RemovePosition(first);
    ExpectNear(o->transform().localPosition(), {5, 7, 0});
    // A party changes its own value; the next update shows it.
    second->value = {0, -1, 0};
    runtime.Frame(1.0f / 60);
    ExpectNear(o->transform().localPosition(), {5, 4, 0});
}

TEST(MultiTransformer, ScalesMultiplyAndRotationsWaitForTheUpdate) {
    engine::Runtime runtime;
    engine::GameObject* o = engine::GameObject::Create("o");
    auto* m = o->AddComponent<MultiTransformer>();
    m->AddNewScale({2, 2, 2});
    m->AddNewScale({0.5f, 1, 1});
    // Multiplied per axis: x is 2 * 0.5 = 1, y and z are 2 * 1 = 2.
    ExpectNear(o->transform().localScale(), {1, 2, 2});
    auto turn = m->AddNewRotation(engine::QuaternionEuler({0, 0, 90}));
    EXPECT_NEAR(o->transform().localEulerAngles().z, 0.0f, 1e-3f) << "not applied until the update";
    m->UpdateTransform();
    EXPECT_NEAR(o->transform().localEulerAngles().z, 90.0f, 1e-3f);
    m->AddNewRotation(engine::QuaternionEuler({0, 0, 45}));
    // Only the 45 degree turn remains; if the removed one still counted, the angle would be 135.
    m->RemoveRotation(turn);
    m->UpdateTransform();
    EXPECT_NEAR(o->transform().localEulerAngles().z, 45.0f, 1e-3f);
}

TEST(MultiTransformer, ReappliesWhenSomethingElseMovedItOrItChangedParent) {
    engine::Runtime runtime;
    engine::GameObject* parentA = engine::GameObject::Create("a");
    engine::GameObject* parentB = engine::GameObject::Create("b");
    parentB->transform().SetLocalPosition({100, 0, 0});
    engine::GameObject* o = engine::GameObject::Create("o", &parentA->transform());
    auto* m = o->AddComponent<MultiTransformer>();
    m->AddNewPosition({1, 1, 0});
    // The outside move does not become a new base: the update returns to the starting (0, 0) plus
    // the offset (1, 1).
    o->transform().SetLocalPosition({50, 50, 0});
    m->UpdateTransform();
    ExpectNear(o->transform().localPosition(), {1, 1, 0});
    // World (1, 1) under a parent at x = 100 becomes local (-99, 1), which the update must
    // replace.
    o->transform().SetParent(&parentB->transform(), true);  // keeps the world position: local changes
    m->UpdateTransform();
    ExpectNear(o->transform().localPosition(), {1, 1, 0});
}

TEST(MultiTransformer, ALayoutRectangleMovesByItsAnchoredPosition) {
    engine::Runtime runtime;
    engine::GameObject* canvas = engine::GameObject::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* o = engine::GameObject::Create("panel", &canvas->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchoredPosition({10, 20});
    auto* m = o->AddComponent<MultiTransformer>();
    // (10, 20) plus (5, -5) gives (15, 15); the z of the offset has no place in the
    // two-dimensional anchored position.
    m->AddNewPosition({5, -5, 0});
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(15, 15));
}

}  // namespace
