/*
 * Sets the object's world height to the main ground layer's level plus the offset on every
 * LateUpdate, leaving x and z alone.
 */
#include "game/scenery/FollowGroundLevel.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"

MOODSLOPE_COMPONENT(FollowGroundLevel)

void FollowGroundLevel::Reflect(engine::Reflector& r) {
    r.Field("offset", offset);
}

void FollowGroundLevel::LateUpdate() {
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    // With no main layer, or no ground in it yet, the object keeps its last height.
    if (!main || main->ground.empty()) return;
    engine::Vector3 p = transform().position();
    p.y = main->groundLevel + offset;
    transform().SetPosition(p);
}
