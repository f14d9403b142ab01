/*
 * Enters the object in its scene's WorldProgressionController and takes it out again. Without a
 * PoolObject it registers in Awake; with one, the pool's appearing and hidden events drive both
 * steps.
 */
#include "game/world/WorldObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/world/WorldProgressionController.h"
#include "modules/objectpooling/PoolObject.h"

MOODSLOPE_COMPONENT(WorldObject)

void WorldObject::Awake() {
    poolobj = GetComponent<WispModules::ObjectPooling::PoolObject>();
    WispModules::ObjectPooling::PoolObject* pooled = poolobj.Get();
    if (!pooled) {
        Register();
        return;
    }
    // Pooled: in the world only while in use, and in the scene it is used in then.
    subscriptions_.push_back(pooled->onAppearing.Listen(this, &WorldObject::Register));
    subscriptions_.push_back(pooled->onHidden.Listen(this, &WorldObject::Unregister));
}

void WorldObject::OnDestroy() {
    subscriptions_.clear();
    Unregister();
}

void WorldObject::Register() {
    if (registered) return;
    WorldProgressionController* controller = WorldProgressionController::GetInstance(*this);
    if (!controller) return;
    // Set once a controller is found, so a call that found none can be repeated later.
    registered = true;
    controller_ = controller;
    controller->RegisterObject(*this);
}

// May run twice, on hiding and again on destruction; the flag makes the second call do nothing.
void WorldObject::Unregister() {
    if (!registered) return;
    registered = false;
    if (WorldProgressionController* controller = controller_.Get()) controller->UnregisterObject(*this);
    controller_.Reset();
}
