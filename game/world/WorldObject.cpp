#include "game/world/WorldObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/world/WorldProgressionController.h"
#include "modules/objectpooling/PoolObject.h"

MOODSLOPE_COMPONENT(WorldObject)

void WorldObject::Awake() {
    Register();
}

void WorldObject::OnDestroy() {
    Unregister();
}

void WorldObject::Register() {
    if (registered) return;
    WorldProgressionController* controller = WorldProgressionController::GetInstance(*this);
    if (!controller) return;
    registered = true;
    controller->RegisterObject(*this);
}

void WorldObject::Unregister() {
    if (!registered) return;
    registered = false;
    if (WorldProgressionController::Exists(*this))
        WorldProgressionController::GetInstance(*this)->UnregisterObject(*this);
}
