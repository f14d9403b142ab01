#include "modules/objectpooling/PoolObject.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objectpooling/ObjectPool.h"
#include "modules/objectpooling/ObjectPoolBehaviour.h"

namespace WispModules::ObjectPooling {

void PoolObject::Reflect(engine::Reflector& r) {
    EntityCore::Reflect(r);
    r.Field("pool", pool);
}

void PoolObject::OnCreated(bool instant) {
    CheckSetup();
    poolBehaviour = pool ? pool->instance() : nullptr;
    // Hidden first, also when an active object is handed out again: otherwise its members
    // would be told it is hidden while the core still counts it visible and never re-appears.
    state = Entities::EntityState::hidden;
    InvokeSafeHidden();
    if (instant) {
        AppearInstantly();
    } else {
        StartAppearing();
    }
}

const std::vector<IPoolAttachment*>& PoolObject::SourceAttachments() {
    if (!sourceAttachmentsFound_) {
        sourceAttachmentsFound_ = true;
        gameObject().GetComponentsInChildren<IPoolAttachment>(sourceAttachments_, true);
    }
    return sourceAttachments_;
}

void PoolObject::DeactivateEntity() {
    if (ObjectPoolBehaviour* behaviour = poolBehaviour.Get()) {
        behaviour->ReturnToPool(this);
    } else {
        EntityCore::DeactivateEntity();  // not handed out by a pool: just switch off
    }
}

void PoolObject::OnDestroy() {
    EntityCore::OnDestroy();
    if (ObjectPoolBehaviour* behaviour = poolBehaviour.Get()) behaviour->ObjectDestroyed(this);
}

}  // namespace WispModules::ObjectPooling

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectPooling::PoolObject, "PoolObject")
