#include "game/scenery/PhysicsTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(PhysicsTrigger)

void PhysicsTrigger::Reflect(engine::Reflector& r) {
    r.Field("triggerLayers", triggerLayers);
    r.Field("maxDeltaZ", maxDeltaZ);
}

bool PhysicsTrigger::Accepts(const engine::Collider2D& collider) const {
    const int layer = collider.gameObject().layer();
    if (layer < 0 || layer > 31 || !(static_cast<unsigned>(triggerLayers) & (1u << layer))) return false;
    return std::abs(collider.transform().position().z - transform().position().z) <= maxDeltaZ;
}

void PhysicsTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || !Accepts(other)) return;
    triggeringBodies.emplace_back(body);
    onTriggerEnter.Raise(body);
}

void PhysicsTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    // A body leaves when it is on the list, whatever its depth now: one that came in and then
    // changed depth inside must not stay inside for ever.
    auto found = std::find_if(triggeringBodies.begin(), triggeringBodies.end(),
                              [body](const auto& entry) { return entry.Get() == body; });
    if (found == triggeringBodies.end()) return;
    onTriggerExit.Raise(body);
    // The handlers may have changed the list: look again.
    found = std::find_if(triggeringBodies.begin(), triggeringBodies.end(),
                         [body](const auto& entry) { return entry.Get() == body; });
    if (found != triggeringBodies.end()) triggeringBodies.erase(found);
}

void PhysicsTrigger::OnDisable() {
    // Everything inside leaves with the trigger; a pooled trigger comes back empty.
    std::vector<engine::Ref<engine::Rigidbody2D>> inside;
    inside.swap(triggeringBodies);
    for (const auto& body : inside)
        if (engine::Rigidbody2D* b = body.Get()) onTriggerExit.Raise(b);
}
