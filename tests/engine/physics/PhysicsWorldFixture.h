/*
 * Puts circles, static polylines and trigger circles into a live runtime and advances it in steps
 * of 1/50 s, so that a test can check what physics made of them. A test builds its objects through
 * the helpers, calls Step, then reads the returned components or the physics system. The step
 * length is static state in Time, set by the constructor before a test body runs.
 */
#pragma once
// A runtime with one fixed step per frame and helpers that build bodies and ground.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <vector>

class PhysicsWorldTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 50.0f;

    PhysicsWorldTest() { engine::Time::SetFixedDeltaTime(kStep); }

    void Step(int count = 1) {
        // The frame time equals the fixed delta set in the constructor, so count is also the
        // number of fixed steps: Step(50) advances one second.
        for (int i = 0; i < count; ++i) runtime.Frame(kStep);
    }

    engine::PhysicsSystem& physics() { return runtime.System<engine::PhysicsSystem>(); }

    engine::Rigidbody2D* Ball(engine::Vector2 at, float radius, engine::RigidbodyType2D type, int layer = 0) {
        engine::GameObject* object = engine::GameObject::Create("ball");
        object->SetLayer(layer);
        object->transform().SetPosition(engine::Vector3(at, 0.0f));
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(type);
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return body;
    }

    /// A static polyline at `origin`, points local to it.
    engine::EdgeCollider2D* Ground(engine::Vector2 origin, std::vector<engine::Vector2> points,
                                   int layer = 0) {
        engine::GameObject* object = engine::GameObject::Create("ground");
        object->SetLayer(layer);
        object->transform().SetPosition(engine::Vector3(origin, 0.0f));
        auto* edge = object->AddComponent<engine::EdgeCollider2D>();
        edge->SetPoints(std::move(points));
        return edge;
    }

    // Unlike Ball, this adds no Rigidbody2D: the object is a lone circle collider with its trigger
    // flag set.
    engine::CircleCollider2D* Trigger(engine::Vector2 at, float radius, int layer = 0) {
        engine::GameObject* object = engine::GameObject::Create("trigger");
        object->SetLayer(layer);
        object->transform().SetPosition(engine::Vector3(at, 0.0f));
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetTrigger(true);
        return circle;
    }

    engine::Runtime runtime;
};
