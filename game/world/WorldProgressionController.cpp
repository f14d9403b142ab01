/*
 * Keeps the registered world objects and their transforms in two ordered lists and shifts them
 * when the rider leaves the bound. Objects are listed apart from transforms because several may
 * share one transform, which must move once per shift. LateUpdate checks the rider and calls
 * Recenter, which raises the events around the move; the post event follows in the next
 * LateUpdate.
 */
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
    object.worldSlot_ = static_cast<int>(worldObjects_.size());
    worldObjects_.push_back(&object);
    engine::Transform* t = &object.transform();
    // One entry per transform, with a count of its world objects: two on the same transform raise
    // the count to 2, and a shift still moves it once.
    auto [slot, added] = transformSlots_.try_emplace(t, worldTransforms_.size());
    // A transform that went without leaving its slot may have left its address to this one.
    if (!added && worldTransforms_[slot->second].transform.Get() != t) {
        worldTransforms_[slot->second] = {};
        ++transformGaps_;
        slot->second = worldTransforms_.size();
        added = true;
    }
    if (added) {
        worldTransforms_.push_back({engine::Ref<engine::Transform>(t), 1});
    } else {
        ++worldTransforms_[slot->second].objects;
    }
}

void WorldProgressionController::UnregisterObject(WorldObject& object) {
    // The slot is trusted only if the list really holds this object there, so an object that is
    // not registered here changes nothing.
    const int index = object.worldSlot_;
    if (index < 0 || static_cast<std::size_t>(index) >= worldObjects_.size() ||
        worldObjects_[static_cast<std::size_t>(index)] != &object)
        return;
    worldObjects_[static_cast<std::size_t>(index)] = nullptr;
    object.worldSlot_ = -1;
    ++objectGaps_;
    // Compacting waits until gaps outnumber entries: with 5 places, 2 gaps stay (4 > 5 fails) and
    // the third triggers it. This spreads the cost over many removals.
    if (objectGaps_ * 2 > worldObjects_.size()) CompactObjects();

    const engine::Transform* t = &object.transform();
    auto slot = transformSlots_.find(t);
    if (slot == transformSlots_.end()) return;
    MovedTransform& moved = worldTransforms_[slot->second];
    // The count drops only when the entry still belongs to this transform; the entry goes with its
    // last world object.
    if (moved.transform.Get() != t || --moved.objects > 0) return;
    moved = {};
    transformSlots_.erase(slot);
    ++transformGaps_;
    if (transformGaps_ * 2 > worldTransforms_.size()) CompactTransforms();
}

std::vector<WorldObject*> WorldProgressionController::registeredObjects() const {
    std::vector<WorldObject*> objects;
    objects.reserve(worldObjects_.size() - objectGaps_);
    for (WorldObject* w : worldObjects_)
        if (w) objects.push_back(w);
    return objects;
}

void WorldProgressionController::CompactObjects() {
    std::size_t out = 0;
    for (WorldObject* w : worldObjects_) {
        if (!w) continue;
        // The stored slot must follow the move, or UnregisterObject would no longer find the
        // object.
        w->worldSlot_ = static_cast<int>(out);
        worldObjects_[out++] = w;
    }
    worldObjects_.resize(out);
    objectGaps_ = 0;
}

void WorldProgressionController::CompactTransforms() {
    std::size_t out = 0;
    for (MovedTransform& moved : worldTransforms_) {
        // Entries whose transform no longer exists are dropped here along with the counted gaps.
        engine::Transform* t = moved.transform.Get();
        if (!t) continue;
        transformSlots_[t] = out;
        worldTransforms_[out++] = std::move(moved);
    }
    worldTransforms_.resize(out);
    // Slots of transforms that went without leaving point past the end or at another entry.
    std::erase_if(transformSlots_, [this](const auto& entry) {
        return entry.second >= worldTransforms_.size() ||
               worldTransforms_[entry.second].transform.Get() != entry.first;
    });
    transformGaps_ = 0;
}

void WorldProgressionController::LateUpdate() {
    if (lastFrameRecentered) {
        // Cleared before the listeners run and before a new shift below may set it again, so the
        // post event of one shift precedes the pre event of the next.
        lastFrameRecentered = false;
        for (WorldObject* w : registeredObjects()) w->onPostWorldRecenter.Raise();
    }
    const engine::Transform* rider = playerTransform();
    if (!rider) return;
    const engine::Vector3 p = rider->position();
    const float s = worldBoundsSize;
    // The shift goes against the side that was passed. With a bound of 500, a rider at x = 510
    // gives -1 and a move of -500, to 10; exactly 500 stays. One frame shifts one step, so 1100
    // goes to 600 and then to 100 a frame later.
    const int x = p.x > s ? -1 : (p.x < -s ? 1 : 0);
    const int y = p.y > s ? -1 : (p.y < -s ? 1 : 0);
    if (x == 0 && y == 0) return;
    Recenter(x, y);
}

void WorldProgressionController::Recenter(int x, int y) {
    const engine::Vector2 move(worldBoundsSize * static_cast<float>(x),
                               worldBoundsSize * static_cast<float>(y));
    // Walk copies: a listener may register or unregister world objects.
    const std::vector<WorldObject*> objects = registeredObjects();
    // All pre events come before the first transform moves, so listeners can still read old
    // positions.
    for (WorldObject* w : objects) w->onPreWorldRecenter.Raise(move);
    const engine::Vector3 move3(move, 0.0f);
    for (MovedTransform& moved : worldTransforms_)
        if (engine::Transform* t = moved.transform.Get()) t->SetLocalPosition(t->localPosition() + move3);
    // Bodies move with their objects, and the physics world keeps its contacts.
    if (auto* physics = engine::Runtime::Current().FindSystem<engine::PhysicsSystem>())
        physics->ShiftOrigin(move);
    for (WorldObject* w : objects) w->onWorldRecenter.Raise(move);
    onWorldRecenter.Raise(move);
    lastFrameRecentered = true;
    // ViewCulling compares this count with the one it stored, and reads the view's edges again
    // after a shift within the same frame.
    ++recenterCount;
}
