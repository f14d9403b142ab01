#include "game/world/WorldProgressionController.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/world/WorldObject.h"

#include <algorithm>

MOODSLOPE_COMPONENT(WorldProgressionController)

engine::Event<engine::Vector2> WorldProgressionController::onWorldRecenter;

void WorldProgressionController::Reflect(engine::Reflector& r) {
    r.Field("worldBoundsSize", worldBoundsSize);
    r.Field("player", playerObject);
    r.Field("view", viewObject);
}

engine::Transform* WorldProgressionController::playerTransform() const {
    engine::GameObject* object = playerObject.Get();
    return object ? &object->transform() : nullptr;
}

void WorldProgressionController::RegisterObject(WorldObject& object) {
    worldObjects.push_back(&object);
    engine::Transform* t = &object.transform();
    auto it = std::find_if(worldTransforms.begin(), worldTransforms.end(),
                           [t](auto& entry) { return entry.first.Get() == t; });
    if (it == worldTransforms.end()) {
        worldTransforms.emplace_back(t, 1);
    } else {
        ++it->second;
    }
}

void WorldProgressionController::UnregisterObject(WorldObject& object) {
    std::erase(worldObjects, &object);
    engine::Transform* t = &object.transform();
    auto it = std::find_if(worldTransforms.begin(), worldTransforms.end(),
                           [t](auto& entry) { return entry.first.Get() == t; });
    if (it != worldTransforms.end() && --it->second <= 0) worldTransforms.erase(it);
}

void WorldProgressionController::LateUpdate() {
    if (lastFrameRecentered) {
        lastFrameRecentered = false;
        const std::vector<WorldObject*> objects = worldObjects;
        for (WorldObject* w : objects) w->onPostWorldRecenter.Raise();
    }
    const engine::Transform* rider = playerTransform();
    if (!rider) return;
    const engine::Vector3 p = rider->position();
    const float s = worldBoundsSize;
    const int x = p.x > s ? -1 : (p.x < -s ? 1 : 0);
    const int y = p.y > s ? -1 : (p.y < -s ? 1 : 0);
    if (x == 0 && y == 0) return;
    Recenter(x, y);
}

void WorldProgressionController::Recenter(int x, int y) {
    const engine::Vector2 move(worldBoundsSize * static_cast<float>(x),
                               worldBoundsSize * static_cast<float>(y));
    // Walk copies: a listener may register or unregister world objects.
    const std::vector<WorldObject*> objects = worldObjects;
    for (WorldObject* w : objects) w->onPreWorldRecenter.Raise(move);
    const engine::Vector3 move3(move, 0.0f);
    for (auto& [ref, count] : worldTransforms)
        if (engine::Transform* t = ref.Get()) t->SetLocalPosition(t->localPosition() + move3);
    // Bodies move with their objects, and the physics world keeps its contacts.
    if (auto* physics = engine::Runtime::Current().FindSystem<engine::PhysicsSystem>())
        physics->ShiftOrigin(move);
    for (WorldObject* w : objects) w->onWorldRecenter.Raise(move);
    onWorldRecenter.Raise(move);
    lastFrameRecentered = true;
    ++recenterCount;
}
