#pragma once
// A rail as the ground pieces make one: an edge collider and its RailController, at `origin`.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "game/ground/RailController.h"

#include <vector>

inline RailController* MakeRail(engine::Vector2 origin, const std::vector<engine::Vector2>& points,
                                int layer = 0) {
    engine::GameObject* object = engine::GameObject::Create("rail");
    object->SetLayer(layer);
    object->transform().SetPosition({origin, 0});
    object->AddComponent<engine::EdgeCollider2D>();
    auto* rail = object->AddComponent<RailController>();
    rail->SetRail(points);
    return rail;
}
